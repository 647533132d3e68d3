# The release package of the Windows build (tools/make_release.cmake), made at every build in
# build/win32/release: the DLL, the probe and the window.
find_program(MODACQ_OBJCOPY i686-w64-mingw32-objcopy REQUIRED)
set(MODACQ_RELEASE_DIR ${CMAKE_BINARY_DIR}/release)
set(MODACQ_RELEASE_ZIP
  ${MODACQ_RELEASE_DIR}/modacq_pasco_usblink-${PROJECT_VERSION}-win32.zip)
set(MODACQ_RELEASE_SYMBOLS_ZIP
  ${MODACQ_RELEASE_DIR}/modacq_pasco_usblink-${PROJECT_VERSION}-win32-symbols.zip)
add_custom_command(OUTPUT ${MODACQ_RELEASE_ZIP} ${MODACQ_RELEASE_SYMBOLS_ZIP}
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION}
    -DDLL=$<TARGET_FILE:modacq_pasco_usblink> -DPROBE=$<TARGET_FILE:modacq-probe>
    -DVIEW=$<TARGET_FILE:modacq-view>
    -DDECLARATIONS_DIR=${MODACQ_DECLARATIONS_DIR} -DOBJCOPY=${MODACQ_OBJCOPY}
    -DOUT_DIR=${MODACQ_RELEASE_DIR} -P ${CMAKE_SOURCE_DIR}/tools/make_release.cmake
  DEPENDS modacq_pasco_usblink modacq-probe modacq-view ${MODACQ_DECLARATION_FILES}
    ${CMAKE_SOURCE_DIR}/tools/make_release.cmake ${CMAKE_SOURCE_DIR}/packaging/README-windows.txt
    ${CMAKE_SOURCE_DIR}/packaging/LISEZMOI.txt
    ${CMAKE_SOURCE_DIR}/packaging/sens_dat.dat ${CMAKE_SOURCE_DIR}/docs/hosts.md
    ${CMAKE_SOURCE_DIR}/docs/calibration.md ${CMAKE_SOURCE_DIR}/LICENSE
  COMMENT "Release package")
add_custom_target(release_package ALL DEPENDS ${MODACQ_RELEASE_ZIP})
