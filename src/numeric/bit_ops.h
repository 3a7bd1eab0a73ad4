// Bit counts of a 64-bit word: trailing zeros, leading zeros and set bits.
// They use C++20's <bit> where the standard library has it, the compiler's
// builtins on GCC and Clang, and plain arithmetic elsewhere; every form
// gives the same answers.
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

// The counts in plain arithmetic, for compilers without the builtins.
namespace portable {

inline int PopCount(std::uint64_t w) {
    w = w - ((w >> 1) & 0x5555555555555555ull);
    w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
    w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((w * 0x0101010101010101ull) >> 56);
}

// The bits below the lowest set one, counted.
inline int CountTrailingZeros(std::uint64_t w) {
    return PopCount((w & (~w + 1)) - 1);
}

// Every bit from the highest set one down set, the rest counted.
inline int CountLeadingZeros(std::uint64_t w) {
    for (int shift = 1; shift < 64; shift *= 2)
        w |= w >> shift;
    return 64 - PopCount(w);
}

}  // namespace portable

// PopCount(w): the number of set bits. CountTrailingZeros(w),
// CountLeadingZeros(w): the number of zero bits below the lowest set bit,
// above the highest one [w 0: 64]. (GCC's popcount builtin would call a
// library routine on targets without the instruction, so the plain form
// serves there.)
#if defined(__cpp_lib_bitops)
inline int PopCount(std::uint64_t w) {
    return std::popcount(w);
}
inline int CountTrailingZeros(std::uint64_t w) {
    return std::countr_zero(w);
}
inline int CountLeadingZeros(std::uint64_t w) {
    return std::countl_zero(w);
}
#elif defined(__GNUC__) || defined(__clang__)
using portable::PopCount;
inline int CountTrailingZeros(std::uint64_t w) {
    return w == 0 ? 64 : __builtin_ctzll(w);
}
inline int CountLeadingZeros(std::uint64_t w) {
    return w == 0 ? 64 : __builtin_clzll(w);
}
#else
using portable::CountLeadingZeros;
using portable::CountTrailingZeros;
using portable::PopCount;
#endif

}  // namespace gridroute

#endif
