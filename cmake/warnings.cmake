# The warnings every target of the project's own is built with (both builds, and the separate
# build of the Windows test programs).
add_library(modacq_warnings INTERFACE)
target_compile_options(modacq_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion
  -Wno-sign-conversion)
