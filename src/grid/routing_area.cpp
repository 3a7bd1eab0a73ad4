// Construction of a routing area and the four primitive cell operations on its
// occupancy bitmap: one bit per cell, rows of paddedWidth bits, the lowest
// column of a byte in its least significant bit.
#include <climits>
#include <cstdint>

#include "grid/area_internals.h"
#include "gridroute/routing_area.h"
#include "numeric/out_of_memory.h"

namespace {

using gridroute::CellByteIndex;
using gridroute::CellMask;
using gridroute::kBitsPerByte;

// The bit count of one bitmap row: the smallest multiple of 8 not below width.
std::int64_t PaddedRowBits(int width) {
    return (static_cast<std::int64_t>(width) + kBitsPerByte - 1) / kBitsPerByte * kBitsPerByte;
}

}  // namespace

RoutingArea::RoutingArea()
    : endMode(0),
      width(0),
      paddedWidth(0),
      height(0),
      bitmap(nullptr),
      startPoint(nullptr),
      endPoint(nullptr),
      endX(-1),
      endY(-1),
      startX(0),
      startY(0),
      xProfileLow(),
      yProfileLow(),
      xProfileHigh(),
      yProfileHigh(),
      bitmapBytes(0) {}

RoutingArea::RoutingArea(int width, int height) : RoutingArea() {
    if (width < 0 || height < 0) return;
    const std::int64_t rowBits = PaddedRowBits(width);
    const std::int64_t bytes = rowBits * height / kBitsPerByte;
    if (rowBits > INT_MAX || bytes > INT_MAX) gridroute::OutOfMemory();
    if (bytes > 0) bitmap = new unsigned char[static_cast<std::size_t>(bytes)]();
    this->width = width;
    this->height = height;
    paddedWidth = static_cast<int>(rowBits);
    bitmapBytes = static_cast<int>(bytes);
}

RoutingArea::~RoutingArea() {
    delete[] bitmap;
    delete startPoint;
    delete endPoint;
}

void RoutingArea::FillInSpace(int x, int y) {
    if (OutOfBounds(x, y)) return;
    bitmap[CellByteIndex(x, y, paddedWidth)] |= CellMask(x);
}

void RoutingArea::ClearSpace(int x, int y) {
    if (OutOfBounds(x, y)) return;
    bitmap[CellByteIndex(x, y, paddedWidth)] &= static_cast<unsigned char>(~CellMask(x));
}

int RoutingArea::OccupiedSpace(int x, int y) {
    return gridroute::ReadOccupied(RoutingAreaInternals::Bitmap(*this), x, y);
}

int RoutingArea::OccupiedSpace(int* x, int* y) {
    if (x == nullptr || y == nullptr) return 1;
    return OccupiedSpace(*x, *y);
}

int RoutingArea::OutOfBounds(int x, int y) {
    return (x < 0 || x >= width || y < 0 || y >= height) ? 1 : 0;
}
