// Found before the system's by the portable window only: no file there may
// draw on a toolkit, and MinGW would find its windows.h on its own.
#error "The portable window includes no toolkit header: windows.h belongs in window/win32"
