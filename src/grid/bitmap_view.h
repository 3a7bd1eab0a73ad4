// A view of a routing area's occupancy bitmap: the bytes and the grid's size,
// without the area. The view owns nothing; the bytes stay the area's and live
// as long as it does. Rows are paddedWidth bits (a multiple of 8), the lowest
// column of a byte in its least significant bit.
#ifndef GRIDROUTE_SRC_GRID_BITMAP_VIEW_H
#define GRIDROUTE_SRC_GRID_BITMAP_VIEW_H

#include <cstdint>

namespace gridroute {

constexpr int kBitsPerByte = 8;

struct BitmapView {
    unsigned char* bytes;  // null for an area of no cells
    int width;             // [cells]
    int height;            // [cells]
    int paddedWidth;       // [bits per row]
    int bitmapBytes;       // height * paddedWidth / 8

    int RowBytes() const { return paddedWidth / kBitsPerByte; }
};

// The byte that holds cell (x, y), in 64 bits so that no coordinate
// overflows; it truncates toward zero, so it may be negative or beyond the
// bitmap. A column at or past the width reads on into the padding and then
// the next row.
inline std::int64_t CellByteIndex(int x, int y, int paddedWidth) {
    return (static_cast<std::int64_t>(y) * paddedWidth + x) / kBitsPerByte;
}

inline unsigned char CellMask(int x) {
    return static_cast<unsigned char>(1u << (x % kBitsPerByte));
}

inline bool InGrid(const BitmapView& grid, std::int64_t x, std::int64_t y) {
    return x >= 0 && x < grid.width && y >= 0 && y < grid.height;
}

// The area's OccupiedSpace: 1 when the bit of cell (x, y) is set [x < 0, or
// a byte index outside the bitmap: 1].
inline int ReadOccupied(const BitmapView& grid, int x, int y) {
    if (x < 0) return 1;
    const std::int64_t byte = CellByteIndex(x, y, grid.paddedWidth);
    if (byte < 0 || byte >= grid.bitmapBytes) return 1;
    return (grid.bytes[byte] & CellMask(x)) != 0 ? 1 : 0;
}

}  // namespace gridroute

#endif
