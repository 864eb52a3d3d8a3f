# Shared part of the cross toolchains: Debian's cross compiler for
# TROVARADICI_CROSS_TRIPLET with its own C and C++ libraries, the target's other
# libraries (MPFR, GMP, GoogleTest) unpacked from Debian's packages into
# TROVARADICI_TARGET_ROOT, and programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${TROVARADICI_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TROVARADICI_CROSS_TRIPLET})

set(TROVARADICI_TARGET_ROOT "${CMAKE_BINARY_DIR}/sysroot" CACHE PATH
    "Folder holding the target's libraries, unpacked from Debian packages")
# try_compile projects read this file again: hand them the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TROVARADICI_TARGET_ROOT)
set(compiler_root /usr/${TROVARADICI_CROSS_TRIPLET})
set(target_libraries ${TROVARADICI_TARGET_ROOT}/usr/lib/${TROVARADICI_CROSS_TRIPLET})

set(CMAKE_FIND_ROOT_PATH ${TROVARADICI_TARGET_ROOT} ${compiler_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# gmp.h is in the target's own include folder; libmpfr.so needs libgmp.so.10.
set(CMAKE_CXX_FLAGS_INIT "-isystem ${TROVARADICI_TARGET_ROOT}/usr/include/${TROVARADICI_CROSS_TRIPLET}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${target_libraries}")

# The host's pkg-config reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} ${target_libraries}/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${TROVARADICI_TARGET_ROOT})

set(CMAKE_CROSSCOMPILING_EMULATOR
    ${TROVARADICI_CROSS_QEMU} -L ${compiler_root} -E LD_LIBRARY_PATH=${target_libraries})
