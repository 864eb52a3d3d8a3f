#pragma once

// TROVARADICI_ALWAYS_INLINE marks the integer backend's operations, which must
// be inlined into the formulas and the solver's loop. GCC's flattening of the
// iteration (Solver.h) inlines them; clang 14, Emscripten's compiler, leaves
// them calls, and in WebAssembly each call passes its values through linear
// memory.
#if defined(__clang__)
#define TROVARADICI_ALWAYS_INLINE [[gnu::always_inline]]
#else
#define TROVARADICI_ALWAYS_INLINE
#endif
