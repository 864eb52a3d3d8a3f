# ARM64 (Debian arm64; little-endian, long double is IEEE binary128), under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TROVARADICI_CROSS_TRIPLET aarch64-linux-gnu)
set(TROVARADICI_CROSS_MULTIARCH aarch64-linux-gnu)
set(TROVARADICI_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
