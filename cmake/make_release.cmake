# Makes the release package of the Windows build: modacq_pasco_usblink-VERSION-win32.zip
# (the stripped DLL, probe and window, and in their folder modacq_pasco_usblink\ the host
# declarations, a README for Windows users, the guides, an example sens_dat.dat, the licence, the
# third-party notices, the release notes and SHA256SUMS) and, beside it, the symbols archive
# modacq_pasco_usblink-VERSION-win32-symbols.zip (the debug information of the DLL, probe and
# window).
#
#   cmake -DVERSION=X.Y.Z -DCOMMIT=... -DDLL=... -DPROBE=... -DVIEW=... -DACTIONS=...
#         -DACTIONS_STRIPPED=...
#         -DDECLARATIONS_DIR=... -DOBJCOPY=...
#         -DPYTHON=... -DSOURCE_DATE_EPOCH=... -DMAP_DIR=... -DOBJDUMP=... -DNM=... -DBUILD_DIR=...
#         -DOUT_DIR=... -P cmake/make_release.cmake
#
# ACTIONS is the installer's actions DLL, which ships inside the Windows Installer package only:
# the notices name its code of others too, it is stripped into ACTIONS_STRIPPED for the package,
# and its debug information goes into the symbols archive with the others'.
#
# The same inputs give the same bytes: SOURCE_DATE_EPOCH (the binaries' link time, see
# cmake/release_package.cmake) dates the stripped files' PE headers and the zips' entries.
cmake_minimum_required(VERSION 3.25)

foreach(required VERSION COMMIT DLL PROBE VIEW ACTIONS ACTIONS_STRIPPED DECLARATIONS_DIR OBJCOPY PYTHON SOURCE_DATE_EPOCH MAP_DIR
    OBJDUMP NM BUILD_DIR OUT_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "make_release.cmake needs -D${required}=...")
  endif()
endforeach()
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
# objcopy writes the PE header's time stamp anew: that of the link.
set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
# The tools read here (objdump, nm, dpkg) in English, whatever the builder's language.
set(ENV{LC_ALL} C.UTF-8)

set(package modacq_pasco_usblink-${VERSION}-win32)
set(stage ${OUT_DIR}/${package})
set(symbols_stage ${OUT_DIR}/${package}-symbols)
# The binaries go where the host loads the driver from, the host program's folder; everything
# else in a folder of the project's own inside it, so that no file of the package takes a name
# the host's own files may have there (its README.txt, its LICENSE.txt), which an install would
# replace and an uninstall remove. The example sens_dat.dat is there too, never where the driver
# reads the teacher's.
set(documents ${stage}/modacq_pasco_usblink)
file(REMOVE_RECURSE ${stage} ${symbols_stage})
file(MAKE_DIRECTORY ${documents}/declarations ${documents}/docs ${documents}/examples
  ${symbols_stage})

# Texts for Windows users, with Windows line ends.
function(windows_text source destination)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
  file(WRITE ${destination} "${text}")
endfunction()

# The guides, for Notepad as well: Windows line ends, and the byte order mark of UTF-8 where a
# guide holds more than ASCII, by which Notepad reads it as UTF-8 whatever the PC's code page.
function(windows_document source destination)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  string(REGEX MATCH "[^\t\r\n -~]" beyond_ascii "${text}")
  string(ASCII 239 187 191 byte_order_mark)
  string(FIND "${text}" "${byte_order_mark}" mark_at)
  if(beyond_ascii AND NOT mark_at EQUAL 0)
    string(PREPEND text "${byte_order_mark}")
  endif()
  file(WRITE ${destination} "${text}")
endfunction()

# The binaries without their debug information, which the symbols archive holds as NAME.debug.
# A shipped file names no .debug file (a .gnu_debuglink section is one that PE readers flag): its
# symbols are in the archive of the same version, whose SYMBOLS.txt gives the SHA-256 of the
# shipped file that each .debug file belongs to. The installer's actions ship inside the Windows
# Installer package only, stripped outside the zip's folder.
get_filename_component(actions_folder ${ACTIONS_STRIPPED} DIRECTORY)
file(MAKE_DIRECTORY ${actions_folder})
foreach(binary ${DLL} ${PROBE} ${VIEW} ${ACTIONS})
  get_filename_component(name ${binary} NAME)
  set(stripped ${stage}/${name})
  if(binary STREQUAL "${ACTIONS}")
    set(stripped ${ACTIONS_STRIPPED})
  endif()
  execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${binary} ${symbols_stage}/${name}.debug
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${OBJCOPY} --strip-all ${binary} ${stripped}
    COMMAND_ERROR_IS_FATAL ANY)
  file(SIZE ${binary} before)
  file(SIZE ${stripped} after)
  message(STATUS "${name}: ${before} bytes, ${after} bytes stripped")
  file(SHA256 ${stripped} hash)
  if(binary STREQUAL "${ACTIONS}")
    set(actions_sum "  ${hash}  ${name}\n")
  else()
    string(APPEND shipped_sums "  ${hash}  ${name}\n")
  endif()
endforeach()
file(WRITE ${symbols_stage}/SYMBOLS.txt
  "The debug information of modacq_pasco_usblink ${VERSION}, for the files of ${package}.zip and\n"
  "the installer's actions inside modacq_pasco_usblink-${VERSION}.msi, built from commit ${COMMIT}.\n"
  "Each NAME.debug is the symbol file of the shipped file NAME of this SHA-256:\n\n"
  "${shipped_sums}${actions_sum}\n"
  "The shipped files do not name it: give it to the debugger as NAME's symbol file.\n")
windows_text(${symbols_stage}/SYMBOLS.txt ${symbols_stage}/SYMBOLS.txt)

# What the linker and the compiler put into each binary from the runtime libraries and the
# headers of others, its terms and notices, from the link maps (MAP_DIR/NAME.map), the headers
# the build's objects included (as Ninja keeps them in BUILD_DIR) and the files Debian installs
# with those packages; in both archives, and installed by the Windows Installer package, which
# also holds the installer's actions (marked "msi": in the package only).
set(notices_inputs "")
foreach(binary ${DLL} ${PROBE} ${VIEW} ${ACTIONS})
  get_filename_component(name ${binary} NAME)
  set(input "${name}=${MAP_DIR}/${name}.map=${binary}")
  if(binary STREQUAL "${ACTIONS}")
    string(APPEND input "=msi")
  endif()
  list(APPEND notices_inputs "${input}")
endforeach()
execute_process(COMMAND ${PYTHON} ${root}/packaging/third_party_notices.py
    ${OUT_DIR}/THIRD-PARTY-NOTICES.txt ${VERSION} ${OBJDUMP} ${NM} ${BUILD_DIR}
    ${notices_inputs}
  COMMAND_ERROR_IS_FATAL ANY)
windows_text(${OUT_DIR}/THIRD-PARTY-NOTICES.txt ${documents}/THIRD-PARTY-NOTICES.txt)
windows_text(${OUT_DIR}/THIRD-PARTY-NOTICES.txt ${symbols_stage}/THIRD-PARTY-NOTICES.txt)

foreach(extension h pas bas py)
  file(COPY ${DECLARATIONS_DIR}/modacq_pasco_usblink.${extension}
    DESTINATION ${documents}/declarations)
endforeach()
foreach(guide hosts.md calibration.md deploying.md deploiement.md)
  windows_document(${root}/docs/${guide} ${documents}/docs/${guide})
endforeach()

windows_text(${root}/packaging/README-windows.txt ${documents}/README.txt)
# The French README beside it. Its file is UTF-8 with a byte order mark, which it keeps: by the
# mark, Notepad reads it as UTF-8 from Windows XP on, whatever the PC's code page.
windows_text(${root}/packaging/LISEZMOI.txt ${documents}/LISEZMOI.txt)
windows_text(${root}/packaging/sens_dat.dat ${documents}/examples/sens_dat.dat)
# The release notes, in English then in French (UTF-8 with a byte order mark, as LISEZMOI.txt).
# The version is set once, by project() in CMakeLists.txt: the newest entry of each language must
# be this version's, so that no package leaves without its notes.
file(READ ${root}/CHANGES.txt changes)
string(FIND "${changes}" "\nNotes de version\n" french_start)
if(french_start EQUAL -1)
  message(FATAL_ERROR "CHANGES.txt has no French part (\"Notes de version\")")
endif()
string(SUBSTRING "${changes}" 0 ${french_start} english_notes)
string(SUBSTRING "${changes}" ${french_start} -1 french_notes)
foreach(language english french)
  string(REGEX MATCH "\nVersion ([0-9]+\\.[0-9]+\\.[0-9]+) " newest "${${language}_notes}")
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "CHANGES.txt: the newest ${language} entry is for version "
      "'${CMAKE_MATCH_1}', not ${VERSION}: add the notes of ${VERSION} in both languages")
  endif()
endforeach()
windows_text(${root}/CHANGES.txt ${documents}/CHANGES.txt)

# The terms of use, in the package and beside the debug information.
windows_text(${root}/LICENSE ${documents}/LICENSE.txt)
windows_text(${root}/LICENSE ${symbols_stage}/LICENSE.txt)

# SHA256SUMS, as sha256sum writes it, the paths from the host program's folder, where
# "sha256sum -c modacq_pasco_usblink/SHA256SUMS" reads it back.
file(GLOB_RECURSE files RELATIVE ${stage} ${stage}/*)
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
  file(SHA256 ${stage}/${file} hash)
  string(APPEND sums "${hash}  ${file}\n")
endforeach()
file(WRITE ${documents}/SHA256SUMS "${sums}")

# Zip archives of the files' names and bytes only, dated SOURCE_DATE_EPOCH (packaging/make_zip.py).
function(make_zip folder zip)
  execute_process(COMMAND ${PYTHON} ${root}/packaging/make_zip.py ${folder} ${zip}
      ${SOURCE_DATE_EPOCH}
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()
make_zip(${stage} ${OUT_DIR}/${package}.zip)
make_zip(${symbols_stage} ${OUT_DIR}/${package}-symbols.zip)
message(STATUS "Release package: ${OUT_DIR}/${package}.zip")
message(STATUS "Symbols: ${OUT_DIR}/${package}-symbols.zip")
