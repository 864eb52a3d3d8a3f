// The exponential's 128-bit integers against GMP's exact integers, every
// operation on random operands (TROVARADICI_ARITHMETIC_CASES of them, a million by
// default): the two-word form everywhere, and beside it, on the same operands,
// the compiler's type where it has one. The operands' 32-bit quarters are often
// 0, 1 or at a carry's edge, so that carries cross the quarters and the
// halves; shift counts take every value from 0 to 127 in turn.
#include "Int128.h"
#include "CaseCounts.h"
#include "ExactInteger.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <cstdio>
#include <iterator>
#include <random>
#include <string>

using namespace trovaradici;

namespace {

// Random 32-bit quarters, a third of them at an edge.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}
    std::uint64_t Quarter() {
        static constexpr std::uint32_t Edges[] = {0,          1,          2,         0x7FFFFFFF,
                                                  0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
        const std::uint64_t bits = random_();
        return bits % 3 == 0 ? Edges[(bits >> 8) % std::size(Edges)] : bits >> 32;
    }
    std::uint64_t Word() { return Quarter() << 32 | Quarter(); }

private:
    std::mt19937_64 random_;
};

// Every operation of one form on the operands (the same for both forms).
template <class U, class I> void CheckAgainstExactIntegers() {
    Operands operands(20260117);
    ExactInteger x, y, expected, remainder;
    std::uint64_t failures = 0;
    U a, b;
    std::uint64_t p = 0, q = 0;
    int shift = 0;
    const auto inputs = [&] {
        char text[160];
        std::snprintf(
            text, sizeof text, "a 0x%016llx:%016llx b 0x%016llx:%016llx p 0x%llx q 0x%llx shift %d",
            static_cast<unsigned long long>(a.High()), static_cast<unsigned long long>(a.Low()),
            static_cast<unsigned long long>(b.High()), static_cast<unsigned long long>(b.Low()),
            static_cast<unsigned long long>(p), static_cast<unsigned long long>(q), shift);
        return std::string(text);
    };
    const auto fail = [&](const std::string &what) {
        if (++failures <= 10)
            ADD_FAILURE() << what << " of " << inputs();
    };
    // Compares `got` with `expected` modulo 2^128.
    const auto check = [&](const char *what, U got) {
        std::uint64_t high, low;
        expected.Get(high, low);
        if (got.High() != high || got.Low() != low) {
            char text[120];
            std::snprintf(text, sizeof text, "%s: got 0x%016llx:%016llx, exact 0x%016llx:%016llx",
                          what, static_cast<unsigned long long>(got.High()),
                          static_cast<unsigned long long>(got.Low()),
                          static_cast<unsigned long long>(high),
                          static_cast<unsigned long long>(low));
            fail(text);
        }
    };
    const std::uint64_t n = ArithmeticCases();
    for (std::uint64_t i = 0; i < n; ++i) {
        a = U::FromHalves(operands.Word(), operands.Word());
        // Now and then b equals a, or shares its high half, for the comparisons.
        b = i % 8 == 1   ? a
            : i % 8 == 2 ? U::FromHalves(a.High(), operands.Word())
                         : U::FromHalves(operands.Word(), operands.Word());
        p = operands.Word();
        q = operands.Word();
        const auto sp = static_cast<std::int64_t>(p), sq = static_cast<std::int64_t>(q);
        shift = static_cast<int>(i % 128);

        // Unsigned.
        x.Set(a.High(), a.Low());
        y.Set(b.High(), b.Low());
        mpz_add(expected.get(), x.get(), y.get());
        check("a + b", a + b);
        mpz_sub(expected.get(), x.get(), y.get());
        check("a - b", a - b);
        mpz_neg(expected.get(), x.get());
        check("-a", -a);
        mpz_mul(expected.get(), x.get(), y.get());
        check("a * b", a * b);
        mpz_and(expected.get(), x.get(), y.get());
        check("a & b", a & b);
        mpz_ior(expected.get(), x.get(), y.get());
        check("a | b", a | b);
        mpz_mul_2exp(expected.get(), x.get(), shift);
        check("a << shift", a << shift);
        mpz_fdiv_q_2exp(expected.get(), x.get(), shift);
        check("a >> shift", a >> shift);
        const int order = mpz_cmp(x.get(), y.get());
        const auto ordering = a <=> b;
        if ((ordering < 0) != (order < 0) || (ordering > 0) != (order > 0) ||
            (a == b) != (order == 0))
            fail("a <=> b: exact " + std::to_string(order));
        const int zeros =
            mpz_sgn(x.get()) == 0 ? 128 : 128 - static_cast<int>(mpz_sizeinbase(x.get(), 2));
        if (CountLeadingZeros(a) != zeros)
            fail("CountLeadingZeros: got " + std::to_string(CountLeadingZeros(a)));
        x.Set(0, p);
        y.Set(0, q);
        mpz_mul(expected.get(), x.get(), y.get());
        check("Multiply(p, q)", U::Multiply(p, q));
        // Division by a divisor with its top bit set, of a dividend whose high
        // half is below it; now and then the largest such, for the largest quotient.
        const std::uint64_t d = q | std::uint64_t{1} << 63;
        const U dividend = i % 8 == 3
                               ? U::FromHalves(d - 1, a.Low())
                               : U::FromHalves(a.High() >= d ? a.High() - d : a.High(), a.Low());
        x.Set(dividend.High(), dividend.Low());
        y.Set(0, d);
        mpz_tdiv_qr(expected.get(), remainder.get(), x.get(), y.get());
        const QuotientAndRemainder division = U::Divide(dividend, d);
        check("Divide(n, d) quotient", U{division.quotient});
        mpz_set(expected.get(), remainder.get());
        check("Divide(n, d) remainder", U{division.remainder});

        // Signed: the same bits read as two's complement.
        x.Set(a.High(), a.Low(), true);
        y.Set(b.High(), b.Low(), true);
        mpz_add(expected.get(), x.get(), y.get());
        check("signed a + b", static_cast<U>(I{a} + I{b}));
        mpz_fdiv_q_2exp(expected.get(), x.get(), shift); // floor, as an arithmetic shift
        check("signed a >> shift", static_cast<U>(I{a} >> shift));
        x.SetSigned(sp);
        expected.SetSigned(sp);
        check("signed p widened", static_cast<U>(I{sp}));
        if (static_cast<std::int64_t>(I{a}) != static_cast<std::int64_t>(a.Low()) ||
            static_cast<std::int64_t>(I{sp}) != sp)
            fail("signed low half");
        y.SetSigned(sq);
        mpz_mul(expected.get(), x.get(), y.get());
        check("Multiply(signed p, signed q)", static_cast<U>(I::Multiply(sp, sq)));
        y.Set(0, q);
        mpz_mul(expected.get(), x.get(), y.get());
        check("Multiply(signed p, q)", static_cast<U>(I::Multiply(sp, q)));
    }
    EXPECT_EQ(failures, 0u);
}

TEST(Int128, PortableFormMatchesExactIntegers) {
    CheckAgainstExactIntegers<PortableUInt128, PortableInt128>();
}

#ifdef __SIZEOF_INT128__
TEST(Int128, CompilersTypeMatchesExactIntegers) {
    CheckAgainstExactIntegers<NativeUInt128, NativeInt128>();
}
#endif

} // namespace
