// Exact comparisons of products of 64-bit integers: a product of two
// coordinates' differences can pass 63 bits where the coordinates lie far
// outside the grid, so the comparison is made in 128 bits.
#ifndef GRIDROUTE_SRC_NUMERIC_WIDE_PRODUCT_H
#define GRIDROUTE_SRC_NUMERIC_WIDE_PRODUCT_H

namespace gridroute {

// The sign of a * b - c * d (-1, 0 or 1), exact for every operand.
inline int ProductDifferenceSign(long long a, long long b, long long c, long long d) {
    __extension__ typedef __int128 Wide;
    const Wide difference = static_cast<Wide>(a) * b - static_cast<Wide>(c) * d;
    return (difference > 0) - (difference < 0);
}

}  // namespace gridroute

#endif
