# Writes the driver's stdcall entries for the tools, contract/driver_entries.h in the build tree,
# from the ENTRY rows of driver/exports/entry_table.h: one X-macro row per entry, its name, result type
# and parameters, which the client turns into the members of its record and the binding by name.
#
#   cmake -DOUT=FILE -P cmake/gen_contract_entries.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED OUT)
  message(FATAL_ERROR "gen_client_entries.cmake needs -DOUT=...")
endif()

get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include("${CMAKE_CURRENT_LIST_DIR}/entry_rows.cmake")
modacq_read_entry_rows("${root}/driver/exports/entry_table.h")

set(cpp_int32 "std::int32_t")
set(cpp_double "double")
set(cpp_single "float")
set(cpp_text "const char*")
set("cpp_address of a double" "const double*")
set(cpp_result_INT "std::int32_t")
set(cpp_result_TEXT "const char*")
set(cpp_result_DOUBLE "double")
set(cpp_result_SINGLE "float")
set(cpp_result_PDOUBLE "const double*")
set(cpp_result_PSINGLE "const float*")

set(rows "")
foreach(name IN LISTS entry_names)
  if(NOT entry_${name}_convention STREQUAL "STDCALL")
    continue()
  endif()
  modacq_layout_arguments(${entry_${name}_layout} arguments)
  set(parameters "")
  foreach(argument IN LISTS arguments)
    modacq_split_argument("${argument}" argument_name type)
    list(APPEND parameters "${cpp_${type}} ${argument_name}")
  endforeach()
  list(JOIN parameters ", " parameters)
  string(APPEND rows "  X(${name}, ${cpp_result_${entry_${name}_result}}, (${parameters})) \\\n")
endforeach()

set(text "// Generated from the entry table by cmake/gen_contract_entries.cmake; do not edit.\n")
string(APPEND text "// X(name, result, parameters): every stdcall entry of the driver, in the table's order.\n")
string(APPEND text "#pragma once\n\n#include <cstdint>\n\n")
string(APPEND text "#define MODACQ_STDCALL_ENTRIES(X) \\\n${rows}\n")
# Written only when it changes, so that what includes it is not rebuilt for nothing.
if(EXISTS "${OUT}")
  file(READ "${OUT}" previous)
endif()
if(NOT previous STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
