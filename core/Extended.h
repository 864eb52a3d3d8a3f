#pragma once

// The one real type of the solver: the x87 80-bit extended format, chosen when
// configuring from two backends that give the same bits and the same faults.
// The integer backend is built everywhere, the native one where long double is
// the x87 format (so that they can be compared); the native one is the default
// there, the integer one elsewhere. The tests hold both to MPFR.

#include "ExtendedSoft.h"
#if TROVARADICI_HAVE_X87
#include "ExtendedX87.h"
#endif

namespace trovaradici {

#if TROVARADICI_EXTENDED_SOFT
using Extended = ExtendedSoft;
#else
using Extended = ExtendedX87;
#endif

} // namespace trovaradici
