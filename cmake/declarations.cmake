# The host declarations (C/C++ header, Pascal unit, VB module, Python module), made from the
# entry table into build/<preset>/declarations at every build where the table has changed.
set(MODACQ_DECLARATIONS_DIR ${CMAKE_BINARY_DIR}/declarations)
set(MODACQ_DECLARATION_FILES "")
foreach(extension h pas bas py)
  list(APPEND MODACQ_DECLARATION_FILES
    ${MODACQ_DECLARATIONS_DIR}/modacq_pasco_usblink.${extension})
endforeach()
add_custom_command(OUTPUT ${MODACQ_DECLARATION_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MODACQ_DECLARATIONS_DIR}
  COMMAND ${CMAKE_COMMAND} -DOUT_DIR=${MODACQ_DECLARATIONS_DIR} -DVERSION=${PROJECT_VERSION}
    -P ${CMAKE_SOURCE_DIR}/cmake/gen_declarations.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/gen_declarations.cmake
    ${CMAKE_SOURCE_DIR}/cmake/entry_rows.cmake ${CMAKE_SOURCE_DIR}/driver/exports/entry_table.h
  COMMENT "Host declarations from the entry table")
add_custom_target(modacq_declarations ALL DEPENDS ${MODACQ_DECLARATION_FILES})
