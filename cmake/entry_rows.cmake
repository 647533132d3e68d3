# Reads the ENTRY rows of driver/exports/entry_table.h for the generators beside it.
#
# modacq_read_entry_rows(TABLE_FILE) sets, in the caller's scope:
#   entry_names                 the export names in the table's order;
#   entry_<name>_ordinal, entry_<name>_convention, entry_<name>_layout, entry_<name>_result,
#   entry_<name>_operation, entry_<name>_fpu      the fields of each row.
# Each layout: its arguments in declaration order, as "name:type" pairs separated by "|",
# in layout_<code>; the generators give each type its word in their language.

set(layout_V "")
set(layout_I "index:int32")
set(layout_II "index:int32|value:int32")
set(layout_ID "index:int32|value:double")
set(layout_IF "index:int32|value:single")
set(layout_IP "index:int32|value:address of a double")
set(layout_D "index:double")
set(layout_DD "index:double|value:double")
set(layout_S "index:text")
set(layout_SS "index:text|value:text")
set(layout_X4 "ignored:int32")
set(layout_X8 "ignored:double")

set(modacq_known_conventions REGISTER STDCALL CDECL)
set(modacq_known_results INT TEXT DOUBLE SINGLE PDOUBLE PSINGLE)

macro(modacq_read_entry_rows table_file)
  file(STRINGS "${table_file}" _modacq_rows REGEX "^ENTRY\\(")
  set(entry_names "")
  foreach(_modacq_row IN LISTS _modacq_rows)
    if(NOT _modacq_row MATCHES
       "^ENTRY\\( *([a-z]+) *, *([0-9]+) *, *([A-Z]+) *, *([A-Z0-9]+) *, *([A-Z]+) *, *([a-z]+) *, *(GUARD|FREE) *\\)")
      message(FATAL_ERROR "unreadable row of ${table_file}: ${_modacq_row}")
    endif()
    set(_modacq_name "${CMAKE_MATCH_1}")
    list(APPEND entry_names "${_modacq_name}")
    set(entry_${_modacq_name}_ordinal "${CMAKE_MATCH_2}")
    set(entry_${_modacq_name}_convention "${CMAKE_MATCH_3}")
    set(entry_${_modacq_name}_layout "${CMAKE_MATCH_4}")
    set(entry_${_modacq_name}_result "${CMAKE_MATCH_5}")
    set(entry_${_modacq_name}_operation "${CMAKE_MATCH_6}")
    set(entry_${_modacq_name}_fpu "${CMAKE_MATCH_7}")
    if(NOT CMAKE_MATCH_3 IN_LIST modacq_known_conventions)
      message(FATAL_ERROR "${_modacq_name}: convention ${CMAKE_MATCH_3} unknown to the generators")
    endif()
    if(NOT DEFINED layout_${CMAKE_MATCH_4})
      message(FATAL_ERROR "${_modacq_name}: layout ${CMAKE_MATCH_4} unknown to the generators")
    endif()
    if(NOT CMAKE_MATCH_5 IN_LIST modacq_known_results)
      message(FATAL_ERROR "${_modacq_name}: result ${CMAKE_MATCH_5} unknown to the generators")
    endif()
  endforeach()
endmacro()

# The arguments of a layout as a list of "name:type" items.
function(modacq_layout_arguments layout out)
  string(REPLACE "|" ";" arguments "${layout_${layout}}")
  set(${out} "${arguments}" PARENT_SCOPE)
endfunction()

# One "name:type" item of modacq_layout_arguments, split into the caller's two variables.
macro(modacq_split_argument argument name_var type_var)
  string(REGEX REPLACE ":.*" "" ${name_var} "${argument}")
  string(REGEX REPLACE "^[^:]*:" "" ${type_var} "${argument}")
endmacro()
