# IBM Z (Debian s390x; big-endian, long double is IEEE binary128), under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TROVARADICI_CROSS_TRIPLET s390x-linux-gnu)
set(TROVARADICI_CROSS_MULTIARCH s390x-linux-gnu)
set(TROVARADICI_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
