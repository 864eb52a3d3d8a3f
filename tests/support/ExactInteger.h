#pragma once

// GMP's exact integer, for the tests against exact integers: made from words
// or from 64 or 128 bits and read back as 128 bits, whatever the size of GMP's
// limbs.

#include "Int128.h"

// <cstdint> before GMP: it declares its intmax_t functions after it.
#include <cstdint>
#include <gmp.h>

#include <span>

namespace trovaradici {

class ExactInteger {
public:
    ExactInteger() {
        mpz_init(v_);
        mpz_init(scratch_);
    }
    // The words, least significant first.
    template <class Word> explicit ExactInteger(std::span<const Word> words) : ExactInteger() {
        mpz_import(v_, words.size(), -1, sizeof(Word), 0, 0, words.data());
    }
    explicit ExactInteger(UInt128 v) : ExactInteger() { Set(v.High(), v.Low()); }
    explicit ExactInteger(std::uint64_t v) : ExactInteger() { Set(0, v); }
    ExactInteger(std::uint64_t high, std::uint64_t low) : ExactInteger() { Set(high, low); }
    ~ExactInteger() {
        mpz_clear(v_);
        mpz_clear(scratch_);
    }
    ExactInteger(const ExactInteger &) = delete;
    ExactInteger &operator=(const ExactInteger &) = delete;

    mpz_ptr get() { return v_; }
    mpz_srcptr get() const { return v_; }
    friend bool operator==(const ExactInteger &a, const ExactInteger &b) {
        return mpz_cmp(a.v_, b.v_) == 0;
    }

    // high x 2^64 + low, less 2^128 when read as signed with the top bit set.
    void Set(std::uint64_t high, std::uint64_t low, bool asSigned = false) {
        const std::uint64_t words[2] = {low, high};
        mpz_import(v_, 2, -1, sizeof words[0], 0, 0, words);
        if (asSigned && high >> 63) {
            mpz_set_ui(scratch_, 0);
            mpz_setbit(scratch_, 128);
            mpz_sub(v_, v_, scratch_);
        }
    }
    void SetSigned(std::int64_t v) {
        Set(v < 0 ? ~std::uint64_t{0} : 0, static_cast<std::uint64_t>(v), true);
    }

    // The value modulo 2^128, as its halves.
    void Get(std::uint64_t &high, std::uint64_t &low) { Halves(v_, high, low); }
    // The 128 bits from `position` up (below 0: zeros shifted in).
    UInt128 BitsFrom(long position) {
        if (position >= 0)
            mpz_fdiv_q_2exp(scratch_, v_, static_cast<mp_bitcnt_t>(position));
        else
            mpz_mul_2exp(scratch_, v_, static_cast<mp_bitcnt_t>(-position));
        std::uint64_t high, low;
        Halves(scratch_, high, low);
        return UInt128::FromHalves(high, low);
    }

private:
    void Halves(mpz_srcptr x, std::uint64_t &high, std::uint64_t &low) {
        mpz_fdiv_r_2exp(scratch_, x, 128);
        std::uint64_t words[2] = {0, 0};
        mpz_export(words, nullptr, -1, sizeof words[0], 0, 0, scratch_);
        low = words[0];
        high = words[1];
    }

    mpz_t v_, scratch_;
};

} // namespace trovaradici
