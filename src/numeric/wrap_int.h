// 32-bit two's complement arithmetic without undefined behaviour: sums and
// products wrap as the hardware would, and absolute values and quotients are
// defined for every int.
#ifndef GRIDROUTE_SRC_NUMERIC_WRAP_INT_H
#define GRIDROUTE_SRC_NUMERIC_WRAP_INT_H

#include <cstdint>

namespace gridroute {

inline int WrapInt(std::uint32_t u) {
    return static_cast<int>(u);
}

inline int WrapAdd(int a, int b) {
    return WrapInt(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline int WrapSub(int a, int b) {
    return WrapInt(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline int WrapMul(int a, int b) {
    return WrapInt(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// |a| wrapped: |INT_MIN| stays INT_MIN.
inline int WrapAbs(int a) {
    return a < 0 ? WrapSub(0, a) : a;
}

// a / b truncating toward zero, with INT_MIN / -1 wrapping to INT_MIN [b 0: 0].
inline int WrapDiv(int a, int b) {
    if (b == 0) return 0;
    if (b == -1) return WrapSub(0, a);
    return a / b;
}

// a rem b with the sign of a [b 0 or -1: 0].
inline int WrapRem(int a, int b) {
    if (b == 0 || b == -1) return 0;
    return a % b;
}

}  // namespace gridroute

#endif
