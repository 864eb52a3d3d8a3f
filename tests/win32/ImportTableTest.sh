#!/bin/sh
# The Windows program imports nothing but DLLs that every Windows ships: the
# C and C++ run-times and the threads library are linked in, so the program
# runs from any folder without a DLL beside it.
#   ImportTableTest.sh OBJDUMP PROGRAM
set -eu
objdump=$1 program=$2
# Windows' own: the kernel, the window manager, GDI, the system C library,
# and for the boxes' names to screen readers the accessibility interface with
# the COM and automation libraries it answers through.
system="kernel32.dll user32.dll gdi32.dll msvcrt.dll oleacc.dll ole32.dll oleaut32.dll"

imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$imports" ] || { echo "FAIL: no import table read from $program" >&2; exit 1; }
status=0
for dll in $imports; do
    case " $system " in
    *" $dll "*) ;;
    *) echo "FAIL: $program imports $dll, outside the system DLLs it may use ($system)" >&2
       status=1 ;;
    esac
done
[ "$status" -ne 0 ] || echo "imports only $(echo $imports)"
exit "$status"
