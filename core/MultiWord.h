#pragma once

// Unsigned integers of many words, least significant word first: the
// schoolbook operations that the decimal conversions' big integers and wide
// products and the slow exponential's fixed-point numbers are built from,
// written once. Words of 32 bits, with 64-bit products, or of 64 bits, with
// UInt128's products: the same bits on every machine. Division by a word
// takes 32-bit words: every divisor the core uses is below 2^32, and the
// 64-bit division under it is the compiler's own everywhere.
//
// Operations work in place on spans and do not allocate: a result that may
// grow is given the room by its caller.

#include "Int128.h"

#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

namespace trovaradici {

// The two-word steps everything else is made of.
template <class Word> struct DoubleWord;

template <> struct DoubleWord<std::uint32_t> {
    using Word = std::uint32_t;
    struct Pair {
        Word high, low;
    };
    // a b + c + d: at most (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1, two words.
    static constexpr Pair MultiplyAdd(Word a, Word b, Word c, Word d) {
        const std::uint64_t t = std::uint64_t{a} * b + c + d;
        return {static_cast<Word>(t >> 32), static_cast<Word>(t)};
    }
    // (high 2^32 + low) / d, high < d, and its remainder.
    static constexpr Pair Divide(Word high, Word low, Word d) {
        const std::uint64_t n = std::uint64_t{high} << 32 | low;
        return {static_cast<Word>(n / d), static_cast<Word>(n % d)};
    }
};

template <> struct DoubleWord<std::uint64_t> {
    using Word = std::uint64_t;
    struct Pair {
        Word high, low;
    };
    static constexpr Pair MultiplyAdd(Word a, Word b, Word c, Word d) {
        const UInt128 t = UInt128::Multiply(a, b) + UInt128(c) + UInt128(d);
        return {t.High(), t.Low()};
    }
};

template <class Word> struct MultiWord {
    using Span = std::span<Word>;
    using View = std::span<const Word>;
    static constexpr int Bits = std::numeric_limits<Word>::digits;

    // x += y (y no longer than x); the carry out of x's top word.
    static constexpr Word Add(Span x, View y) {
        Word carry = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const Word term = i < y.size() ? y[i] : 0;
            if (i >= y.size() && carry == 0)
                break;
            const Word sum = x[i] + term;
            const Word out = Word{sum < term} + Word{sum + carry < sum};
            x[i] = sum + carry;
            carry = out;
        }
        return carry;
    }

    // x -= y (y no longer than x); the borrow out of x's top word.
    static constexpr Word Subtract(Span x, View y) {
        Word borrow = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const Word term = i < y.size() ? y[i] : 0;
            if (i >= y.size() && borrow == 0)
                break;
            const Word difference = x[i] - term;
            const Word out = Word{x[i] < term} + Word{difference < borrow};
            x[i] = difference - borrow;
            borrow = out;
        }
        return borrow;
    }

    // x *= k; the word carried out of the top.
    static constexpr Word MultiplyByWord(Span x, Word k) {
        Word carry = 0;
        for (Word &word : x) {
            const auto p = DoubleWord<Word>::MultiplyAdd(word, k, carry, 0);
            word = p.low;
            carry = p.high;
        }
        return carry;
    }

    // x = floor(x / d), d nonzero; the remainder.
    static constexpr Word DivideByWord(Span x, Word d) {
        Word remainder = 0;
        for (std::size_t i = x.size(); i-- > 0;) {
            const auto q = DoubleWord<Word>::Divide(remainder, x[i], d);
            x[i] = q.high;
            remainder = q.low;
        }
        return remainder;
    }

    // product = x y, in x.size() + y.size() words apart from both.
    static constexpr void Multiply(Span product, View x, View y) {
        for (Word &word : product)
            word = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x[i] == 0)
                continue;
            Word carry = 0;
            for (std::size_t j = 0; j < y.size(); ++j) {
                const auto p = DoubleWord<Word>::MultiplyAdd(x[i], y[j], product[i + j], carry);
                product[i + j] = p.low;
                carry = p.high;
            }
            product[i + y.size()] = carry;
        }
    }

    // x = floor(x 2^-bits).
    static constexpr void ShiftRight(Span x, std::size_t bits) {
        const std::size_t whole = bits / Bits;
        const int rest = static_cast<int>(bits % Bits);
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = Chunk(x, static_cast<std::ptrdiff_t>(i + whole), rest);
    }

    // x = x 2^bits modulo 2^(Bits x.size()).
    static constexpr void ShiftLeft(Span x, std::size_t bits) {
        const std::size_t whole = bits / Bits;
        const int rest = static_cast<int>(bits % Bits);
        for (std::size_t i = x.size(); i-- > 0;) {
            const Word high = i >= whole ? x[i - whole] : 0;
            const Word low = i >= whole + 1 ? x[i - whole - 1] : 0;
            x[i] = rest == 0 ? high : static_cast<Word>(high << rest | low >> (Bits - rest));
        }
    }

    // The 128 bits of x from `position` up (position may be negative: zeros
    // come in below, and above x's top).
    static constexpr UInt128 BitsFrom(View x, std::ptrdiff_t position) {
        constexpr auto B = static_cast<std::ptrdiff_t>(Bits);
        const std::ptrdiff_t index = position >= 0 ? position / B : -((-position + B - 1) / B);
        const int shift = static_cast<int>(position - index * B); // 0 to Bits - 1
        UInt128 bits;
        for (int k = 0; k < 128; k += Bits)
            bits = bits | UInt128(Chunk(x, index + k / Bits, shift)) << k;
        return bits;
    }

    // Whether any bit of x below `position` is set.
    static constexpr bool AnyBitBelow(View x, std::size_t position) {
        const std::size_t whole = position / Bits;
        for (std::size_t i = 0; i < whole && i < x.size(); ++i)
            if (x[i] != 0)
                return true;
        const int rest = static_cast<int>(position % Bits);
        return whole < x.size() && rest != 0 && static_cast<Word>(x[whole] << (Bits - rest)) != 0;
    }

    // The number of significant bits; 0 for zero.
    static constexpr std::size_t BitLength(View x) {
        for (std::size_t i = x.size(); i-- > 0;)
            if (x[i] != 0)
                return i * Bits + static_cast<std::size_t>(std::bit_width(x[i]));
        return 0;
    }

    // As numbers, whatever their lengths.
    static constexpr std::strong_ordering Compare(View x, View y) {
        for (std::size_t i = x.size() > y.size() ? x.size() : y.size(); i-- > 0;) {
            const Word a = i < x.size() ? x[i] : 0, b = i < y.size() ? y[i] : 0;
            if (a != b)
                return a <=> b;
        }
        return std::strong_ordering::equal;
    }

private:
    // The Bits bits from bit `shift` of word `index` up (zeros outside x).
    static constexpr Word Chunk(View x, std::ptrdiff_t index, int shift) {
        const auto at = [&](std::ptrdiff_t i) -> Word {
            return i >= 0 && static_cast<std::size_t>(i) < x.size() ? x[static_cast<std::size_t>(i)]
                                                                    : 0;
        };
        if (shift == 0)
            return at(index);
        return static_cast<Word>(at(index) >> shift | at(index + 1) << (Bits - shift));
    }
};

// A 128-bit value as two 64-bit words, least significant first.
constexpr std::array<std::uint64_t, 2> WordsOf(UInt128 v) {
    return {v.Low(), v.High()};
}

} // namespace trovaradici
