#!/bin/sh
# DynamicDependencies.sh PROGRAM [qt]: fails when the ELF program needs a shared
# library beyond the C and C++ run-time (and, with "qt", Qt's own libraries).
# The arithmetic, the exponential and the decimal conversions are the
# program's own: MPFR or GMP here means a test-only library leaked in.
set -eu
program=$1 toolkit=${2:-}
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ -n "$needed" ] || {
    echo "$program: readelf lists no needed library; is it a dynamic ELF program?" >&2
    exit 1
}
status=0
for library in $needed; do
    case $library in
    libc.so.* | libm.so.* | libpthread.so.* | libdl.so.* | librt.so.* | libresolv.so.* | ld-*.so* | ld64.so.*) ;;
    libstdc++.so.* | libgcc_s.so.* | libatomic.so.*) ;;
    # The sanitizers' run-time, in the builds made with them.
    libasan.so.* | libubsan.so.*) ;;
    # Qt, and the OpenGL libraries its Gui module's link interface names,
    # which a link without --as-needed keeps.
    libQt6Widgets.so.* | libQt6Gui.so.* | libQt6Core.so.* | libGLX.so.* | libOpenGL.so.*)
        [ "$toolkit" = qt ] || {
            echo "$program needs $library, but nothing of the window is in it" >&2
            status=1
        }
        ;;
    *)
        echo "$program needs $library, beyond the C and C++ run-time${toolkit:+ and Qt}" >&2
        status=1
        ;;
    esac
done
[ "$status" -ne 0 ] || echo "$program needs only:" $needed
exit "$status"
