# The POSIX-threads variant of the i686 cross compiler, for the GoogleTest programs of the
# Windows build only (see toolchain-mingw-i686.cmake): nothing built with it ships.
set(MODACQ_MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-i686.cmake)
