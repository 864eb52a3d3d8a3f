#pragma once

// The one real type of the solver: the x87 80-bit extended format, chosen when
// configuring from two backends that give the same bits and the same faults.
// Where long double is the x87 format, both are built (so that they can be
// compared) and the native one is the default; elsewhere only MPFR's is.

#include "ExtendedMpfr.h"
#if TROVARADICI_HAVE_X87
#include "ExtendedX87.h"
#endif

namespace trovaradici {

#if TROVARADICI_EXTENDED_MPFR
using Extended = ExtendedMpfr;
#else
using Extended = ExtendedX87;
#endif

} // namespace trovaradici
