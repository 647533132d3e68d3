# The 32-bit code generation of the module, defined once: the Windows build compiles everything
# with it (project_setup.cmake), and so does the Linux i386 build of the instruction counts when
# MODACQ_DLL_CODE_GENERATION is on (the bench32 preset), so that the counts are of the code the
# DLL ships. The preset itself adds only what Linux i386 needs (-m32, non-PIC).
#
# x87 floating point only, so the DLL runs on processors without SSE2.
#
# The stack: hosts may call with it only 4-byte aligned, and nothing here needs more. Without SSE
# no instruction of the DLL, its static runtimes included, faults on a misaligned operand (it
# holds no SSE data instruction and no 8-byte atomic), and a double on a 4-byte boundary is read
# and written exactly as on an 8-byte one, at most a little slower. So the compiler is told the
# stack is 8-byte aligned, what doubles want, and keeps it so for its own calls. Told 4, it
# realigns the stack in every function that holds a double (and, with its default of 16 for
# calls, in every function that calls): more instructions on every read than aligned doubles save.
set(MODACQ_X87_CODE_GENERATION -march=i686 -mfpmath=387 -mincoming-stack-boundary=3
  -mpreferred-stack-boundary=3)

option(MODACQ_DLL_CODE_GENERATION "Compile the Linux i386 build with the DLL's code generation"
  OFF)
if(MODACQ_DLL_CODE_GENERATION AND NOT WIN32)
  if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
    message(FATAL_ERROR "MODACQ_DLL_CODE_GENERATION needs a 32-bit build (-m32)")
  endif()
  add_compile_options(${MODACQ_X87_CODE_GENERATION})
endif()
