# The Windows module: the logic, the load handler and the export directory, importing the
# vendor's functions from pasco_api.dll.

# The module definition, made from the entry table by the preprocessor.
set(modacq_def ${CMAKE_BINARY_DIR}/modacq_pasco_usblink.def)
add_custom_command(OUTPUT ${modacq_def}
  COMMAND ${CMAKE_C_COMPILER} -E -P -x c -I${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/driver/exports/module_definition.def.in -o ${modacq_def}
  DEPENDS ${CMAKE_SOURCE_DIR}/driver/exports/module_definition.def.in
    ${CMAKE_SOURCE_DIR}/driver/exports/entry_table.h
  COMMENT "Module definition from the entry table")

# The import library of the vendor's functions, made from their own module definition.
set(vendor_import_lib ${CMAKE_BINARY_DIR}/libpasco_api_import.a)
# dlltool names its members and their symbols after the library's name as given: a name without
# a folder, so that the build's path is in none of the DLL's symbols.
add_custom_command(OUTPUT ${vendor_import_lib}
  COMMAND ${CMAKE_DLLTOOL} -d ${CMAKE_SOURCE_DIR}/driver/connection/pasco_api.def
    -D pasco_api.dll -l libpasco_api_import.a
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/driver/connection/pasco_api.def
  COMMENT "Import library of pasco_api.dll")
add_custom_target(pasco_api_import DEPENDS ${vendor_import_lib})

# Debug information for the symbols archive of the release package; it changes no code, and the
# package's DLL is stripped of it.
foreach(part modacq_logic modacq_calibration)
  target_compile_options(${part} PRIVATE -g)
endforeach()

add_library(modacq_pasco_usblink SHARED $<TARGET_OBJECTS:modacq_logic> ${modacq_def})
set_source_files_properties(${modacq_def} PROPERTIES GENERATED TRUE)
set_target_properties(modacq_pasco_usblink PROPERTIES PREFIX "" OUTPUT_NAME modacq_pasco_usblink)
add_dependencies(modacq_pasco_usblink pasco_api_import)
target_link_libraries(modacq_pasco_usblink PRIVATE modacq_calibration
  ${vendor_import_lib})
# The C++ runtime's semaphores reach the module, which closes them at unload
# (driver/exports/runtime_guest_win32.cpp).
target_link_options(modacq_pasco_usblink PRIVATE -Wl,--wrap=_imp__CreateSemaphoreW@16)

include(${CMAKE_SOURCE_DIR}/cmake/version_resource.cmake)
modacq_version_resource(modacq_pasco_usblink "PASCO interface driver for data-acquisition hosts"
  modacq_pasco_usblink.dll)
