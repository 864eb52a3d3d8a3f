# 32-bit MIPS, little-endian (Debian mipsel; long double is IEEE binary64), under qemu-mipsel.
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(TROVARADICI_CROSS_TRIPLET mipsel-linux-gnu)
set(TROVARADICI_CROSS_MULTIARCH mipsel-linux-gnu)
set(TROVARADICI_CROSS_QEMU qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
