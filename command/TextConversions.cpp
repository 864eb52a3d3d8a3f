#include "TextConversions.h"

#include "Error.h"
#include "ExtendedDecimal.h"

#include <cstddef>

namespace trovaradici {

namespace {

constexpr int DisplayDigits = 15;
// Fixed notation from 0.1e-3 = 1e-4 up to 0.999...e15.
constexpr int FixedMinExponent = -3;
constexpr int FixedMaxExponent = 15;
// No exponent digit is read once the exponent reaches this.
constexpr long ExponentReadLimit = 500;

// A cursor over the text, with the few steps the grammars are read with (a
// character, a word, spaces, a run of digits); the rules themselves are the
// functions below.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ == text_.size(); }
    bool Accept(char c) {
        if (AtEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    bool Accept(std::string_view word) {
        if (word.empty() || text_.substr(pos_, word.size()) != word)
            return false;
        pos_ += word.size();
        return true;
    }
    void SkipSpaces() {
        while (Accept(' ')) {
        }
    }
    // Returns the run of decimal digits at the cursor.
    std::string_view Digits() {
        const std::size_t start = pos_;
        while (!AtEnd() && IsDigit(text_[pos_]))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }
    int Peek() const { return AtEnd() ? -1 : static_cast<unsigned char>(text_[pos_]); }
    void Advance() { ++pos_; }
    static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

int HexValue(int c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

[[noreturn]] void NotAnInteger(std::string_view text) {
    throw Error("'" + std::string(text) + "' is not a valid integer value");
}

std::int32_t HexadecimalFromText(Scanner &in, std::string_view text) {
    std::uint32_t value = 0;
    int significant = 0;
    bool any = false;
    for (int digit; (digit = HexValue(in.Peek())) >= 0; in.Advance()) {
        any = true;
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant > 8)
            NotAnInteger(text);
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    if (!any || !in.AtEnd())
        NotAnInteger(text);
    return static_cast<std::int32_t>(value); // eight digits wrap into the negative range
}

} // namespace

std::int32_t IntegerFromText(std::string_view text) {
    Scanner in(text);
    in.SkipSpaces();
    if (in.Accept('$'))
        return HexadecimalFromText(in, text);
    const bool negative = in.Accept('-');
    if (!negative)
        in.Accept('+');
    const std::string_view digits = in.Digits();
    if (digits.empty() || !in.AtEnd())
        NotAnInteger(text);
    constexpr std::int64_t Limit = std::int64_t{1} << 31; // |INT32_MIN|
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > Limit)
            NotAnInteger(text);
    }
    if (!negative && magnitude == Limit)
        NotAnInteger(text);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

void ThrowNotAReal(std::string_view text) {
    throw Error("'" + std::string(text) + "' is not a valid floating point value");
}

DecimalNumber DecimalFromText(std::string_view text, DecimalSeparator separator) {
    Scanner in(text);
    in.SkipSpaces();
    DecimalNumber number;
    number.negative = in.Accept('-');
    if (!number.negative)
        in.Accept('+');
    const std::string_view integerDigits = in.Digits();
    const bool point = in.Accept(Utf8(separator));
    const std::string_view fractionDigits = point ? in.Digits() : std::string_view();
    if (integerDigits.empty() && fractionDigits.empty() && !point)
        ThrowNotAReal(text);

    long exponent = 0;
    if (in.Accept('E') || in.Accept('e')) {
        const bool negativeExponent = in.Accept('-');
        if (!negativeExponent)
            in.Accept('+');
        while (exponent < ExponentReadLimit && Scanner::IsDigit(in.Peek())) {
            exponent = exponent * 10 + (in.Peek() - '0');
            in.Advance();
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    in.SkipSpaces();
    if (!in.AtEnd())
        ThrowNotAReal(text);

    std::string all;
    all.reserve(integerDigits.size() + fractionDigits.size());
    all.append(integerDigits).append(fractionDigits);
    const std::size_t leadingZeros = std::min(all.find_first_not_of('0'), all.size());
    number.digits = all.substr(leadingZeros);
    number.exponent = static_cast<std::int64_t>(integerDigits.size()) -
                      static_cast<std::int64_t>(leadingZeros) + exponent;
    return number;
}

std::string DisplayTextOfDigits(const DecimalNumber &exact, DecimalSeparator separator) {
    if (exact.digits.empty())
        return "0";
    std::string digits = exact.digits;
    std::int64_t exponent = exact.exponent;
    if (digits.size() > DisplayDigits) {
        const bool up = digits[DisplayDigits] >= '5';
        digits.resize(DisplayDigits);
        if (up) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            } else {
                ++digits[i - 1];
            }
        }
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    std::string text = exact.negative ? "-" : "";
    const std::string point = Utf8(separator);
    const auto count = static_cast<std::int64_t>(digits.size());
    if (exponent >= FixedMinExponent && exponent <= FixedMaxExponent) {
        if (exponent <= 0) {
            text += '0';
            text += point;
            text.append(static_cast<std::size_t>(-exponent), '0');
            text += digits;
        } else if (count <= exponent) {
            text += digits;
            text.append(static_cast<std::size_t>(exponent - count), '0');
        } else {
            const auto integerPart = static_cast<std::size_t>(exponent);
            text.append(digits, 0, integerPart);
            text += point;
            text.append(digits, integerPart);
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += point;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent - 1);
    }
    return text;
}

std::string CountText(std::int32_t count) {
    return std::to_string(count);
}

std::string Utf8(DecimalSeparator separator) {
    const auto c = static_cast<std::uint32_t>(separator);
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace trovaradici
