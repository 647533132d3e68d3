# Writes the host declarations of every export, from the ENTRY rows of driver/exports/entry_table.h:
#   modacq_pasco_usblink.h    C and C++: a type per entry, a table of all 111, and its loader
#   modacq_pasco_usblink.pas  Delphi and Free Pascal: all 111 as external functions
#   modacq_pasco_usblink.bas  Visual Basic 6 and VBA: the stdcall entries, with a text helper
#   modacq_pasco_usblink.py   Python ctypes: the stdcall and cdecl entries
#
#   cmake -DOUT_DIR=DIR -DVERSION=X.Y.Z -P cmake/gen_declarations.cmake
cmake_minimum_required(VERSION 3.25)

foreach(required OUT_DIR VERSION)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "gen_declarations.cmake needs -D${required}=...")
  endif()
endforeach()

get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include("${CMAKE_CURRENT_LIST_DIR}/entry_rows.cmake")
modacq_read_entry_rows("${root}/driver/exports/entry_table.h")
list(LENGTH entry_names entry_count)

set(dll "modacq_pasco_usblink.dll")

# Each language's word for the argument and result types of the table.
set(c_int32 "int")
set(c_double "double")
set(c_single "float")
set(c_text "const char *")
set("c_address of a double" "const double *")
set(c_result_INT "int")
set(c_result_TEXT "const char *")
set(c_result_DOUBLE "double")
set(c_result_SINGLE "float")
set(c_result_PDOUBLE "const double *")
set(c_result_PSINGLE "const float *")

set(pas_int32 "Integer")
set(pas_double "Double")
set(pas_single "Single")
set(pas_text "PAnsiChar")
set("pas_address of a double" "PDouble")
set(pas_result_INT "Integer")
set(pas_result_TEXT "PAnsiChar")
set(pas_result_DOUBLE "Double")
set(pas_result_SINGLE "Single")
set(pas_result_PDOUBLE "PDouble")
set(pas_result_PSINGLE "PSingle")

# Visual Basic: the first word for VB6 and 32-bit VBA 6, the second for VBA 7 (PtrSafe).
set(vb_int32 "ByVal @name@ As Long|ByVal @name@ As Long")
set(vb_double "ByVal @name@ As Double|ByVal @name@ As Double")
set(vb_single "ByVal @name@ As Single|ByVal @name@ As Single")
set(vb_text "ByVal @name@ As String|ByVal @name@ As String")
set(vb_result_INT "Long|Long")
set(vb_result_TEXT "Long|LongPtr")
set(vb_result_DOUBLE "Double|Double")
set(vb_result_SINGLE "Single|Single")
set(vb_result_PDOUBLE "Long|LongPtr")
set(vb_result_PSINGLE "Long|LongPtr")

set(py_result_INT "int32")
set(py_result_TEXT "text")
set(py_result_DOUBLE "double")
set(py_result_SINGLE "single")
set(py_result_PDOUBLE "address of a double")
set(py_result_PSINGLE "address of a single")

set(c_convention_STDCALL "__stdcall")
set(c_convention_CDECL "__cdecl")
set(c_convention_REGISTER "MODACQ_REGISTER")
set(pas_convention_REGISTER "register")
set(pas_convention_STDCALL "stdcall")
set(pas_convention_CDECL "cdecl")
set(py_convention_STDCALL "stdcall")
set(py_convention_CDECL "cdecl")

function(reaches_text name out)
  set(operation "${entry_${name}_operation}")
  if(operation STREQUAL "fixed")
    set(${out} "always 77.77" PARENT_SCOPE)
  else()
    set(${out} "reaches ${operation}" PARENT_SCOPE)
  endif()
endfunction()

# Joins "type name" pieces of one language for the arguments of a row.
function(argument_list language name separator out)
  set(layout "${entry_${name}_layout}")
  modacq_layout_arguments(${layout} arguments)
  # The register family with two doubles: GCC's regparm pushes the first C parameter next to
  # the return address, where the entry expects the value, so C names the value first.
  if(language STREQUAL "c" AND entry_${name}_convention STREQUAL "REGISTER"
     AND layout STREQUAL "DD")
    list(REVERSE arguments)
  endif()
  set(pieces "")
  foreach(argument IN LISTS arguments)
    modacq_split_argument("${argument}" argument_name type)
    if(language STREQUAL "c")
      set(word "${c_${type}}")
      if(word MATCHES "\\*$")
        list(APPEND pieces "${word}${argument_name}")
      else()
        list(APPEND pieces "${word} ${argument_name}")
      endif()
    elseif(language STREQUAL "pas")
      list(APPEND pieces "${argument_name}: ${pas_${type}}")
    else()
      list(APPEND pieces "${argument_name}:${type}")
    endif()
  endforeach()
  list(JOIN pieces "${separator}" joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# --- C and C++ -------------------------------------------------------------------------------
set(c_types "")
set(c_members "")
set(c_loads "")
foreach(name IN LISTS entry_names)
  set(convention "${entry_${name}_convention}")
  set(result "${c_result_${entry_${name}_result}}")
  argument_list(c ${name} ", " arguments)
  if(arguments STREQUAL "")
    set(arguments "void")
  endif()
  reaches_text(${name} reaches)
  if(result MATCHES "\\*$")
    set(head "typedef ${result}(${c_convention_${convention}} *modacq_${name}_fn)")
  else()
    set(head "typedef ${result} (${c_convention_${convention}} *modacq_${name}_fn)")
  endif()
  string(TOLOWER "${convention}" convention_word)
  string(APPEND c_types "/* ${name}: ordinal ${entry_${name}_ordinal}, ${convention_word}, ${reaches}. */\n")
  if(convention STREQUAL "REGISTER")
    string(APPEND c_types "#ifdef MODACQ_REGISTER\n${head}(${arguments});\n#else\n"
      "typedef void *modacq_${name}_fn;\n#endif\n")
  else()
    string(APPEND c_types "${head}(${arguments});\n")
  endif()
  string(APPEND c_members "  modacq_${name}_fn ${name};\n")
  string(APPEND c_loads
    "  entries->${name} = MODACQ_ENTRY_CAST(modacq_${name}_fn, GetProcAddress(module, \"${name}\"));\n"
    "  if (entries->${name} == NULL) ++missing;\n")
endforeach()

file(WRITE "${OUT_DIR}/modacq_pasco_usblink.h" "\
/* modacq_pasco_usblink.h: the ${entry_count} entries of ${dll} ${VERSION}, for C and C++ on
   32-bit Windows. Generated from the module's entry table; do not edit.

   Load the module with LoadLibraryA(MODACQ_DLL_NAME) (pasco_api.dll must be found beside it),
   then fill a ModacqEntries with modacq_load_entries: each member is the entry of that name,
   found by its plain name, ready to call with the convention of its type. Texts are
   NUL-terminated Windows-1252 bytes owned by the module; a returned text stays valid only
   until the next call of the same entry, so copy it before calling that entry again.

   The register family (ea, ead, nead, ...) has a declaration only where the compiler has
   GCC's register-passing attribute (GCC, Clang); elsewhere its members are plain addresses,
   to be called through a short stub (see hosts.md). Its sadouble and sbdouble take the value
   first: that places the two doubles on the stack as the entry expects them. The stdcall and
   cdecl families between them reach every operation with any compiler. */
#ifndef MODACQ_PASCO_USBLINK_H
#define MODACQ_PASCO_USBLINK_H

#include <windows.h>

#define MODACQ_VERSION \"${VERSION}\"
#define MODACQ_DLL_NAME \"${dll}\"
#define MODACQ_ENTRY_COUNT ${entry_count}

#if defined(__GNUC__) && defined(__i386__)
#define MODACQ_REGISTER __attribute__((regparm(3), stdcall))
#endif

#if defined(__cplusplus)
#define MODACQ_INLINE inline
#elif defined(_MSC_VER)
#define MODACQ_INLINE static __inline
#else
#define MODACQ_INLINE static inline
#endif

/* GetProcAddress gives a generic function address; casting through void (*)(void) tells the
   compiler that the type is set on purpose. */
#define MODACQ_ENTRY_CAST(type, address) ((type)(void (*)(void))(address))

#ifdef __cplusplus
extern \"C\" {
#endif

${c_types}
/* Every entry of the module, in the order of its entry table. */
typedef struct ModacqEntries {
${c_members}} ModacqEntries;

/* Fills *entries from the loaded module and gives the number of entries it lacks: 0 for this
   driver. */
MODACQ_INLINE int modacq_load_entries(HMODULE module, ModacqEntries *entries) {
  int missing = 0;
${c_loads}  return missing;
}

#ifdef __cplusplus
}
#endif

#endif
")

# --- Delphi and Free Pascal ----------------------------------------------------------------
set(pas_functions "")
foreach(name IN LISTS entry_names)
  set(convention "${entry_${name}_convention}")
  argument_list(pas ${name} "; " arguments)
  if(NOT arguments STREQUAL "")
    set(arguments "(${arguments})")
  endif()
  reaches_text(${name} reaches)
  string(APPEND pas_functions "{ ordinal ${entry_${name}_ordinal}, ${reaches} }\n"
    "function ${name}${arguments}: ${pas_result_${entry_${name}_result}}; "
    "${pas_convention_${convention}}; external ModacqDriver name '${name}';\n")
endforeach()

set(pascal "\
{ modacq_pasco_usblink.pas: the ${entry_count} entries of ${dll} ${VERSION}, for Delphi and
  Free Pascal on 32-bit Windows. Generated from the module's entry table; do not edit.

  Add the unit to the uses clause: the program then loads the module at start, which must be
  found beside it together with pasco_api.dll. Texts are NUL-terminated Windows-1252 bytes
  owned by the module (PAnsiChar); a returned text stays valid only until the next call of
  the same entry, so copy it before calling that entry again. The register family is
  Delphi's own convention, as is Free Pascal's register on i386. }
unit modacq_pasco_usblink;

{\$ifdef FPC}{\$mode delphi}{\$endif}

interface

const
  ModacqDriver = '${dll}';
  ModacqVersion = '${VERSION}';
  ModacqEntryCount = ${entry_count};

${pas_functions}
implementation

end.
")
string(REPLACE "\n" "\r\n" pascal "${pascal}")
file(WRITE "${OUT_DIR}/modacq_pasco_usblink.pas" "${pascal}")

# --- Visual Basic 6 and VBA ----------------------------------------------------------------
set(vb_declares_6 "")
set(vb_declares_7 "")
set(vb_count 0)
foreach(name IN LISTS entry_names)
  if(NOT entry_${name}_convention STREQUAL "STDCALL")
    continue()
  endif()
  modacq_layout_arguments(${entry_${name}_layout} arguments)
  foreach(variant 6 7)
    if(variant STREQUAL "6")
      set(pick 0)
      set(declare "Public Declare Function")
    else()
      set(pick 1)
      set(declare "Public Declare PtrSafe Function")
    endif()
    set(pieces "")
    foreach(argument IN LISTS arguments)
      modacq_split_argument("${argument}" argument_name type)
      string(REPLACE "|" ";" words "${vb_${type}}")
      list(GET words ${pick} word)
      string(REPLACE "@name@" "${argument_name}" word "${word}")
      list(APPEND pieces "${word}")
    endforeach()
    list(JOIN pieces ", " argument_text)
    string(REPLACE "|" ";" words "${vb_result_${entry_${name}_result}}")
    list(GET words ${pick} result_word)
    string(APPEND vb_declares_${variant}
      "    ${declare} ${name} Lib \"${dll}\" (${argument_text}) As ${result_word}\n")
  endforeach()
  math(EXPR vb_count "${vb_count} + 1")
endforeach()

set(basic "\
Attribute VB_Name = \"modacq_pasco_usblink\"
' modacq_pasco_usblink.bas: the ${vb_count} stdcall entries of ${dll} ${VERSION}, for
' Visual Basic 6 and VBA in 32-bit Office. Generated from the module's entry table; do not edit.
'
' Visual Basic calls only the stdcall convention, which reaches every operation but the integer
' read-back of the analog output. Put ${dll} and pasco_api.dll beside the program
' (for VBA, in a folder of the PATH or the document's folder made current with ChDir).
' An entry that gives a text gives its address: TextAt copies it into a String. Texts are
' Windows-1252; Visual Basic converts them with the PC's ANSI code page.
Option Explicit

Public Const ModacqVersion As String = \"${VERSION}\"

#If VBA7 Then
${vb_declares_7}
    Private Declare PtrSafe Function lstrlenA Lib \"kernel32\" (ByVal address As LongPtr) As Long
    Private Declare PtrSafe Sub CopyMemory Lib \"kernel32\" Alias \"RtlMoveMemory\" _
        (ByVal destination As String, ByVal source As LongPtr, ByVal length As Long)
#Else
${vb_declares_6}
    Private Declare Function lstrlenA Lib \"kernel32\" (ByVal address As Long) As Long
    Private Declare Sub CopyMemory Lib \"kernel32\" Alias \"RtlMoveMemory\" _
        (ByVal destination As String, ByVal source As Long, ByVal length As Long)
#End If

' Copies the module's text at an address into a String; a null address gives \"\".
#If VBA7 Then
Public Function TextAt(ByVal address As LongPtr) As String
#Else
Public Function TextAt(ByVal address As Long) As String
#End If
    Dim length As Long
    If address = 0 Then Exit Function
    length = lstrlenA(address)
    TextAt = String$(length, vbNullChar)
    CopyMemory TextAt, address, length
End Function
")
string(REPLACE "\n" "\r\n" basic "${basic}")
file(WRITE "${OUT_DIR}/modacq_pasco_usblink.bas" "${basic}")

# --- Python ------------------------------------------------------------------------------------
set(py_rows "")
set(py_count 0)
foreach(name IN LISTS entry_names)
  set(convention "${entry_${name}_convention}")
  if(convention STREQUAL "REGISTER")
    continue()
  endif()
  modacq_layout_arguments(${entry_${name}_layout} arguments)
  set(types "")
  foreach(argument IN LISTS arguments)
    string(REGEX REPLACE "^[^:]*:" "" type "${argument}")
    list(APPEND types "\"${type}\"")
  endforeach()
  list(LENGTH types type_count)
  list(JOIN types ", " type_text)
  if(type_count EQUAL 1)
    set(type_text "${type_text},")
  endif()
  string(APPEND py_rows "    \"${name}\": (${entry_${name}_ordinal}, \"${py_convention_${convention}}\", "
    "(${type_text}), \"${py_result_${entry_${name}_result}}\"),\n")
  math(EXPR py_count "${py_count} + 1")
endforeach()

file(WRITE "${OUT_DIR}/modacq_pasco_usblink.py" "\
\"\"\"The ${py_count} stdcall and cdecl entries of ${dll} ${VERSION}, for Python's ctypes.

Generated from the module's entry table; do not edit. Needs a 32-bit Python on Windows: the
module is a 32-bit DLL. The register family cannot be called from ctypes; the stdcall and cdecl
families between them reach every operation.

    import modacq_pasco_usblink as modacq
    driver = modacq.Driver()            # or Driver(r\"C:\\\\path\\\\${dll}\")
    print(driver.stdead(0), driver.stdnead(0))
    print(driver.stdsadstr(\"0\", \"2.5\"))  # ' 2.50000000000000E+0000'

Each entry is an attribute of the Driver, named as the export. Texts are passed and returned
as str, encoded and decoded as Windows-1252 (bytes are passed unchanged); a returned text is
copied at once. An entry giving the address of its result slot gives the value found there.
The ctypes functions themselves, with argtypes and restype set, are in Driver.functions.
\"\"\"
import ctypes

VERSION = \"${VERSION}\"
DLL_NAME = \"${dll}\"
TEXT_ENCODING = \"cp1252\"

# name: (ordinal, convention, argument types in declaration order, result type), in the order
# of the module's entry table.
ENTRIES = {
${py_rows}}

_CTYPES = {
    \"int32\": ctypes.c_int32,
    \"double\": ctypes.c_double,
    \"single\": ctypes.c_float,
    \"text\": ctypes.c_char_p,
    \"address of a double\": ctypes.POINTER(ctypes.c_double),
    \"address of a single\": ctypes.POINTER(ctypes.c_float),
}


def _argument(kind, value):
    if kind == \"text\" and isinstance(value, str):
        return value.encode(TEXT_ENCODING)
    if kind == \"address of a double\" and not isinstance(value, ctypes._Pointer):
        return ctypes.pointer(ctypes.c_double(value))
    return value


def _result(kind, value):
    if kind == \"text\":
        return \"\" if value is None else value.decode(TEXT_ENCODING)
    if kind.startswith(\"address of\"):
        return value.contents.value
    return value


def _wrapped(function, arguments, result):
    def call(*values):
        if len(values) != len(arguments):
            raise TypeError(f\"{function.__name__} takes {len(arguments)} argument(s)\")
        return _result(result, function(*(_argument(k, v) for k, v in zip(arguments, values))))
    call.__name__ = function.__name__
    return call


class Driver:
    \"\"\"The module loaded from path, with every stdcall and cdecl entry as a method.\"\"\"

    def __init__(self, path=DLL_NAME):
        libraries = {\"stdcall\": ctypes.WinDLL(path), \"cdecl\": ctypes.CDLL(path)}
        self.functions = {}
        for name, (_ordinal, convention, arguments, result) in ENTRIES.items():
            function = getattr(libraries[convention], name)
            function.argtypes = [_CTYPES[kind] for kind in arguments]
            function.restype = _CTYPES[result]
            self.functions[name] = function
            setattr(self, name, _wrapped(function, arguments, result))
")
message(STATUS "Host declarations of ${entry_count} entries written to ${OUT_DIR}")
