# Options, third-party libraries and the test helpers shared by both builds.

option(MODACQ_SANITIZE "Build the native configuration with AddressSanitizer and UBSan" OFF)
# The 32-bit instruction counts need only the module, the stand-in and the counting program.
option(MODACQ_COUNT_ONLY "Build only what the instruction counts run, no tests" OFF)
include(${CMAKE_CURRENT_LIST_DIR}/x87_code_generation.cmake)

# Every Windows binary lands in one folder, so the test hosts find both DLLs beside them.
set(MODACQ_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${MODACQ_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${MODACQ_BIN_DIR})

# nlohmann-json is header-only; only its own folder is put on the include path, so that the
# cross compiler never sees the host's other headers.
set(MODACQ_JSON_INCLUDE ${CMAKE_BINARY_DIR}/third_party_include)
file(MAKE_DIRECTORY ${MODACQ_JSON_INCLUDE})
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann-json is missing: run scripts/setup.sh")
endif()
file(CREATE_LINK /usr/include/nlohmann ${MODACQ_JSON_INCLUDE}/nlohmann SYMBOLIC)
add_library(modacq_json INTERFACE)
target_include_directories(modacq_json SYSTEM INTERFACE ${MODACQ_JSON_INCLUDE})

include(${CMAKE_CURRENT_LIST_DIR}/warnings.cmake)

if(WIN32)
  # Runtimes linked statically: the DLL needs nothing on a school PC beyond Windows itself and
  # pasco_api.dll. The code generation (x87 only, the stack) is x87_code_generation.cmake's.
  add_compile_options(${MODACQ_X87_CODE_GENERATION})
  # No path of the build machine in what ships: the debug information (and __FILE__) names the
  # sources and the generated files under one fixed prefix, wherever the tree and the build are.
  # The later map, of the build folder inside the tree, is the one applied to its files.
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=/modacq_pasco_usblink
    -ffile-prefix-map=${CMAKE_BINARY_DIR}=/modacq_pasco_usblink/build)
  add_link_options(-static -static-libgcc -static-libstdc++)

  set(MODACQ_WINEPREFIX "${CMAKE_SOURCE_DIR}/build/wineprefix" CACHE PATH "Wine prefix for tests")
  configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
else()
  if(NOT MODACQ_COUNT_ONLY)
    find_package(GTest REQUIRED)
  endif()
  if(MODACQ_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# A GoogleTest program of the native build.
function(modacq_native_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE modacq_native pasco_sim GTest::gtest GTest::gtest_main
    modacq_warnings)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
endfunction()
