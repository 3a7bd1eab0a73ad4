// Decoding of a fuzzer's input bytes into choices and numbers, read from the
// front. An exhausted input answers 0 for every byte, so every read is defined.
#ifndef GRIDROUTE_FUZZ_FUZZ_INPUT_H
#define GRIDROUTE_FUZZ_FUZZ_INPUT_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace gridroute::fuzz {

// Coordinates that drive loops (segment walks, polylines) stay within this
// bound, so that the fuzzer looks for faults rather than slow inputs.
constexpr int kLoopBound = 200;

// Stops the run: libFuzzer reports the input as a crash.
inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return pos_ >= size_; }

    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    bool Bool() { return (Byte() & 1) != 0; }

    // 0 … n - 1 [n < 1: 0].
    int Below(int n) {
        if (n < 1) return 0;
        unsigned value = Byte();
        if (n > 256) value = value << 8 | Byte();
        return static_cast<int>(value % static_cast<unsigned>(n));
    }

    // lo … hi, both included (hi - lo below 65536).
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

    // Four raw bytes as a two's complement int.
    int Int32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | Byte();
        return static_cast<int>(value);
    }

    // An int from the edges of the range, or any int.
    int Extreme() {
        static constexpr int kEdges[] = {INT_MIN,      INT_MIN + 1, -1000000000, -65536, -61,
                                         -1,           0,           1,           65536,  1000000000,
                                         INT_MAX - 30, INT_MAX - 1, INT_MAX};
        constexpr int kCount = static_cast<int>(sizeof kEdges / sizeof kEdges[0]);
        int pick = Below(kCount + 1);
        return pick < kCount ? kEdges[pick] : Int32();
    }

    // A coordinate for an axis of `span` cells: mostly on or just around the
    // grid, sometimes anywhere within ±kLoopBound.
    int Coord(int span) {
        std::uint8_t mode = Byte();
        if (span < 0) span = 0;
        if (mode < 200) return Between(-2, span + 1);
        return Between(-kLoopBound, kLoopBound);
    }

    // As Coord, or now and then an extreme value: for operations whose work
    // does not grow with the coordinates.
    int AnyCoord(int span) { return Byte() < 224 ? Coord(span) : Extreme(); }

    // Any int for counts and parameters: small ones mostly, extreme ones too.
    int AnyInt() {
        std::uint8_t mode = Byte();
        if (mode < 160) return Between(-8, 64);
        return Extreme();
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace gridroute::fuzz

#endif
