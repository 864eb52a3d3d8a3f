#pragma once

// How many random cases the tests draw, and from which seed, read from the
// environment, so that a short run and an on-demand long one are the same
// binary.

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trovaradici {

// `text` as a whole number. Anything else (a sign, a fraction, a word, a
// number past 64 bits) stops the run, naming `what`, rather than run it on
// other cases than were asked for.
inline std::uint64_t WholeNumber(std::string_view text, std::string_view what) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(std::string(what) +
                                    " is not a whole number: " + std::string(text));
    return value;
}

// The number in the first of `names` that is set, else `otherwise`. Set but
// empty, or 0 for a count (a count of no cases runs nothing; a seed, a name
// ending in _SEED, may be 0), stops the run too: the same refusals as
// tools/counts.sh and tests/web/counts.js.
inline std::uint64_t NumberFromEnvironment(std::initializer_list<const char *> names,
                                           std::uint64_t otherwise) {
    for (const char *name : names) {
        const char *text = std::getenv(name);
        if (text == nullptr)
            continue;
        const std::uint64_t value = WholeNumber(text, name);
        if (value == 0 && !std::string_view(name).ends_with("_SEED"))
            throw std::invalid_argument(std::string(name) + " is below 1: " + text);
        return value;
    }
    return otherwise;
}

// The random arguments and operands of the arithmetic's tests (the exponential,
// the integer backend's operations, the 128-bit integers), a million by default.
inline std::uint64_t ArithmeticCases() {
    return NumberFromEnvironment({"TROVARADICI_ARITHMETIC_CASES"}, 1000000);
}

// The random texts and values of the decimal conversions' tests, a million
// unless set (fewer under memcheck, and by default under emulation).
#ifndef TROVARADICI_DECIMAL_DEFAULT_CASES
#define TROVARADICI_DECIMAL_DEFAULT_CASES 1000000
#endif
inline std::uint64_t DecimalCases() {
    return NumberFromEnvironment({"TROVARADICI_DECIMAL_CASES"}, TROVARADICI_DECIMAL_DEFAULT_CASES);
}

} // namespace trovaradici
