#include "ExtendedMpfr.h"

#include "CorrectlyRoundedExp.h"
#include "FloatingPointUnit.h"
#include "MpfrFormat.h"

namespace trovaradici {

namespace {

constexpr mpfr_flags_t FaultFlags = MPFR_FLAGS_NAN | MPFR_FLAGS_DIVBY0 | MPFR_FLAGS_OVERFLOW;

// Classifies MPFR's flags for the one fault path (RaiseFault).
[[noreturn, gnu::cold, gnu::noinline]] void RaiseFaultFor(mpfr_flags_t flags) {
    mpfr_clear_flags();
    RaiseFault(flags & MPFR_FLAGS_NAN      ? Fault::InvalidOperation
               : flags & MPFR_FLAGS_DIVBY0 ? Fault::DivisionByZero
                                           : Fault::Overflow);
}

using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// One operation of the format: operands exact, the result rounded once to 64
// bits in the format's range and then to its subnormals; MPFR's flags tell
// what went wrong.
void RoundInto(FormatNumber &result, Operation operation, ExtendedBits a, ExtendedBits b) {
    UseFormatRange();
    mpfr_clear_flags();
    const FormatNumber x(a), y(b);
    result.Subnormalize(operation(result.get(), x.get(), y.get(), MPFR_RNDN));
}

ExtendedBits Rounded(Operation operation, ExtendedBits a, ExtendedBits b) {
    FormatNumber result;
    RoundInto(result, operation, a, b);
    if (const mpfr_flags_t flags = mpfr_flags_test(FaultFlags)) [[unlikely]]
        RaiseFaultFor(flags);
    return result.Bits();
}

} // namespace

ExtendedMpfr ExtendedMpfr::Add(ExtendedMpfr a, ExtendedMpfr b) {
    return FromBits(Rounded(mpfr_add, a.Bits(), b.Bits()));
}
ExtendedMpfr ExtendedMpfr::Subtract(ExtendedMpfr a, ExtendedMpfr b) {
    return FromBits(Rounded(mpfr_sub, a.Bits(), b.Bits()));
}
ExtendedMpfr ExtendedMpfr::Multiply(ExtendedMpfr a, ExtendedMpfr b) {
    return FromBits(Rounded(mpfr_mul, a.Bits(), b.Bits()));
}
ExtendedMpfr ExtendedMpfr::Divide(ExtendedMpfr a, ExtendedMpfr b) {
    return FromBits(Rounded(mpfr_div, a.Bits(), b.Bits()));
}

ExtendedMpfr Exp(ExtendedMpfr a) {
    // Tested as the x87 backend does, by comparison only: an infinite power
    // is not itself a fault, so a = -max gives 0.
    FormatNumber power;
    RoundInto(power, mpfr_mul, a.Bits(), Log2EBits);
    const FormatNumber overflowPower(ExpOverflowPowerBits);
    if (mpfr_cmp(power.get(), overflowPower.get()) >= 0) [[unlikely]]
        RaiseFaultFor(MPFR_FLAGS_OVERFLOW);
    return ExtendedMpfr::FromBits(CorrectlyRoundedExp(a.Bits()));
}

} // namespace trovaradici
