// The multi-word operations against GMP's exact integers, on 32- and 64-bit
// words: random operands of 0 to 40 words, their words drawn so that carries
// and borrows run through long chains of zeros and all-ones words, every
// operation's result and carry, borrow or remainder read back exactly.
#include "MultiWord.h"
#include "CaseCounts.h"
#include "ExactInteger.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <random>
#include <span>
#include <string>
#include <vector>

using namespace trovaradici;

namespace {

template <class Word> class MultiWords : public testing::Test {
protected:
    using Words = std::vector<Word>;
    static constexpr int Bits = MultiWord<Word>::Bits;

    Word Draw() {
        switch (random_() % 6) {
        case 0:
            return 0;
        case 1:
            return static_cast<Word>(~Word{0});
        case 2:
            return static_cast<Word>(random_() % 3); // 0, 1, 2
        case 3:
            return static_cast<Word>(Word{1} << (Bits - 1));
        default:
            return static_cast<Word>(random_());
        }
    }
    // Mostly one kind of word throughout, so that chains form.
    Words DrawWords(std::size_t size) {
        Words w(size);
        const Word fill = Draw();
        for (Word &word : w)
            word = random_() % 3 == 0 ? Draw() : fill;
        return w;
    }
    std::size_t Size() { return static_cast<std::size_t>(random_() % 41); }

    // 2^bits.
    static void Power(ExactInteger &p, std::size_t bits) {
        mpz_set_ui(p.get(), 0);
        mpz_setbit(p.get(), bits);
    }

    std::mt19937_64 random_{20261217};
};

using WordTypes = testing::Types<std::uint32_t, std::uint64_t>;
TYPED_TEST_SUITE(MultiWords, WordTypes);

TYPED_TEST(MultiWords, AsGmp) {
    using Word = TypeParam;
    using M = MultiWord<Word>;
    using View = std::span<const Word>;
    constexpr int Bits = M::Bits;
    auto &random = this->random_;
    for (std::uint64_t i = 0, cases = DecimalCases() / 20; i < cases; ++i) {
        const std::size_t n = this->Size();
        auto x = this->DrawWords(n);
        auto y = this->DrawWords(random() % (n + 1)); // no longer than x
        ExactInteger ex{View(x)}, ey{View(y)}, expected, modulus;
        this->Power(modulus, n * Bits);
        const std::string at = std::to_string(n) + " and " + std::to_string(y.size()) + " words";

        { // the sum and its carry
            auto sum = x;
            const Word carry = M::Add(sum, y);
            mpz_add(expected.get(), ex.get(), ey.get());
            ExactInteger result{View(sum)};
            mpz_addmul_ui(result.get(), modulus.get(), static_cast<unsigned long>(carry));
            ASSERT_TRUE(result == expected) << "add, " << at;
        }
        { // the difference modulo 2^(n Bits) and its borrow
            auto difference = x;
            const Word borrow = M::Subtract(difference, y);
            mpz_sub(expected.get(), ex.get(), ey.get());
            ASSERT_EQ(borrow, Word{mpz_sgn(expected.get()) < 0}) << "subtract, " << at;
            mpz_fdiv_r(expected.get(), expected.get(), modulus.get());
            ExactInteger result{View(difference)};
            ASSERT_TRUE(result == expected) << "subtract, " << at;
        }
        { // by a word, and its carry
            const Word k = this->Draw();
            auto product = x;
            const Word carry = M::MultiplyByWord(product, k);
            ExactInteger ek{View(&k, 1)};
            mpz_mul(expected.get(), ex.get(), ek.get());
            ExactInteger result{View(product)}, high{View(&carry, 1)};
            mpz_addmul(result.get(), modulus.get(), high.get());
            ASSERT_TRUE(result == expected) << "multiply by a word, " << at;
        }
        if constexpr (Bits == 32) { // the quotient and remainder by a word
            const Word d = this->Draw() | (random() % 2 == 0 ? 1 : Word{1} << 31);
            auto quotient = x;
            const Word remainder = M::DivideByWord(quotient, d);
            ExactInteger ed{View(&d, 1)}, r;
            mpz_fdiv_qr(expected.get(), r.get(), ex.get(), ed.get());
            ExactInteger result{View(quotient)}, er{View(&remainder, 1)};
            ASSERT_TRUE(result == expected && er == r) << "divide by a word, " << at;
        }
        { // the full product
            std::vector<Word> product(x.size() + y.size(), Word{0x5A});
            M::Multiply(product, x, y);
            mpz_mul(expected.get(), ex.get(), ey.get());
            ExactInteger result{View(product)};
            ASSERT_TRUE(result == expected) << "multiply, " << at;
        }
        const std::size_t shift = random() % (n * Bits + 40);
        { // shifted both ways, whole words and within them
            auto right = x, left = x;
            M::ShiftRight(right, shift);
            mpz_fdiv_q_2exp(expected.get(), ex.get(), shift);
            ExactInteger r{View(right)};
            ASSERT_TRUE(r == expected) << "shift right by " << shift << ", " << at;
            M::ShiftLeft(left, shift);
            mpz_mul_2exp(expected.get(), ex.get(), shift);
            mpz_fdiv_r(expected.get(), expected.get(), modulus.get());
            ExactInteger l{View(left)};
            ASSERT_TRUE(l == expected) << "shift left by " << shift << ", " << at;
        }
        { // bit length, bits below a position, bits from positions
            const std::size_t length = mpz_sgn(ex.get()) == 0 ? 0 : mpz_sizeinbase(ex.get(), 2);
            ASSERT_EQ(M::BitLength(x), length) << at;
            ExactInteger below;
            mpz_fdiv_r_2exp(below.get(), ex.get(), shift);
            ASSERT_EQ(M::AnyBitBelow(x, shift), mpz_sgn(below.get()) != 0) << shift << ", " << at;
            for (const std::ptrdiff_t position :
                 {static_cast<std::ptrdiff_t>(length) - 128, std::ptrdiff_t{0},
                  static_cast<std::ptrdiff_t>(random() % (n * Bits + 140)) - 130}) {
                if (position >= 0)
                    mpz_fdiv_q_2exp(expected.get(), ex.get(), static_cast<mp_bitcnt_t>(position));
                else
                    mpz_mul_2exp(expected.get(), ex.get(), static_cast<mp_bitcnt_t>(-position));
                mpz_fdiv_r_2exp(expected.get(), expected.get(), 128);
                ExactInteger result{M::BitsFrom(x, position)};
                ASSERT_TRUE(result == expected) << "bits from " << position << ", " << at;
            }
        }
        { // against the shorter one, and against itself with zeros on top
            const int order = mpz_cmp(ex.get(), ey.get());
            const auto c = M::Compare(x, y);
            ASSERT_EQ(c < 0, order < 0) << at;
            ASSERT_EQ(c == 0, order == 0) << at;
            ASSERT_EQ(M::Compare(y, x) > 0, order < 0) << at;
            auto padded = x;
            padded.resize(n + random() % 3, 0);
            ASSERT_TRUE(M::Compare(padded, x) == 0 && M::Compare(x, padded) == 0) << at;
        }
    }
}

} // namespace
