# POWER, little-endian (Debian ppc64el; long double is IBM double-double), under qemu-ppc64le.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(TROVARADICI_CROSS_TRIPLET powerpc64le-linux-gnu)
set(TROVARADICI_CROSS_MULTIARCH powerpc64le-linux-gnu)
set(TROVARADICI_CROSS_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
