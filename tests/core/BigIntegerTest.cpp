// The decimal conversions' big integers against GMP's, every operation on
// random operands of up to a few thousand bits: their bits read back from
// every offset, negative ones included, after each step.
#include "BigInteger.h"
#include "ExactInteger.h"
#include "MpfrDecimal.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <random>
#include <string>

using namespace trovaradici;

namespace {

// Checks BigInteger n against its GMP twin. It first compares the bit length, taking zero as 0
// bits because mpz_sizeinbase reports 1 for zero, then compares the bits read from eight
// positions.
void ExpectSame(const BigInteger &n, ExactInteger &exact, std::mt19937_64 &random,
                const char *step) {
    const std::size_t bits = mpz_sgn(exact.get()) == 0 ? 0 : mpz_sizeinbase(exact.get(), 2);
    ASSERT_EQ(n.BitLength(), bits) << step;
    // The top 128 bits, the lowest, and a few anywhere (below 0 and above the top too).
    const auto length = static_cast<long>(bits);
    for (int k = 0; k < 8; ++k) {
        // k = 0 reads the top window, which starts below 0 for values under 128 bits; k = 1 reads
        // from bit 0; the rest draw from -130 to bits + 9, so for a 0-bit value from -130 to 9.
        const long position = k == 0   ? length - 128
                              : k == 1 ? 0
                                       : static_cast<long>(random() % (bits + 140)) - 130;
        ASSERT_EQ(n.BitsFrom(position), exact.BitsFrom(position)) << step << " at " << position;
    }
}

// A random walk on one value n, applied step for step to the GMP value exact, with ExpectSame
// after each step; the fixed seed makes a failure repeat.
TEST(BigInteger, AsGmp) {
    std::mt19937_64 random(20261219);
    const auto below = [&](std::uint64_t n) { return random() % n; };
    // Edge operands: a quarter of the draws give 0, 1 or 2, a quarter give the largest 32-bit
    // value, and the rest give the low 32 bits of a random draw.
    const auto small = [&]() -> std::uint32_t {
        switch (below(4)) {
        case 0:
            return static_cast<std::uint32_t>(below(3)); // 0, 1, 2
        case 1:
            return 0xFFFFFFFF;
        default:
            return static_cast<std::uint32_t>(random());
        }
    };
    BigInteger n;
    ExactInteger exact;
    for (std::uint64_t i = 0, cases = DecimalCases() / 50; i < cases; ++i) {
        // Restarts from a fresh decimal once n passes 6000 bits, since squaring doubles the
        // length, and otherwise one time in fifty.
        if (n.BitLength() > 6000 || below(50) == 0) {
            std::string digits;
            // Up to 599 digits, leading zeros included; with none, FromDecimal gets the empty
            // string and GMP gets "0".
            for (std::uint64_t k = below(600); k > 0; --k)
                digits += static_cast<char>('0' + below(10));
            n = BigInteger::FromDecimal(digits);
            mpz_set_str(exact.get(), digits.empty() ? "0" : digits.c_str(), 10);
            ExpectSame(n, exact, random, "from decimal");
            continue;
        }
        switch (below(7)) {
        case 0: {
            const std::uint32_t f = small();
            n.MultiplySmall(f);
            mpz_mul_ui(exact.get(), exact.get(), f);
            ExpectSame(n, exact, random, "multiplied");
            break;
        }
        case 1: {
            const std::uint32_t t = small();
            n.AddSmall(t);
            mpz_add_ui(exact.get(), exact.get(), t);
            ExpectSame(n, exact, random, "added");
            break;
        }
        case 2: {
            // Setting the low bit keeps the divisor odd and never zero: 0 becomes 1, and 2 becomes
            // 3. mpz_fdiv_q_ui returns the remainder, which is compared with DivideSmall's result.
            const std::uint32_t d = small() | 1;
            const std::uint32_t r = n.DivideSmall(d);
            EXPECT_EQ(r, mpz_fdiv_q_ui(exact.get(), exact.get(), d));
            ExpectSame(n, exact, random, "divided");
            break;
        }
        case 3: { // times or divided by a power of five
            // Past the kept squares of 5^13 now and then.
            const auto k = static_cast<unsigned long>(below(20) == 0 ? below(30000) : below(120));
            ExactInteger five;
            mpz_ui_pow_ui(five.get(), 5, k);
            // Two draws in three multiply; the third divides, with a floor quotient on both sides.
            if (below(3) != 0) {
                n.MultiplyByPowerOfFive(k);
                mpz_mul(exact.get(), exact.get(), five.get());
            } else {
                n.DivideByPowerOfFive(k);
                mpz_fdiv_q(exact.get(), exact.get(), five.get());
            }
            ExpectSame(n, exact, random, "times or divided by a power of five");
            break;
        }
        case 4: {
            const auto k = static_cast<std::size_t>(below(200));
            n.ShiftLeft(k);
            mpz_mul_2exp(exact.get(), exact.get(), k);
            ExpectSame(n, exact, random, "shifted");
            break;
        }
        case 5: { // by itself
            ExactInteger square;
            mpz_mul(square.get(), exact.get(), exact.get());
            // The product takes a copy so that n is not both operand and target.
            BigInteger copy = n;
            n *= copy;
            mpz_set(exact.get(), square.get());
            ExpectSame(n, exact, random, "squared");
            break;
        }
        default: { // against another value
            // A random 128-bit value shifted right by 0 to 127 places, so its length ranges down
            // to a single bit or to zero.
            const UInt128 v =
                UInt128::FromHalves(random(), random()) >> static_cast<int>(below(128));
            BigInteger other(v);
            ExactInteger o(v);
            ExpectSame(other, o, random, "from 128 bits");
            BigInteger product = n;
            product *= other;
            ExactInteger p;
            mpz_mul(p.get(), exact.get(), o.get());
            ExpectSame(product, p, random, "multiplied by 128 bits");
            EXPECT_EQ((n <=> other) < 0, mpz_cmp(exact.get(), o.get()) < 0);
            EXPECT_EQ((n <=> other) == 0, mpz_cmp(exact.get(), o.get()) == 0);
            // An equal copy compares equal, and adding 1 to it makes it strictly greater from
            // either side.
            BigInteger same = n;
            EXPECT_TRUE((n <=> same) == 0);
            same.AddSmall(1);
            EXPECT_TRUE((n <=> same) < 0 && (same <=> n) > 0);
            break;
        }
        }
    }
}

} // namespace
