# 32-bit ARM, hard-float ABI (Debian armhf; long double is IEEE binary64), under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv7-a)
set(TROVARADICI_CROSS_TRIPLET arm-linux-gnueabihf)
set(TROVARADICI_CROSS_MULTIARCH arm-linux-gnueabihf)
set(TROVARADICI_CROSS_QEMU qemu-arm)
# GCC notes that GCC 7.1 changed how some arguments are passed on ARM: nothing
# here links with code built before it.
set(TROVARADICI_CROSS_FLAGS -Wno-psabi)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
