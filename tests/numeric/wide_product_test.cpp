/*
 * Checks the sign of a * b - c * d, including where the products overflow 64 bits.
 */
#include "numeric/wide_product.h"

#include <climits>

#include <gtest/gtest.h>

namespace gridroute {
namespace {

struct ProductCase {
    long long a, b, c, d;
    int sign;
};

TEST(WideProduct, TheSignOfADifferenceOfProductsIsExact) {
    // LLONG_MIN squared is 2^126, more than LLONG_MAX squared, 2^126 - 2^64 + 1; wrapped to 64
    // bits they become 0 and 1, which would reverse the sign.
    const ProductCase cases[] = {
        {3, 4, 2, 6, 0},
        {3, 5, 2, 7, 1},
        {-3, 5, 2, 7, -1},
        // Products past 63 bits, that a 64-bit difference gets wrong.
        {1LL << 33, 1LL << 31, 1LL << 32, 1LL << 32, 0},
        {(1LL << 33) + 1, 1LL << 31, 1LL << 32, 1LL << 32, 1},
        {LLONG_MAX, LLONG_MAX, LLONG_MIN, LLONG_MIN, -1},
        {LLONG_MIN, LLONG_MIN, LLONG_MAX, LLONG_MAX, 1},
        {LLONG_MIN, 1, LLONG_MIN, 1, 0},
    };
    for (const ProductCase& c : cases)
        EXPECT_EQ(ProductDifferenceSign(c.a, c.b, c.c, c.d), c.sign)
            << c.a << " * " << c.b << " - " << c.c << " * " << c.d;
}

}  // namespace
}  // namespace gridroute
