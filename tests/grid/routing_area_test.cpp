/*
 * Checks the routing area's cell bitmap, one bit per cell in rows padded to whole bytes, from
 * construction through filling, clearing and probing to destruction. The tests act through the
 * public methods and look at raw state through RoutingAreaTestAccess, often as a snapshot from
 * Bytes set against expected bytes. Filling and clearing stop at the grid's edges, but occupancy
 * is answered by byte index, so a cell outside the grid can still read as free. The last test
 * follows ownership, with nodes that log their own deletion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <new>
#include <ostream>
#include <vector>

#include "gridroute/gridroute.h"
#include "testing/area_access.h"

namespace {

using Access = RoutingAreaTestAccess;

// Returns a copy, so a snapshot taken before a call can be compared with the bitmap after it.
std::vector<unsigned char> Bytes(RoutingArea& area) {
    const unsigned char* bitmap = Access::bitmap(area);
    return std::vector<unsigned char>(bitmap, bitmap + Access::bitmapBytes(area));
}

// The padded width is the width rounded up to a multiple of 8, and the byte count is padded width
// / 8 * height: 10 columns pad to 16, so 10 rows take 20 bytes. A zero side leaves the other side
// as given, while one negative side makes both 0.
struct SizeCase {
    int width, height;
    int expectedWidth, expectedPadded, expectedHeight, expectedBytes;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class RoutingAreaSize : public testing::TestWithParam<SizeCase> {};

TEST_P(RoutingAreaSize, PadsRowsToWholeBytesAndStartsIdle) {
    const SizeCase& c = GetParam();
    RoutingArea area(c.width, c.height);
    EXPECT_EQ(Access::width(area), c.expectedWidth);
    EXPECT_EQ(Access::paddedWidth(area), c.expectedPadded);
    EXPECT_EQ(Access::height(area), c.expectedHeight);
    EXPECT_EQ(Access::bitmapBytes(area), c.expectedBytes);
    if (c.expectedBytes > 0) {
        EXPECT_EQ(Bytes(area), std::vector<unsigned char>(c.expectedBytes, 0));
    }
    EXPECT_EQ(Access::endMode(area), 0);
    EXPECT_EQ(Access::startX(area), 0);
    EXPECT_EQ(Access::startY(area), 0);
    // The idle end (-1, -1) is no cell of any grid, unlike the idle start (0, 0).
    EXPECT_EQ(Access::endX(area), -1);
    EXPECT_EQ(Access::endY(area), -1);
    EXPECT_EQ(Access::startPoint(area), nullptr);
    EXPECT_EQ(Access::endPoint(area), nullptr);
    EXPECT_EQ(Access::closedArea(area).NumLinks(), 0);
    EXPECT_EQ(Access::paths(area).NumLinks(), 0);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(Access::xProfileLow(area)[i], 0);
        EXPECT_EQ(Access::yProfileLow(area)[i], 0);
        EXPECT_EQ(Access::xProfileHigh(area)[i], 0);
        EXPECT_EQ(Access::yProfileHigh(area)[i], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RoutingAreaSize,
                         testing::Values(SizeCase{10, 10, 10, 16, 10, 20},
                                         SizeCase{24, 5, 24, 24, 5, 15}, SizeCase{1, 1, 1, 8, 1, 1},
                                         SizeCase{8, 3, 8, 8, 3, 3}, SizeCase{9, 2, 9, 16, 2, 4},
                                         SizeCase{0, 5, 0, 0, 5, 0}, SizeCase{5, 0, 5, 8, 0, 0},
                                         SizeCase{-1, 5, 0, 0, 0, 0}, SizeCase{5, -1, 0, 0, 0, 0},
                                         SizeCase{INT_MIN, INT_MIN, 0, 0, 0, 0}));

TEST(RoutingArea, DefaultConstructedAreaHasNoCells) {
    RoutingArea area;
    EXPECT_EQ(Access::bitmap(area), nullptr);
    EXPECT_EQ(Access::bitmapBytes(area), 0);
    EXPECT_EQ(Access::endX(area), -1);
    EXPECT_EQ(Access::endY(area), -1);
    // There is no bitmap to write to, so both calls must return without touching a byte.
    area.FillInSpace(0, 0);
    area.ClearSpace(0, 0);
    for (int x : {-1, 0, 1, 7, 8}) {
        for (int y : {-1, 0, 1}) {
            EXPECT_EQ(area.OutOfBounds(x, y), 1);
            EXPECT_EQ(area.OccupiedSpace(x, y), 1);
        }
    }
}

TEST(RoutingArea, SizeBeyondIntBytesThrowsBadAlloc) {
    // Rows of 2^20 bits are 2^17 bytes, and 2^20 of them make 2^37 bytes, more than an int can
    // count.
    EXPECT_THROW(RoutingArea(1 << 20, 1 << 20), std::bad_alloc);
    EXPECT_THROW(RoutingArea(INT_MAX, INT_MAX), std::bad_alloc);
    // The padded row of INT_MAX columns has more bits than an int holds.
    EXPECT_THROW(RoutingArea(INT_MAX, 1), std::bad_alloc);
}

// Every cell owns exactly one bit: bit x mod 8 of byte y * paddedWidth / 8 + x / 8.
TEST(RoutingArea, EachCellSetsExactlyItsOwnBit) {
    RoutingArea area(10, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 10; ++x) {
            area.FillInSpace(x, y);
            std::vector<unsigned char> expected(6, 0);
            // Ten columns pad to 16 bits, hence 2 bytes a row. Cell (9, 2) is byte 2 * 2 + 1 = 5,
            // bit 1, so that byte alone becomes 2.
            expected[y * 2 + x / 8] = static_cast<unsigned char>(1 << (x % 8));
            EXPECT_EQ(Bytes(area), expected) << "cell " << x << "," << y;
            EXPECT_EQ(area.OccupiedSpace(x, y), 1);
            area.ClearSpace(x, y);
            EXPECT_EQ(Bytes(area), std::vector<unsigned char>(6, 0));
            EXPECT_EQ(area.OccupiedSpace(x, y), 0);
        }
    }
}

TEST(RoutingArea, LastCellAndHighestBit) {
    RoutingArea area(10, 10);
    area.FillInSpace(9, 9);
    // Byte 9 * 2 + 9 / 8 = 19, bit 9 % 8 = 1, value 2.
    EXPECT_EQ(Bytes(area)[19], 2);
    EXPECT_EQ(area.OccupiedSpace(9, 9), 1);

    RoutingArea wide(16, 4);
    wide.FillInSpace(7, 0);
    // Column 7 is the top bit of its byte. Its neighbours check both sides: column 6 shares the
    // byte, column 8 starts the next one.
    EXPECT_EQ(Bytes(wide)[0], 128);
    EXPECT_EQ(wide.OccupiedSpace(7, 0), 1);
    EXPECT_EQ(wide.OccupiedSpace(6, 0), 0);
    EXPECT_EQ(wide.OccupiedSpace(8, 0), 0);
}

TEST(RoutingArea, FillAndClearLeaveTheOtherBitsOfTheByte) {
    RoutingArea area(16, 2);
    area.FillInSpace(3, 1);
    // Filling twice must set the bit, not toggle it; likewise, clearing the free cell (4, 1) below
    // must not turn it on.
    area.FillInSpace(3, 1);
    EXPECT_EQ(Bytes(area)[2], 0x08);
    area.ClearSpace(4, 1);
    EXPECT_EQ(Bytes(area)[2], 0x08);
    for (int x = 8; x < 16; ++x)
        area.FillInSpace(x, 1);
    area.ClearSpace(13, 1);
    // Columns 8 to 15 fill byte 3 to 0xFF, and clearing column 13 takes out bit 5: 0xFF - 0x20 =
    // 0xDF.
    EXPECT_EQ(Bytes(area), (std::vector<unsigned char>{0, 0, 0x08, 0xDF}));
}

TEST(RoutingArea, FillAndClearOutsideTheGridDoNothing) {
    RoutingArea area(10, 10);
    // Some of these have a byte inside the bitmap, so a check of the byte index alone would let
    // them through: (12, 3) is a padding bit of byte 7, and (-8, 2) lands on byte 3, which holds
    // cell (8, 1).
    const int outside[][2] = {{10, 0},           {12, 3}, {15, 9}, {-1, 0},
                              {0, -1},           {0, 10}, {-8, 2}, {INT_MAX, INT_MAX},
                              {INT_MIN, INT_MIN}};
    for (const auto& cell : outside)
        area.FillInSpace(cell[0], cell[1]);
    EXPECT_EQ(Bytes(area), std::vector<unsigned char>(20, 0));

    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            area.FillInSpace(x, y);
    }
    // Padding bits stay 0 even in a full grid.
    const std::vector<unsigned char> full = Bytes(area);
    for (const auto& cell : outside)
        area.ClearSpace(cell[0], cell[1]);
    EXPECT_EQ(Bytes(area), full);
}

// The two answers are separate: occupied goes by the byte and bit reached, outOfBounds by the
// grid's real width and height.
struct ProbeCase {
    int x, y;
    int occupied, outOfBounds;
};

void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.x << "," << c.y;
}

class RoutingAreaProbe : public testing::TestWithParam<ProbeCase> {};

// On a free 10 x 10 area (paddedWidth 16, 20 bytes).
TEST_P(RoutingAreaProbe, AnswersByByteIndex) {
    const ProbeCase& c = GetParam();
    RoutingArea area(10, 10);
    int x = c.x;
    int y = c.y;
    EXPECT_EQ(area.OccupiedSpace(c.x, c.y), c.occupied);
    EXPECT_EQ(area.OccupiedSpace(&x, &y), c.occupied);
    EXPECT_EQ(area.OutOfBounds(c.x, c.y), c.outOfBounds);
}

// (9, -1) is bit -16 + 9 = -7, which divided by 8 truncates to byte 0, while (0, -1) gives byte
// -2. The extreme values need a wide index: INT_MIN * 16 wrapped to 32 bits is 0, which would make
// (0, INT_MIN) look like a free cell.
INSTANTIATE_TEST_SUITE_P(
    Cells, RoutingAreaProbe,
    testing::Values(ProbeCase{0, 0, 0, 0}, ProbeCase{9, 9, 0, 0},
                    // below the last row: beyond the last byte
                    ProbeCase{0, 10, 1, 1}, ProbeCase{3, 12, 1, 1},
                    // above the first row: a negative byte index ...
                    ProbeCase{0, -1, 1, 1},
                    // ... except the last columns of the padded row above, read from byte 0
                    ProbeCase{9, -1, 0, 1},
                    // right of the grid: a padding bit, then a cell of the next row
                    ProbeCase{12, 3, 0, 1}, ProbeCase{10, 0, 0, 1}, ProbeCase{16, 0, 0, 1},
                    // a negative x is occupied even when its byte lies inside the bitmap
                    ProbeCase{-1, 0, 1, 1}, ProbeCase{-3, 5, 1, 1},
                    // coordinates whose byte index overflows 32 bits
                    ProbeCase{INT_MAX, 0, 1, 1}, ProbeCase{0, INT_MAX, 1, 1},
                    ProbeCase{INT_MAX, INT_MAX, 1, 1}, ProbeCase{INT_MAX, INT_MIN, 1, 1},
                    ProbeCase{INT_MIN, 0, 1, 1}, ProbeCase{0, INT_MIN, 1, 1}));

TEST(RoutingArea, OccupiedCellsAnswerThroughBothOverloads) {
    RoutingArea area(10, 10);
    area.FillInSpace(1, 0);
    area.FillInSpace(4, 1);
    int x = 4;
    int y = 1;
    EXPECT_EQ(area.OccupiedSpace(&x, &y), 1);
    // (9, -1) and (20, 0) are answered from the bits of (1, 0) and (4, 1).
    EXPECT_EQ(area.OccupiedSpace(9, -1), 1);
    // Column 20 of row 0 is byte 2, bit 4, the same bit as cell (4, 1).
    EXPECT_EQ(area.OccupiedSpace(20, 0), 1);
    // A missing coordinate counts as occupied.
    EXPECT_EQ(area.OccupiedSpace(nullptr, &y), 1);
    EXPECT_EQ(area.OccupiedSpace(&x, nullptr), 1);
    x = 3;
    EXPECT_EQ(area.OccupiedSpace(&x, &y), 0);
}

// A position or a path that logs its id when it is destroyed.
template <typename Node>
class Tracked : public Node {
  public:
    template <typename... Args>
    Tracked(int id, std::vector<int>& log, Args... args) : Node(args...), id(id), log(log) {}
    // Runs on deletion through a base pointer too, because override compiles only if Node's
    // destructor is virtual.
    ~Tracked() override { log.push_back(id); }

  private:
    int id;
    // Held by reference, so the log must outlive the node; the test declares it outside the area's
    // block.
    std::vector<int>& log;
};

// The area deletes its end points and the nodes of both lists, each once.
TEST(RoutingArea, DestructionReleasesEndPointsAndListNodes) {
    std::vector<int> deleted;
    {
        RoutingArea area(40, 40);
        // The area takes ownership here, so the nodes come from new and the test never deletes
        // them.
        Access::startPoint(area) = new Tracked<PositionLink>(1, deleted, 1, 2);
        Access::endPoint(area) = new Tracked<PositionLink>(2, deleted, 30, 31);
        Access::closedArea(area).AddTail(new Tracked<PositionLink>(3, deleted, 3, 3));
        Access::closedArea(area).AddTail(new Tracked<PositionLink>(4, deleted, 4, 3));
        Access::paths(area).AddTail(new Tracked<Path>(5, deleted));
    }
    // Sorting leaves the order of deletion open. A node deleted twice would repeat its id, and a
    // leaked one would be absent.
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
