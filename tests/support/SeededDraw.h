#pragma once

// Random draws reproducible from a seed, for the suites and the corpus that
// draw their cases: the same seed gives the same draws on every run. The
// format's values are drawn by FormatDraw (RandomFormat.h) on top of these.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace trovaradici {

// How Between spreads the generator's output over a range.
enum class Spread {
    // The standard library's uniform distribution: unbiased, its algorithm the
    // library's (the same for every integer type in libstdc++).
    Uniform,
    // The raw output modulo the range's size: biased by at most the range's
    // size over 2^64, but mt19937_64's output is fixed by the standard, so a
    // seed gives the same draws with any compiler and library.
    Remainder,
};

class SeededDraw {
public:
    explicit SeededDraw(std::uint64_t seed, Spread spread = Spread::Uniform)
        : random_(seed), spread_(spread) {}

    std::uint64_t Bits() { return random_(); }
    // In [low, high].
    template <std::integral Int> Int Between(Int low, Int high) {
        if (spread_ == Spread::Remainder)
            return static_cast<Int>(
                low + static_cast<Int>(random_() % static_cast<std::uint64_t>(high - low + 1)));
        return std::uniform_int_distribution<Int>(low, high)(random_);
    }
    bool OneIn(int n) { return Between(1, n) == 1; }
    // In [low, high), by the standard library's distribution.
    double Real(double low, double high) {
        return std::uniform_real_distribution(low, high)(random_);
    }
    bool Percent(int p) { return Between(1, 100) <= p; }
    template <class T, std::size_t N> const T &Pick(const std::array<T, N> &items) {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(N) - 1))];
    }

    // `count` decimal digits, the first not 0 unless `leadingZeros`.
    std::string Digits(std::size_t count, bool leadingZeros = false) {
        std::string digits;
        for (std::size_t i = 0; i < count; ++i)
            digits += static_cast<char>('0' + Between(i == 0 && !leadingZeros ? 1 : 0, 9));
        return digits;
    }

private:
    std::mt19937_64 random_;
    Spread spread_;
};

} // namespace trovaradici
