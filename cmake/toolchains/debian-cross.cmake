# Shared part of the cross toolchains: Debian's cross compiler for
# TROVARADICI_CROSS_TRIPLET with its own C and C++ libraries, the target's other
# libraries (MPFR, GMP, GoogleTest, and Qt with everything it needs for the
# window) unpacked from Debian's packages into TROVARADICI_TARGET_ROOT, and
# programs run under qemu-user. TROVARADICI_CROSS_MULTIARCH is the target's
# Debian multiarch folder name, which for i386 is not the compiler's triplet.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TROVARADICI_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TROVARADICI_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TROVARADICI_CROSS_MULTIARCH})

set(TROVARADICI_TARGET_ROOT "${CMAKE_BINARY_DIR}/sysroot" CACHE PATH
    "Folder holding the target's libraries, unpacked from Debian packages")
# try_compile projects read this file again: hand them the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TROVARADICI_TARGET_ROOT)
set(compiler_root /usr/${TROVARADICI_CROSS_TRIPLET})
set(target_libraries ${TROVARADICI_TARGET_ROOT}/usr/lib/${TROVARADICI_CROSS_MULTIARCH})
set(target_base_libraries ${TROVARADICI_TARGET_ROOT}/lib/${TROVARADICI_CROSS_MULTIARCH})

set(CMAKE_FIND_ROOT_PATH ${TROVARADICI_TARGET_ROOT} ${compiler_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# gmp.h is in the target's own include folder; the target's libraries need
# others of the sysroot (libmpfr.so needs libgmp.so.10, Qt a long list).
set(CMAKE_C_FLAGS_INIT "-isystem ${TROVARADICI_TARGET_ROOT}/usr/include/${TROVARADICI_CROSS_MULTIARCH}")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT} ${TROVARADICI_CROSS_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,-rpath-link,${target_libraries} -Wl,-rpath-link,${target_base_libraries}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")

# The host's pkg-config reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} ${target_libraries}/pkgconfig:${TROVARADICI_TARGET_ROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${TROVARADICI_TARGET_ROOT})

# Qt's tools (moc, uic) are the host's; its libraries and plugins the target's.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)

# The target's own loader and C library from the sysroot (they must be the same
# build: the cross compiler's C library beside the sysroot's would mix two);
# qemu-user also looks for every absolute path in the sysroot first. Qt looks
# for its plugins where the sysroot has them.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${TROVARADICI_CROSS_QEMU} -L ${TROVARADICI_TARGET_ROOT}
    -E LD_LIBRARY_PATH=${target_libraries}:${target_base_libraries}
    -E QT_PLUGIN_PATH=${target_libraries}/qt6/plugins)
