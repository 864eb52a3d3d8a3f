#pragma once

#include "CorrectlyRoundedExp.h"
#include "ExtendedFormat.h"
#include "FaultDeferral.h"
#include "FloatingPointUnit.h"

#include <bit>
#include <compare>
#include <cstdint>
#include <limits>

namespace trovaradici {

// The x87 80-bit extended format: 1 sign bit, 15-bit biased exponent, 64-bit
// significand with an explicit integer bit.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381 &&
                  std::numeric_limits<long double>::has_denorm == std::denorm_present,
              "long double must be the x87 80-bit extended format");

namespace x87 {
// Classifies a non-finite result for the one fault path (RaiseFault).
[[noreturn, gnu::cold, gnu::noinline]] void RaiseFaultFor(long double result, bool zeroDivisor);
// Raises the FPU's overflow flag, so that a deferred check finds it, and
// returns 0 (a value the flag's reader depends on, so it runs before).
[[gnu::cold, gnu::noinline]] long double RaiseOverflowFlag() noexcept;
// exp(a), correctly rounded (CorrectlyRoundedExp), without the overflow rule.
long double Exp(long double a);
} // namespace x87

// The x87 backend: the FPU's own arithmetic, every operation rounded to the
// format at once (round to nearest, ties to even).
//
// Checked (ExtendedX87): every result is tested, and one that is not finite is
// handed to the one fault path (RaiseFault), which restores the FPU's start-up
// state and throws the fault with its exact message. Values are always finite.
//
// Unchecked (ExtendedX87Unchecked): the same operations and bits without the
// tests; a fault leaves inf or NaN and the FPU's sticky flag of its kind,
// which the solver reads once an iteration (FaultDeferral) before replaying
// the iteration checked. Never seen outside the solver.
template <bool Checked> class BasicX87 {
public:
    constexpr BasicX87() = default;
    // For finite literals and exactly representable values only.
    constexpr explicit BasicX87(long double value) : value_(value) {}
    constexpr explicit BasicX87(float value) : value_(value) {}
    constexpr explicit BasicX87(std::int32_t value) : value_(value) {}

    // The raw fields of the format, for constants and tests (finite encodings
    // with the integer bit set unless the biased exponent is 0).
    static constexpr BasicX87 FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
        return BasicX87(std::bit_cast<long double>(Layout{significand, signAndExponent, {}}));
    }
    static constexpr BasicX87 FromBits(ExtendedBits bits) {
        return FromBits(bits.signAndExponent, bits.significand);
    }
    std::uint16_t SignAndExponent() const { return std::bit_cast<Layout>(value_).signAndExponent; }
    std::uint64_t Significand() const { return std::bit_cast<Layout>(value_).significand; }
    ExtendedBits Bits() const { return {SignAndExponent(), Significand()}; }

    friend BasicX87 operator+(BasicX87 a, BasicX87 b) { return Result(a.value_ + b.value_); }
    friend BasicX87 operator-(BasicX87 a, BasicX87 b) { return Result(a.value_ - b.value_); }
    friend BasicX87 operator*(BasicX87 a, BasicX87 b) { return Result(a.value_ * b.value_); }
    friend BasicX87 operator/(BasicX87 a, BasicX87 b) {
        const long double result = a.value_ / b.value_;
        if constexpr (Checked) {
            if (!IsFinite(result)) [[unlikely]]
                x87::RaiseFaultFor(result, b.value_ == 0);
        }
        return BasicX87(result);
    }
    constexpr BasicX87 operator-() const { return BasicX87(-value_); }

    friend constexpr std::partial_ordering operator<=>(BasicX87 a, BasicX87 b) {
        return a.value_ <=> b.value_;
    }
    friend constexpr bool operator==(BasicX87 a, BasicX87 b) { return a.value_ == b.value_; }

    friend constexpr BasicX87 Abs(BasicX87 a) { return BasicX87(__builtin_fabsl(a.value_)); }
    bool SignBit() const { return Bits().Negative(); }

    // Correctly rounded (CorrectlyRoundedExp); faults with overflow once a*log2(e), rounded
    // to the format, reaches 16383.5 (so from a ~ 11356.18 on, a little before
    // the true value stops being representable).
    friend BasicX87 Exp(BasicX87 a) {
        constexpr long double Log2E = FromBits(Log2EBits).Native();
        // The overflow rule: a*log2(e) rounded to the format reaches 16383.5
        // exactly from here on (ExpOverflowPowerBits).
        constexpr long double OverflowPower = FromBits(ExpOverflowPowerBits).Native();
        if constexpr (Checked) {
            if (a.value_ * Log2E >= OverflowPower) [[unlikely]]
                RaiseFault(Fault::Overflow);
            return BasicX87(x87::Exp(a.value_));
        } else {
            // Past the rule (NaN included), or an infinite argument, which an
            // earlier fault made: the flag sends the iteration to its checked
            // replay, which throws at the right operation. The value is never
            // used, so the exponential never sees inf or NaN.
            const ExtendedBits bits = a.Bits();
            if (!(a.value_ * Log2E < OverflowPower) || bits.InfinityOrNan()) [[unlikely]]
                return BasicX87(x87::RaiseOverflowFlag());
            return FromBits(CorrectlyRoundedExp(bits));
        }
    }

    // The native value: for moving between the checked and unchecked forms,
    // as the operand of the FPU's flag instructions, and for the benchmarks'
    // baselines.
    constexpr long double Native() const { return value_; }
    // The exponential of Exp on a native value, without the overflow test.
    static long double UncheckedExp(long double a) { return x87::Exp(a); }

private:
    struct Layout {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        unsigned char padding[sizeof(long double) - 10];
    };

    // v - v is exactly 0 for every finite v and NaN otherwise: cheaper on the x87
    // than comparing |v| with a 10-byte constant from memory. (The invalid flag
    // it sets for inf goes with the fault path's reset.)
    static bool IsFinite(long double v) { return v - v == 0; }
    static BasicX87 Result(long double result) {
        if constexpr (Checked) {
            if (!IsFinite(result)) [[unlikely]]
                x87::RaiseFaultFor(result, false);
        }
        return BasicX87(result);
    }

    long double value_ = 0;
};

using ExtendedX87 = BasicX87<true>;
using ExtendedX87Unchecked = BasicX87<false>;

// The x87's stack holds eight values: interleaved, the three evaluations of an
// iteration spill 80-bit values to memory (slow to store and load), and the
// polynomial's click took a third longer than the same loop on long double.
// An empty asm that takes the finished result in st(0) keeps them apart.
inline void CompleteEvaluation(ExtendedX87Unchecked &result) {
    long double value = result.Native();
    asm volatile("" : "+t"(value));
    result = ExtendedX87Unchecked(value);
}

// The x87's checks deferred to its sticky exception flags: invalid operation
// (also set by a stack fault), zero divide and overflow. Denormal operand,
// underflow and inexact are silent, as in the checked form.
template <> struct FaultDeferral<ExtendedX87> {
    using Unchecked = ExtendedX87Unchecked;
    static constexpr bool Defers = true;
    // Status word bits IE, ZE, OE.
    static constexpr std::uint16_t FaultFlags = 0x0001 | 0x0004 | 0x0008;

    static constexpr Unchecked ToUnchecked(ExtendedX87 x) { return Unchecked(x.Native()); }
    static constexpr ExtendedX87 ToChecked(Unchecked x) { return ExtendedX87(x.Native()); }

    // fnclex, with x as its operand so that no arithmetic on x moves above it.
    static void Clear(Unchecked &x) {
        long double v = x.Native();
        asm volatile("fnclex" : "+t"(v));
        x = Unchecked(v);
    }
    // fnstsw, with the last result as its operand so that every operation it
    // depends on (the exponential's calls included) has run and set its flags
    // before the status word is read. No memory clobber: the parameters stay
    // where the compiler keeps them across iterations.
    static bool Faulted(const Unchecked &last) {
        std::uint16_t status;
        asm volatile("fnstsw %0" : "=a"(status) : "t"(last.Native()));
        return (status & FaultFlags) != 0;
    }
};

} // namespace trovaradici
