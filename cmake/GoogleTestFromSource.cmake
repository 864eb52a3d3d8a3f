# GoogleTest built from Debian's sources (package googletest) for a target
# that has no GoogleTest package of its own: Windows (MinGW-w64) and wasm32.
# GTest::gtest and GTest::gtest_main, as find_package(GTest) gives natively.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
# A module without threads: a node run has none unless built for them.
if(EMSCRIPTEN)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# LLVM 14's link-time optimiser aborts when the tests and GoogleTest come to it
# as bitcode ("Type mismatch in constant table"): they go in as machine code,
# the core and the command still as bitcode.
if(EMSCRIPTEN)
  target_compile_options(gtest PUBLIC -fno-lto)
endif()
include(GoogleTest)
