// Writes COUNT seeded random cases for corpus_run: both families, both
// separators, decimal texts of up to 30 digits with exponents up to +-4960,
// boxes left empty for their defaults, and texts that must fail. The draws use
// only mt19937_64's raw output, which the standard fixes, so a seed names the
// same cases with any compiler; a case never depends on the count.
//   corpus_generate SEED COUNT
#include "CaseCounts.h"
#include "CorpusText.h"
#include "SeededDraw.h"

#include <array>
#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace std::string_view_literals;

namespace {

class Draw : public trovaradici::SeededDraw {
public:
    explicit Draw(std::uint64_t seed) : SeededDraw(seed, trovaradici::Spread::Remainder) {}

    // A text the grammar accepts. Small ones keep the solves in a range where
    // they converge; wide ones reach the whole format, overflow included.
    std::string Number(const std::string &separator, bool wide) {
        std::string text(Percent(wide ? 10 : 3) ? static_cast<std::size_t>(Between(1, 3)) : 0, ' ');
        const int sign = Between(0, 9);
        text += sign < 4 ? "-" : sign == 4 ? "+" : "";
        const int count = wide ? Between(0, 30) : Between(1, 4);
        std::string digits = Digits(count, wide && Percent(20));
        const int point = count == 0 ? 0 : Between(0, count);
        if (count == 0 || (Percent(wide ? 70 : 50) && point < count))
            digits.insert(static_cast<std::size_t>(point), separator);
        text += digits;
        if (wide && Percent(70)) {
            text += Percent(50) ? "E" : "e";
            const int exponentSign = Between(0, 2);
            text += exponentSign == 0 ? "-" : exponentSign == 1 ? "+" : "";
            if (!Percent(5)) { // the exponent's digits may be missing
                const int exponent = Percent(50) ? Between(0, 4960) : Between(0, 40);
                text += (Percent(10) ? "00" : "") + std::to_string(exponent);
            }
        } else if (!wide && Percent(15)) {
            text += 'e';
            text += std::to_string(Between(-3, 3));
        }
        if (Percent(5))
            text += std::string(static_cast<std::size_t>(Between(1, 2)), ' ');
        return text;
    }

    // A text the grammar refuses, or one too large for the format. (One draw
    // a statement: the order of a call's operands is the compiler's.)
    std::string Refused(const std::string &separator) {
        const std::string other = separator == "." ? "," : ".";
        switch (Between(0, 7)) {
        case 0: { // the other separator
            const std::string whole = Digits(Between(1, 5), false);
            return whole + other + Digits(Between(1, 5), true);
        }
        case 1: { // a stray character inside
            std::string text = Number(separator, true);
            const auto at = static_cast<std::size_t>(Between(0, static_cast<int>(text.size())));
            static constexpr std::array<const char *, 8> stray = {
                "x", "\t", "$", "--", "+-", "\xEF\xBC\x91", "_", "d"}; // fullwidth 1
            return text.insert(at, Pick(stray));
        }
        case 2: { // larger than the largest value
            const std::string digits = Digits(Between(1, 20), false);
            return digits + "E" + std::to_string(Between(4933, 4999));
        }
        case 3: { // an exponent beyond the grammar's range
            const std::string sign = Percent(50) ? "-" : "";
            return "1e" + sign + std::to_string(Between(5000, 99999));
        }
        case 4: { // blanks, words, a NUL inside
            static constexpr std::array<std::string_view, 10> words = {
                " ", "   ", "inf", "nan", "-", "+", "e5", "0x1p3", "1 2", "1\0005"sv};
            return std::string(Pick(words));
        }
        case 5: // two separators
            return Digits(Between(1, 4), false) + separator + "25" + separator + "5";
        case 6: // the Arabic separator
            return "1\u066B5";
        default: // the exponent before the digits
            return std::string(1, 'E').append(Digits(Between(1, 3), false));
        }
    }

    std::string Real(const std::string &separator, int refusedPercent) {
        if (Percent(refusedPercent))
            return Refused(separator);
        return Number(separator, Percent(35));
    }

    std::string Choice() {
        const int kind = Between(1, 100);
        if (kind <= 45)
            return "1";
        if (kind <= 88)
            return "2";
        if (kind <= 92)
            return "";
        static constexpr std::array<const char *, 12> others = {
            "0",         "3",          "-1",  "$2", " 2", "02",
            "$FFFFFFFF", "2147483647", "2.0", "x",  "2 ", "2147483648"};
        return Pick(others);
    }

    std::string Leftover() {
        static constexpr std::array<const char *, 6> texts = {
            "", "", "old", "7", "Zero non trovato", "1,5"};
        return Pick(texts);
    }

    std::array<std::string, 13> Boxes(const std::string &separator) {
        std::array<std::string, 13> box;
        box[0] = Percent(10) ? "" : Real(separator, 3);
        box[1] = Leftover();
        box[2] = Leftover();
        box[3] = Choice();
        const bool family2 = box[3] == "2" || box[3] == " 2" || box[3] == "02" || box[3] == "$2";
        // c(5) .. c(0): a polynomial of low degree mostly, so that it often has a zero.
        const int degree = Between(1, 5);
        for (int i = 0; i < 6; ++i) {
            const int power = 5 - i;
            std::string &text = box[static_cast<std::size_t>(4 + i)];
            if (!family2)
                text = Percent(30) ? Real(separator, 10) : "";
            else if (power > degree)
                text = Percent(90) ? "" : Real(separator, 2);
            else
                text = Percent(10) ? "" : Real(separator, 2);
        }
        for (std::size_t i = 10; i < 13; ++i)
            box[i] = family2 ? (Percent(40) ? Real(separator, 10) : "")
                             : (Percent(12) ? "" : Real(separator, 2));
        return box;
    }
};

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: corpus_generate SEED COUNT\n";
        return 2;
    }
    std::uint64_t seed = 0, count = 0;
    try {
        seed = trovaradici::WholeNumber(argv[1], "SEED");
        count = trovaradici::WholeNumber(argv[2], "COUNT");
    } catch (const std::invalid_argument &error) {
        std::cerr << "corpus_generate: " << error.what() << '\n';
        return 2;
    }
    std::cout << "# corpus_generate " << seed << ' ' << count
              << ": separator, then Edit1 .. Edit13\n";
    for (std::uint64_t n = 0; n < count; ++n) {
        // Each case from its own stream: a shorter run is a prefix of a longer one.
        Draw draw(seed * 1000003 + n);
        const std::string separator = draw.Percent(50) ? "." : ",";
        std::cout << separator;
        for (const std::string &text : draw.Boxes(separator))
            std::cout << '\t' << corpus::Escape(text);
        std::cout << '\n';
    }
    return std::cout ? 0 : 2;
}
