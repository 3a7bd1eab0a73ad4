/*
 * Compares the library's 64-bit bit counts, in both the default and the portable form, with simple
 * loops that look at one bit at a time. One table of words, partly fixed patterns and partly
 * random, is run through all six functions.
 */
#include "numeric/bit_ops.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "testing/random_drawing.h"

namespace {

// Bit by bit, for comparison.
int PlainTrailingZeros(std::uint64_t w) {
    int n = 0;
    // The bound comes first so that the shift never reaches 64, which would be undefined. A zero
    // word thus gives 64, and the library functions must agree.
    while (n < 64 && ((w >> n) & 1) == 0)
        ++n;
    return n;
}

int PlainLeadingZeros(std::uint64_t w) {
    int n = 0;
    while (n < 64 && ((w >> (63 - n)) & 1) == 0)
        ++n;
    return n;
}

int PlainPopCount(std::uint64_t w) {
    int n = 0;
    for (int i = 0; i < 64; ++i)
        n += static_cast<int>((w >> i) & 1);
    return n;
}

// Both the forms this compiler uses and the plain ones, on single bits, runs
// of bits and random words.
TEST(BitOps, AgreeWithBitByBitCounts) {
    // Of the 392 words, two are fixed (all zeros and all ones), 192 are patterns, three per bit,
    // and the remaining 198 are random.
    std::uint64_t words[200 + 3 * 64] = {0, ~std::uint64_t{0}};
    int count = 2;
    for (int i = 0; i < 64; ++i) {
        words[count++] = std::uint64_t{1} << i;
        words[count++] = ~(std::uint64_t{1} << i);
        words[count++] = ~std::uint64_t{0} << i;
    }
    gridroute::test::DrawingRandom random(3);
    // The random shift clears a varying number of high bits, so that long runs of leading zeros
    // are covered too.
    while (count < 200 + 3 * 64)
        words[count++] = random.Next() >> random.Between(0, 63);
    for (std::uint64_t w : words) {
        EXPECT_EQ(gridroute::CountTrailingZeros(w), PlainTrailingZeros(w)) << w;
        EXPECT_EQ(gridroute::CountLeadingZeros(w), PlainLeadingZeros(w)) << w;
        EXPECT_EQ(gridroute::PopCount(w), PlainPopCount(w)) << w;
        EXPECT_EQ(gridroute::portable::CountTrailingZeros(w), PlainTrailingZeros(w)) << w;
        EXPECT_EQ(gridroute::portable::CountLeadingZeros(w), PlainLeadingZeros(w)) << w;
        EXPECT_EQ(gridroute::portable::PopCount(w), PlainPopCount(w)) << w;
    }
}

}  // namespace
