# Cross build of the 32-bit Windows binaries with Debian's i686 mingw-w64 toolchain.
#
# Two variants of the compiler meet in the Windows build:
# - what ships and what a host loads (the DLL, the stand-in pasco_api.dll, the probe, the test
#   hosts written as a host writer would) is built by the win32-threads variant, whose runtime
#   brings no thread emulation into the host's process: no vectored exception handler, no TLS
#   callbacks of a threads library, nothing a Windows XP kernel lacks;
# - the GoogleTest programs need std::mutex, which only the POSIX-threads variant has: they are
#   a build of their own (tests/CMakeLists.txt), configured with toolchain-mingw-i686-posix.cmake,
#   which sets MODACQ_MINGW_THREADS to posix before including this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

if(NOT DEFINED MODACQ_MINGW_THREADS)
  set(MODACQ_MINGW_THREADS win32)
endif()
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-${MODACQ_MINGW_THREADS})
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-${MODACQ_MINGW_THREADS})
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_DLLTOOL i686-w64-mingw32-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
