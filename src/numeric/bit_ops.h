// Bit counts of a 64-bit word: trailing zeros, leading zeros and set bits.
// They use C++20's <bit> where the standard library has it, the compiler's
// builtins on GCC and Clang, and plain loops elsewhere; every form gives the
// same answers.
#ifndef GRIDROUTE_SRC_NUMERIC_BIT_OPS_H
#define GRIDROUTE_SRC_NUMERIC_BIT_OPS_H

#include <cstdint>
#if defined(__has_include)
#if __has_include(<version>)
#include <version>
#endif
#endif
#if defined(__cpp_lib_bitops)
#include <bit>
#endif

namespace gridroute {

// The number of zero bits below the lowest set bit [w 0: 64].
inline int CountTrailingZeros(std::uint64_t w) {
#if defined(__cpp_lib_bitops)
    return std::countr_zero(w);
#elif defined(__GNUC__) || defined(__clang__)
    return w == 0 ? 64 : __builtin_ctzll(w);
#else
    if (w == 0) return 64;
    int n = 0;
    while ((w & 1) == 0) {
        w >>= 1;
        ++n;
    }
    return n;
#endif
}

// The number of zero bits above the highest set bit [w 0: 64].
inline int CountLeadingZeros(std::uint64_t w) {
#if defined(__cpp_lib_bitops)
    return std::countl_zero(w);
#elif defined(__GNUC__) || defined(__clang__)
    return w == 0 ? 64 : __builtin_clzll(w);
#else
    if (w == 0) return 64;
    int n = 0;
    while ((w & (std::uint64_t{1} << 63)) == 0) {
        w <<= 1;
        ++n;
    }
    return n;
#endif
}

// The number of set bits.
inline int PopCount(std::uint64_t w) {
#if defined(__cpp_lib_bitops)
    return std::popcount(w);
#else
    w = w - ((w >> 1) & 0x5555555555555555ull);
    w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
    w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((w * 0x0101010101010101ull) >> 56);
#endif
}

}  // namespace gridroute

#endif
