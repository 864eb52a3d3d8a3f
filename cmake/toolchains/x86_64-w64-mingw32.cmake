# Windows x86-64 with Debian's MinGW-w64 (its POSIX-threads variant, for
# std::thread and std::mutex); long double is the x87 format there. Programs
# link statically, so that they import nothing but Windows' own DLLs, and run
# here under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TROVARADICI_CROSS_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TROVARADICI_CROSS_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TROVARADICI_CROSS_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TROVARADICI_CROSS_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TROVARADICI_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ run-times and winpthread inside the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(TROVARADICI_WINE wine)
if(TROVARADICI_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TROVARADICI_WINE})
endif()
