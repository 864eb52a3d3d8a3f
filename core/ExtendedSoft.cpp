#include "ExtendedSoft.h"

namespace trovaradici {

ExtendedBits ExtendedSoft::MultiplyOutsideNormal(ExtendedBits a, ExtendedBits b) {
    const UnpackedBits x = a.Unpack(), y = b.Unpack();
    return MultiplySignificands(x.sign ^ y.sign, x.biased, x.significand, y.biased, y.significand);
}

ExtendedBits ExtendedSoft::DivideUnnormal(ExtendedBits a, ExtendedBits b) {
    if (b.significand == 0)
        RaiseFault(a.significand == 0 ? Fault::InvalidOperation : Fault::DivisionByZero);
    if (a.significand == 0)
        return ExtendedBits::Compose(a.Sign() ^ b.Sign(), 0, 0);
    const UnpackedBits x = a.Unpack(), y = b.Unpack();
    return DivideSignificands(x.sign ^ y.sign, x.biased, x.significand, y.biased, y.significand);
}

} // namespace trovaradici
