# 64-bit MIPS, little-endian (Debian mips64el; long double is IEEE binary128), under qemu-mips64el.
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(TROVARADICI_CROSS_TRIPLET mips64el-linux-gnuabi64)
set(TROVARADICI_CROSS_MULTIARCH mips64el-linux-gnuabi64)
set(TROVARADICI_CROSS_QEMU qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
