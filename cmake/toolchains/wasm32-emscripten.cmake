# WebAssembly (wasm32) with Debian's Emscripten, for the page and for node.
# Its system libraries come prebuilt in Debian's frozen cache, so nothing of
# them is compiled here.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Without -fwasm-exceptions em++ ignores exceptions and a failing click kills
# the module; JavaScript-based exceptions would slow every call inside a try
# (a click by 40%). WebKit's first tier mishandles an exception that unwinds
# out of an indirectly called function, so errors are caught before they
# cross one (the form's event methods, Form1.cpp).
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O3 -DNDEBUG -flto")
# The module inside the script: a .wasm beside it cannot be fetched from
# file://, and node 20 cannot fetch it with this loader either.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sSINGLE_FILE=1")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-O3 -flto")
# emcc's JavaScript optimizer, run at link time, needs Debian's acorn.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
