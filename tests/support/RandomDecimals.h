#pragma once

// Random decimals and values for the conversions' tests, reproducible from a
// seed: digit strings of every length (past the conversion's cut-off too),
// exponents near 1, near the largest value, among the subnormals and anywhere;
// exact halfway points between two values and numbers one digit off them.

#include "ExtendedDecimal.h"
#include "ExtendedFormat.h"
#include "MpfrDecimal.h"
#include "RandomFormat.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace trovaradici {

class DecimalDraw : public FormatDraw {
public:
    using FormatDraw::FormatDraw;

    // A number with random digits.
    DecimalNumber Random() {
        DecimalNumber number;
        number.negative = OneIn(2);
        const std::int64_t length = OneIn(2000)  ? Between(11990, 12100) // past the cut-off
                                    : OneIn(200) ? Between(100, 3000)
                                    : OneIn(10)  ? Between(26, 80)
                                                 : Between(1, 25);
        number.digits = Digits(static_cast<std::size_t>(length));
        switch (Between(0, 3)) {
        case 0:
            number.exponent = Between(-30, 30);
            break;
        case 1:
            number.exponent = Between(4925, 4934); // around the largest value
            break;
        case 2:
            number.exponent = Between(-4955, -4940); // the subnormals and below
            break;
        default:
            number.exponent = Between(-4960, 4940);
            break;
        }
        return number;
    }

    // A value from every region; `longDigits` lets in those whose halfway
    // points have thousands of digits (far from 1, subnormals).
    ExtendedBits Value(bool longDigits = true) {
        if (!longDigits || OneIn(2))
            return WithExponent(ExponentBias + Between(-200, 200));
        switch (Between(0, 3)) {
        case 0:
            return WithExponent(OneIn(2) ? 0 : Between(1, 40));
        case 1:
            return WithExponent(Between(LargestBiased - 40, LargestBiased));
        default:
            return WithExponent(Between(0, LargestBiased));
        }
    }
    ExtendedBits WithExponent(int biased) {
        return FormatDraw::WithExponent(biased, Significands::Decimal);
    }

    // An exact halfway point between two neighbours of the format, or a number
    // just off one, or a value of the format itself written out exactly.
    DecimalNumber NearHalfway() {
        // Mostly short halfway points; long ones (subnormals: 11,500 digits) rarely.
        const ExtendedBits x = Value(OneIn(1000));
        DecimalNumber number = Halfway(x);
        switch (Between(0, 6)) {
        case 0:
        case 1: // exactly halfway: ties to even
            break;
        case 2: // one unit of the last digit below, then perhaps nines
            --number.digits.back();
            number.digits.append(static_cast<std::size_t>(Between(0, 30)), '9');
            break;
        case 3: // one unit of the last digit above, or a 1 after it
            if (number.digits.back() < '9')
                ++number.digits.back();
            else
                number.digits += '1';
            break;
        case 4: { // a nonzero digit far beyond, perhaps past the cut-off
            const auto past = static_cast<std::size_t>(
                static_cast<std::int64_t>(decimal::MaxSignificantDigits) + Between(1, 500));
            const std::size_t zeros = OneIn(20) && past > number.digits.size()
                                          ? past - number.digits.size()
                                          : static_cast<std::size_t>(Between(1, 600));
            number.digits.append(zeros, '0');
            number.digits += static_cast<char>('0' + Between(1, 9));
            break;
        }
        case 5: // zeros that change nothing
            number.digits.append(static_cast<std::size_t>(Between(1, 40)), '0');
            break;
        default: { // the value itself
            const ExactInteger significand(x.significand);
            number = x.significand == 0 ? DecimalNumber{}
                                        : ExactDecimal(false, significand.get(), LastPlace(x));
            number.negative = x.Negative();
            break;
        }
        }
        return number;
    }

    // The number as a text of the program's grammar, in one of its many
    // forms: blanks, signs, the point anywhere (zeros added as needed), an
    // exponent part below 500 or none.
    std::string Text(const DecimalNumber &number, char point) {
        std::int64_t exponentPart = 0;
        if (OneIn(3))
            exponentPart = Between(-499, 499);
        else if (OneIn(2))
            exponentPart = std::clamp<std::int64_t>(number.exponent - Between(-40, 40), -499, 499);
        const std::int64_t integerDigits = number.exponent - exponentPart;
        const auto length = static_cast<std::int64_t>(number.digits.size());
        std::string text(static_cast<std::size_t>(OneIn(4) ? Between(1, 3) : 0), ' ');
        text += number.negative ? "-" : OneIn(4) ? "+" : "";
        if (number.digits.empty()) {
            text += OneIn(2) ? "0" : std::string(1, point);
        } else if (integerDigits <= 0) {
            text += OneIn(2) ? "0" : "";
            text += point;
            text.append(static_cast<std::size_t>(-integerDigits), '0');
            text += number.digits;
        } else if (integerDigits >= length) {
            text += number.digits;
            text.append(static_cast<std::size_t>(integerDigits - length), '0');
            if (OneIn(2))
                text += point;
        } else {
            text += number.digits.substr(0, static_cast<std::size_t>(integerDigits));
            text += point;
            text += number.digits.substr(static_cast<std::size_t>(integerDigits));
        }
        if (exponentPart != 0 || OneIn(4)) {
            text += OneIn(2) ? 'e' : 'E';
            text += exponentPart < 0 ? "-" : OneIn(3) ? "+" : "";
            text.append(static_cast<std::size_t>(Between(0, 2)), '0'); // leading zeros are free
            text += std::to_string(exponentPart < 0 ? -exponentPart : exponentPart);
        }
        text.append(static_cast<std::size_t>(OneIn(4) ? Between(1, 3) : 0), ' ');
        return text;
    }
};

} // namespace trovaradici
