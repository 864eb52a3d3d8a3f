#pragma once

// The format's values drawn from a seed, for the suites that test the
// arithmetic and the conversions on random operands: each suite names the mix
// of significands its cases need and chooses the exponents itself.

#include "ExtendedFormat.h"
#include "SeededDraw.h"

#include <algorithm>
#include <cstdint>

namespace trovaradici {

// The significands a value is drawn with, besides random ones.
enum class Significands {
    // Short ones (few decimal digits, exact decimals), all ones or bare;
    // subnormals shifted down 1 to 63 places.
    Decimal,
    // Odd ones of every length (exact results, ties), all ones or the bare
    // integer bit; subnormals shifted down 1 to 64 places (64: zero).
    Arithmetic,
    // Runs of ones and zeros of random lengths (where carries and sticky
    // bits hide), all ones or none; an eighth of the subnormals zero, the
    // others shifted down 1 to 63 places.
    Runs,
};

class FormatDraw : public SeededDraw {
public:
    using SeededDraw::SeededDraw;

    // A finite value with the given biased exponent (0: a subnormal or zero)
    // and a significand of the mix, its sign drawn.
    ExtendedBits WithExponent(int biased, Significands mix) {
        std::uint64_t significand = Significand(mix);
        if (biased != 0) {
            significand |= IntegerBit;
        } else if (mix == Significands::Runs && OneIn(8)) {
            significand = 0;
        } else {
            const int shift = Between(1, mix == Significands::Arithmetic ? 64 : 63);
            significand = shift == 64 ? 0 : significand >> shift;
        }
        return Signed(biased, significand);
    }

    // The fields with a drawn sign.
    ExtendedBits Signed(int biased, std::uint64_t significand) {
        return ExtendedBits::Compose(SignField(OneIn(2)), biased, significand);
    }

    // A value near `x`: the same exponent, the significand moved up to 3 units.
    ExtendedBits Near(ExtendedBits x) {
        x.significand += static_cast<std::uint64_t>(Between(-3, 3));
        if (x.Biased() != 0)
            x.significand |= IntegerBit;
        else
            x.significand &= ~IntegerBit;
        return x;
    }

    // `length` significant bits at the top, the first and last of them set.
    std::uint64_t OddSignificand(int length) {
        const std::uint64_t low =
            length == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
        return ((Bits() | 1 | std::uint64_t{1} << (length - 1)) & low) << (64 - length);
    }

private:
    std::uint64_t Significand(Significands mix) {
        constexpr std::uint64_t Ones = ~std::uint64_t{0};
        switch (mix) {
        case Significands::Decimal: {
            std::uint64_t significand = Bits();
            switch (Between(0, 3)) {
            case 0:
                return significand & Ones << Between(0, 63);
            case 1:
                return OneIn(2) ? Ones : 0;
            default:
                return significand;
            }
        }
        case Significands::Arithmetic:
            switch (Between(0, 5)) {
            case 0:
                return OddSignificand(Between(1, 64));
            case 1:
                return OneIn(2) ? Ones : IntegerBit;
            default:
                return IntegerBit | Bits();
            }
        case Significands::Runs:
            switch (Between(0, 4)) {
            case 0:
            case 1:
                return Runs();
            case 2:
                return OneIn(2) ? 0 : Ones;
            default:
                return Bits();
            }
        }
        return 0;
    }

    std::uint64_t Runs() {
        std::uint64_t m = 0;
        bool ones = OneIn(2);
        for (int top = 64; top > 0; ones = !ones) {
            const int length = std::min(top, OneIn(3) ? Between(1, 3) : Between(1, 64));
            top -= length;
            if (ones)
                m |= (~std::uint64_t{0} >> (64 - length)) << top;
        }
        return m;
    }
};

} // namespace trovaradici
