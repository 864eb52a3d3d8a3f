#pragma once

#include "Error.h"
#include "ExtendedFormat.h"
#include "FormatFields.h"

namespace trovaradici {

// The tests' reference backend (the program has none of it): the x87 format
// held as its fields and computed with MPFR at 64 bits in the format's
// exponent range, subnormals emulated, so that every result has the bits the
// x87 gives, on any machine. A NaN, MPFR's divide-by-zero flag or its
// overflow flag go to one cold function that throws the fault with its exact
// message; underflow is silent.
class ExtendedMpfr : public FormatFields<ExtendedMpfr> {
public:
    using FormatFields::FormatFields;
    constexpr ExtendedMpfr() = default;
    // Not inherited: GCC 12 cannot evaluate an inherited consteval constructor.
    consteval explicit ExtendedMpfr(long double literal) : FormatFields(literal) {}

    friend ExtendedMpfr operator+(ExtendedMpfr a, ExtendedMpfr b) { return Add(a, b); }
    friend ExtendedMpfr operator-(ExtendedMpfr a, ExtendedMpfr b) { return Subtract(a, b); }
    friend ExtendedMpfr operator*(ExtendedMpfr a, ExtendedMpfr b) { return Multiply(a, b); }
    friend ExtendedMpfr operator/(ExtendedMpfr a, ExtendedMpfr b) { return Divide(a, b); }

    // Correctly rounded; faults with overflow once a*log2(e), rounded to the
    // format, reaches 16383.5, exactly as the x87 backend.
    friend ExtendedMpfr Exp(ExtendedMpfr a);

private:
    static ExtendedMpfr Add(ExtendedMpfr a, ExtendedMpfr b);
    static ExtendedMpfr Subtract(ExtendedMpfr a, ExtendedMpfr b);
    static ExtendedMpfr Multiply(ExtendedMpfr a, ExtendedMpfr b);
    static ExtendedMpfr Divide(ExtendedMpfr a, ExtendedMpfr b);
};

} // namespace trovaradici
