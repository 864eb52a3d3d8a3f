# 32-bit x86 (Debian i386; long double is the x87 format, double evaluated in it too), under qemu-i386.
# Debian's compiler is named for i686, its multiarch folders for i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TROVARADICI_CROSS_TRIPLET i686-linux-gnu)
set(TROVARADICI_CROSS_MULTIARCH i386-linux-gnu)
set(TROVARADICI_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
