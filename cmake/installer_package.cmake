# The Windows Installer package of the release, beside the zip and made of the zip's files
# (packaging/make_msi.py): build/win32/release/modacq_pasco_usblink-VERSION.msi, with the
# package's own actions (packaging/installer/) stripped inside it. The same commit gives the same bytes.
find_program(MODACQ_WIXL wixl REQUIRED)
find_program(MODACQ_FAKETIME faketime REQUIRED)
# The actions are linked as the zip's binaries are, in the C locale and at the commit's time, with
# a link map for the notices, and stripped with them, their debug information in the symbols
# archive (cmake/release_package.cmake).
set(MODACQ_RELEASE_STAGE ${MODACQ_RELEASE_DIR}/modacq_pasco_usblink-${PROJECT_VERSION}-win32)
set(MODACQ_RELEASE_MSI ${MODACQ_RELEASE_DIR}/modacq_pasco_usblink-${PROJECT_VERSION}.msi)
add_custom_command(OUTPUT ${MODACQ_RELEASE_MSI}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/packaging/make_msi.py ${MODACQ_RELEASE_STAGE}
    ${PROJECT_VERSION} ${MODACQ_COMMIT} ${MODACQ_INSTALL_ACTIONS} ${CMAKE_SOURCE_DIR}/tools/client/text_table/texts.cpp
    ${MODACQ_SOURCE_DATE_EPOCH} ${MODACQ_RELEASE_MSI}
  DEPENDS ${MODACQ_RELEASE_ZIP} modacq_install_actions ${CMAKE_SOURCE_DIR}/packaging/make_msi.py
    ${CMAKE_SOURCE_DIR}/tools/client/text_table/texts.cpp
  COMMENT "Windows Installer package")
add_custom_target(release_installer ALL DEPENDS ${MODACQ_RELEASE_MSI})
