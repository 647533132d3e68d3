# The release package of the Windows build (cmake/make_release.cmake), made at every build in
# build/win32/release: the DLL, the probe and the window (and the Windows Installer package of
# them, cmake/installer_package.cmake).
find_program(MODACQ_OBJCOPY i686-w64-mingw32-objcopy REQUIRED)
find_program(MODACQ_OBJDUMP i686-w64-mingw32-objdump REQUIRED)
find_program(MODACQ_NM i686-w64-mingw32-nm REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The time of what ships: the PE headers' time stamps (the COFF header's, and the DLL's export
# directory's), which the linker takes from SOURCE_DATE_EPOCH instead of the clock, and the zips'
# entry dates. It is the environment's SOURCE_DATE_EPOCH when set, else the time of the last
# commit, so that two builds of one commit give the same bytes; CMake runs again when HEAD moves
# (cmake/version_resource.cmake, which names the commit). Out of git, a fixed time.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(MODACQ_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  set(MODACQ_SOURCE_DATE_EPOCH 1767225600)  # 2026-01-01 00:00:00 UTC
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE commit_time
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(commit_time MATCHES "^[0-9]+$")
      set(MODACQ_SOURCE_DATE_EPOCH ${commit_time})
    endif()
  endif()
endif()

# The sections of what ships, as the PE readers of antivirus and IT tools expect them: each name
# in the section header's 8 bytes, a dot and letters only, at most 8 sections. The linker's own
# default script, less three of its sections, whose contents go where a plain Windows binary
# keeps them:
# - .eh_frame (a 9-letter name, found only in a string table) at the end of .rdata, before the
#   runtime pseudo-relocations, which the script's symbols after .rdata expect last. The C++
#   unwinder finds the frames by crtbegin.o's __EH_FRAME_BEGIN__, never by the section's name,
#   and the frames keep their order (crtbegin.o's first, crtend.o's terminator last);
# - .tls at the start of .data, so that an offset from the section's start, as SECREL32
#   relocations give it, is still an offset in the TLS template;
# - .CRT (the C runtime's tables of start-up and exit functions) at the end of .data.
# The build fails here if the linker's script has changed so that this no longer applies.
execute_process(COMMAND ${CMAKE_LINKER} --verbose OUTPUT_VARIABLE ld_verbose
  COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "\n=+\n(.*)\n=+\n" ld_verbose "${ld_verbose}")
set(ld_script "${CMAKE_MATCH_1}")
foreach(folded eh_frame tls CRT)
  string(REGEX MATCH "\n  \\.${folded} BLOCK\\(__section_alignment__\\) :\n  {\n([^}]*)\n  }"
    block "${ld_script}")
  if(NOT block)
    message(FATAL_ERROR "The linker's default script has no .${folded} section as expected")
  endif()
  set(${folded}_contents "${CMAKE_MATCH_1}")
  string(REPLACE "${block}" "" ld_script "${ld_script}")
endforeach()
set(rdata_end "    . = ALIGN(4);\n    __rt_psrelocs_start = .;")
set(data_start "  .data BLOCK(__section_alignment__) :\n  {\n")
set(data_end "    *(.data_cygwin_nocopy)\n")
foreach(anchor rdata_end data_start data_end)
  string(FIND "${ld_script}" "${${anchor}}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "The linker's default script has changed: no '${${anchor}}'")
  endif()
endforeach()
string(REPLACE "${rdata_end}" "${eh_frame_contents}\n${rdata_end}" ld_script "${ld_script}")
string(REPLACE "${data_start}" "${data_start}${tls_contents}\n" ld_script "${ld_script}")
# The .CRT$XD* pairs (TLS initializers), which the default script leaves to its orphan rule, after
# the others, sorted as the runtime walks them.
string(REPLACE "${data_end}"
  "${data_end}${CRT_contents}\n    KEEP (*(SORT(.CRT$*)))\n" ld_script "${ld_script}")
set(MODACQ_SHIPPED_LINKER_SCRIPT ${CMAKE_BINARY_DIR}/shipped_sections.ld)
file(CONFIGURE OUTPUT ${MODACQ_SHIPPED_LINKER_SCRIPT} CONTENT "${ld_script}\n" @ONLY)
foreach(shipped modacq_pasco_usblink modacq-probe modacq-view)
  target_link_options(${shipped} PRIVATE "LINKER:-T,${MODACQ_SHIPPED_LINKER_SCRIPT}"
    "LINKER:--orphan-handling=error")
  set_property(TARGET ${shipped} APPEND PROPERTY LINK_DEPENDS ${MODACQ_SHIPPED_LINKER_SCRIPT})
endforeach()
# The link maps tell what the linker took from the runtime libraries, for the package's
# THIRD-PARTY-NOTICES.txt and its test: those of the three binaries of the zip, and of the
# installer's actions, which ship inside the Windows Installer package.
set(MODACQ_LINK_MAP_DIR ${CMAKE_BINARY_DIR}/link-maps)
file(MAKE_DIRECTORY ${MODACQ_LINK_MAP_DIR})
foreach(linked modacq_pasco_usblink modacq-probe modacq-view modacq_install_actions)
  target_link_options(${linked} PRIVATE
    "LINKER:-Map=${MODACQ_LINK_MAP_DIR}/$<TARGET_FILE_NAME:${linked}>.map")
  # The link in the C locale: the map's headings are in the linker's language otherwise.
  set_property(TARGET ${linked} PROPERTY CXX_LINKER_LAUNCHER
    ${CMAKE_COMMAND} -E env LC_ALL=C SOURCE_DATE_EPOCH=${MODACQ_SOURCE_DATE_EPOCH})
endforeach()

set(MODACQ_RELEASE_DIR ${CMAKE_BINARY_DIR}/release)
set(MODACQ_RELEASE_ZIP
  ${MODACQ_RELEASE_DIR}/modacq_pasco_usblink-${PROJECT_VERSION}-win32.zip)
set(MODACQ_RELEASE_SYMBOLS_ZIP
  ${MODACQ_RELEASE_DIR}/modacq_pasco_usblink-${PROJECT_VERSION}-win32-symbols.zip)
# The installer's actions stripped, for the Windows Installer package only.
set(MODACQ_INSTALL_ACTIONS ${CMAKE_BINARY_DIR}/installer-actions/install_actions.dll)
add_custom_command(OUTPUT ${MODACQ_RELEASE_ZIP} ${MODACQ_RELEASE_SYMBOLS_ZIP}
    ${MODACQ_INSTALL_ACTIONS}
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DCOMMIT=${MODACQ_COMMIT}
    -DDLL=$<TARGET_FILE:modacq_pasco_usblink> -DPROBE=$<TARGET_FILE:modacq-probe>
    -DVIEW=$<TARGET_FILE:modacq-view> -DACTIONS=$<TARGET_FILE:modacq_install_actions>
    -DACTIONS_STRIPPED=${MODACQ_INSTALL_ACTIONS}
    -DDECLARATIONS_DIR=${MODACQ_DECLARATIONS_DIR} -DOBJCOPY=${MODACQ_OBJCOPY}
    -DPYTHON=${Python3_EXECUTABLE} -DSOURCE_DATE_EPOCH=${MODACQ_SOURCE_DATE_EPOCH}
    -DMAP_DIR=${MODACQ_LINK_MAP_DIR} -DOBJDUMP=${MODACQ_OBJDUMP} -DNM=${MODACQ_NM}
    -DBUILD_DIR=${CMAKE_BINARY_DIR}
    -DOUT_DIR=${MODACQ_RELEASE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/make_release.cmake
  DEPENDS modacq_pasco_usblink modacq-probe modacq-view modacq_install_actions
    ${MODACQ_DECLARATION_FILES}
    ${CMAKE_SOURCE_DIR}/cmake/make_release.cmake ${CMAKE_SOURCE_DIR}/packaging/README-windows.txt
    ${CMAKE_SOURCE_DIR}/packaging/LISEZMOI.txt
    ${CMAKE_SOURCE_DIR}/packaging/sens_dat.dat ${CMAKE_SOURCE_DIR}/docs/hosts.md
    ${CMAKE_SOURCE_DIR}/docs/calibration.md ${CMAKE_SOURCE_DIR}/docs/deploying.md
    ${CMAKE_SOURCE_DIR}/docs/deploiement.md ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CHANGES.txt
    ${CMAKE_SOURCE_DIR}/packaging/make_zip.py ${CMAKE_SOURCE_DIR}/packaging/third_party_notices.py
  COMMENT "Release package")
add_custom_target(release_package ALL DEPENDS ${MODACQ_RELEASE_ZIP})
# The Windows Installer package beside the zip, of the zip's files.
include(${CMAKE_SOURCE_DIR}/cmake/installer_package.cmake)
