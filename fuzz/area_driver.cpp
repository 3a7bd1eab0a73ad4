/*
 * Exercises a RoutingArea with operations and arguments read from the fuzz input and checks each
 * outcome with Require, against a small model or against a bitmap snapshot taken before the call.
 * NewArea builds the area and has to run first, since the operations dereference area_; Step then
 * picks one operation per call. InstallOp records the route ends in ends_, SearchOp uses them up,
 * and injected_ notes that foreign paths were put on the open list in between. HugeAreaOp stands
 * apart from this state and tries extreme dimensions on an area of its own.
 */
#include "area_driver.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <utility>

#include "testing/area_access.h"
#include "testing/shapes.h"

namespace gridroute::fuzz {
namespace {

using Access = RoutingAreaTestAccess;

// Bounds both sides of the driver's areas, so a snapshot copies at most 64 * 64 / 8 = 512 bytes.
constexpr int kMaxSide = 64;
// Counted over the life of the driver: NewArea does not reset searches_, so a fresh area does not
// bring a fresh allowance.
constexpr int kMaxSearches = 12;
constexpr int kMaxPolyline = 8;
constexpr int kSentinel = 0x5a5a5a5a;  // marks array entries that must stay unwritten
constexpr int kStepMargin = 30;        // a lattice step moves at most this far outside the profiles

using gridroute::test::Rect;
using gridroute::test::Segment;

// The four bounds are drawn independently, so xMin may exceed xMax and any side may lie outside
// the area. The operations have to cope with such inverted rectangles.
Rect AnyRect(FuzzInput& in, int width, int height) {
    int xMin = in.AnyCoord(width);
    int xMax = in.AnyCoord(width);
    int yMax = in.AnyCoord(height);
    int yMin = in.AnyCoord(height);
    return {xMin, xMax, yMax, yMin};
}

// Both ends are free of each other, so slanted segments and single points occur besides horizontal
// and vertical ones.
Segment AnySegment(FuzzInput& in, int width, int height) {
    int x1 = in.AnyCoord(width);
    int y1 = in.AnyCoord(height);
    int x2 = in.AnyCoord(width);
    int y2 = in.AnyCoord(height);
    return {x1, y1, x2, y2};
}

// The rectangle as the marking operations clamp it into the interior.
Rect ClampToInterior(const Rect& r, int width, int height) {
    // The interior starts at 1 but includes width - 1 and height - 1. With width 10, the span
    // -5..20 becomes 1..9. An inverted rectangle stays inverted, so loops over the result run zero
    // times.
    return {std::max(r.xMin, 1), std::min(r.xMax, width - 1), std::min(r.yMax, height - 1),
            std::max(r.yMin, 1)};
}

// Rows follow each other at paddedWidth bits, lowest bit of a byte first. With a padded width of
// 16, cell (10, 2) is bit 42, which is bit 2 of byte 5. There is no range check, so the cell must
// lie inside the bitmap.
bool Bit(const std::vector<unsigned char>& bitmap, int paddedWidth, int x, int y) {
    std::size_t bit = static_cast<std::size_t>(y) * paddedWidth + x;
    return (bitmap[bit / 8] >> (bit % 8) & 1) != 0;
}

// Every bit set in `before` is still set in `after`.
bool Superset(const std::vector<unsigned char>& after, const std::vector<unsigned char>& before) {
    // Both bitmaps must have the same size. Swapping the arguments turns the test round: it then
    // proves that bits were cleared and none set.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if ((after[i] & before[i]) != before[i]) return false;
    }
    return true;
}

// The wrapped difference b - a, its wrapped absolute value and the unit step
// from a toward b that the delta operations give.
struct Delta {
    int abs;
    int step;
};

Delta DeltaOf(int a, int b) {
    // Subtracts as unsigned because signed overflow would be undefined. From INT_MIN to INT_MAX
    // the difference wraps to -1, which gives abs 1 and step -1.
    int diff = static_cast<int>(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a));
    // A difference of INT_MIN has no positive counterpart and stays INT_MIN here, so abs can be
    // negative. The division below then gives INT_MIN / INT_MIN = 1 as the step.
    int abs = diff < 0 ? static_cast<int>(0u - static_cast<std::uint32_t>(diff)) : diff;
    return {abs, abs == 0 ? 0 : diff / abs};
}

// What OccupiedSpace answers for any cell: occupied left of column 0 and
// wherever the cell's byte index falls outside the bitmap, else the cell's bit.
int ExpectedOccupied(const std::vector<unsigned char>& bitmap, RoutingArea& area, int x, int y) {
    // Returning early also keeps x % 8 below from going negative, which would be an invalid shift
    // count.
    if (x < 0) return 1;
    // Computed in 64 bits so that extreme rows do not overflow. A column beyond the padded width
    // runs on into later rows: with a padded width of 16, cell (17, 0) gives bit 17 and so reads
    // the bit of (1, 1).
    std::int64_t bit = std::int64_t{y} * Access::paddedWidth(area) + x;
    std::int64_t byte = bit / 8;
    if (byte < 0 || byte >= static_cast<std::int64_t>(bitmap.size())) return 1;
    // x % 8 can stand in for bit % 8 because the padded width is a multiple of 8.
    return (bitmap[static_cast<std::size_t>(byte)] >> (x % 8) & 1) != 0 ? 1 : 0;
}

// An empty vector's data() may or may not be null. Returning null explicitly makes the zero-point
// case behave the same with each standard library.
int* DataOrNull(std::vector<int>& v) {
    return v.empty() ? nullptr : v.data();
}

bool IsDirection(int code) {
    // Relies on the direction codes being consecutive, with DIR_NONE lowest and DIR_NEG_X highest.
    return code <= DIR_NEG_X && code >= DIR_NONE;
}

// The cast is unchecked, so the node must already be known to be a Path. The seven outputs that
// are not needed all land in one variable.
int EvalOf(Link* node) {
    int eval = 0;
    int unused = 0;
    static_cast<Path*>(node)->GetParams(eval, unused, unused, unused, unused, unused, unused,
                                        unused);
    return eval;
}

// The open list is ascending by Eval (equal ones go by Distance, which this
// check leaves aside).
void CheckOpenListOrder(PointerList& paths) {
    CheckList(paths);
    Link* previous = nullptr;
    for (Link* node = paths.GetFirst(); node != nullptr; node = paths.GetNext(node)) {
        // Must come before EvalOf, whose static_cast would be undefined on a link of another type.
        // The previous node passed this test one round earlier.
        Require(dynamic_cast<Path*>(node) != nullptr);
        if (previous != nullptr) Require(EvalOf(previous) <= EvalOf(node));
        previous = node;
    }
}

}  // namespace

void AreaDriver::NewArea(FuzzInput& in) {
    // Of the sixteen values, 0 gives a default-constructed area, 1 a negative width with an
    // arbitrary height, and the rest sides of 0 to 64, zero included.
    int mode = in.Below(16);
    if (mode == 0) {
        area_ = std::make_unique<RoutingArea>();
    } else if (mode == 1) {
        int width = in.Between(-3, -1);
        area_ = std::make_unique<RoutingArea>(width, in.AnyInt());
    } else {
        // Drawn in its own statement: the order in which call arguments are evaluated is
        // unspecified, and two draws in one call could give a different area for the same input
        // under another compiler.
        int width = in.Between(0, kMaxSide);
        area_ = std::make_unique<RoutingArea>(width, in.Between(0, kMaxSide));
    }
    // The sides are read back from the area instead of taken from the arguments, since the
    // constructor may settle on others. A width of -1 with a height of INT_MAX must still leave
    // both within 0 to 64.
    width_ = Access::width(*area_);
    height_ = Access::height(*area_);
    Require(width_ >= 0 && width_ <= kMaxSide && height_ >= 0 && height_ <= kMaxSide);
    // Ends and injected paths belonged to the previous area. Keeping them would make SearchOp
    // expect a route where nothing is installed.
    ends_ = Ends{};
    injected_ = false;
    CheckArea();
    CheckIdle();
}

void AreaDriver::CheckArea() {
    RoutingArea& area = *area_;
    int padded = Access::paddedWidth(area);
    // The padded width is the width rounded up to whole bytes: 13 gives 16, and 16 stays 16, as 24
    // would fail the last condition.
    Require(padded % 8 == 0 && padded >= width_ && padded < width_ + 8);
    Require(Access::bitmapBytes(area) == padded * height_ / 8);
    Bitmap bitmap = Snapshot();
    // The padding bits right of the last column belong to no cell and must be clear.
    for (int y = 0; y < height_; ++y) {
        for (int x = width_; x < padded; ++x)
            Require(!Bit(bitmap, padded, x, y));
    }
}

void AreaDriver::Step(FuzzInput& in, NodePool& pool) {
    // Cells, obstacles, installing, searching and tags take two of the sixteen values each, the
    // other operations one. Installing and searching are separate steps, so other operations can
    // run between them and alter the grid or the open list.
    switch (in.Below(16)) {
        case 0:
        case 1:
            CellOp(in);
            break;
        case 2:
        case 3:
            ObstacleOp(in, pool);
            break;
        case 4:
            QueryOp(in);
            break;
        case 5:
            ProfileOp(in);
            break;
        case 6:
            StatsOp(in);
            break;
        case 7:
            PortOp(in);
            break;
        case 8:
            ChildrenOp(in, pool);
            break;
        case 9:
        case 10:
            InstallOp(in);
            break;
        case 11:
        case 12:
            SearchOp(in);
            break;
        case 13:
            OpenListOp(in, pool);
            break;
        default:
            TagOp(in);
            break;
    }
}

void AreaDriver::CellOp(FuzzInput& in) {
    RoutingArea& area = *area_;
    int x = in.AnyCoord(width_);
    int y = in.AnyCoord(height_);
    bool inside = InGrid(x, y);
    Require(area.OutOfBounds(x, y) == (inside ? 0 : 1));
    Bitmap before = Snapshot();
    switch (in.Below(4)) {
        case 0:
            area.FillInSpace(x, y);
            if (inside) Require(area.OccupiedSpace(x, y) == 1);
            break;
        case 1:
            area.ClearSpace(x, y);
            if (inside) Require(area.OccupiedSpace(x, y) == 0);
            break;
        case 2:
            Require(area.OccupiedSpace(&x, &y) == area.OccupiedSpace(x, y));
            // A missing coordinate reads as occupied, whatever the other one is.
            Require(area.OccupiedSpace(nullptr, &y) == 1 && area.OccupiedSpace(&x, nullptr) == 1);
            break;
        default:
            Require(area.OccupiedSpace(x, y) == ExpectedOccupied(before, area, x, y));
            break;
    }
    // Writes outside the grid must have no effect at all, not even on padding bits or on a cell of
    // another row that the same bit index would reach.
    if (!inside) Require(Snapshot() == before);
}

void AreaDriver::ObstacleOp(FuzzInput& in, NodePool& pool) {
    RoutingArea& area = *area_;
    Bitmap before = Snapshot();
    // Tells the check after the switch which way the bitmap may have changed: bits added, or bits
    // removed.
    bool adds = false;
    switch (in.Below(8)) {
        case 0: {
            Rect r = AnyRect(in, width_, height_);
            area.AddSolidRect(r.xMin, r.xMax, r.yMax, r.yMin);
            // The area clamps too, so just the clamped cells are promised to be marked. For an
            // inverted rectangle the loops below check nothing.
            Rect c = ClampToInterior(r, width_, height_);
            for (int x = c.xMin; x <= c.xMax; ++x) {
                for (int y = c.yMin; y <= c.yMax; ++y)
                    Require(area.OccupiedSpace(x, y) == 1);
            }
            adds = true;
            break;
        }
        case 1: {
            Rect r = AnyRect(in, width_, height_);
            area.ClearSolidRect(r.xMin, r.xMax, r.yMax, r.yMin);
            Rect c = ClampToInterior(r, width_, height_);
            // An inverted or fully clamped-away rectangle has no cells to query. The query uses
            // the clamped bounds because, as the next case requires, a rectangle reaching outside
            // the interior is reported occupied even where all is clear.
            if (c.xMin <= c.xMax && c.yMin <= c.yMax) {
                Require(area.OccupiedSolidRect(c.xMin, c.xMax, c.yMax, c.yMin) == 0);
            }
            break;
        }
        case 2: {
            Rect r = AnyRect(in, width_, height_);
            int occupied = area.OccupiedSolidRect(r.xMin, r.xMax, r.yMax, r.yMin);
            Require(occupied == 0 || occupied == 1);
            if (r.xMin < 1 || r.xMax > width_ - 1 || r.yMax > height_ - 1 || r.yMin < 1) {
                Require(occupied == 1);
            }
            // A query must leave the bitmap identical, which is stricter than the subset check
            // after the switch, so this case returns by itself.
            Require(Snapshot() == before);
            return;
        }
        case 3:
        case 4: {
            Segment g = AnySegment(in, width_, height_);
            adds = in.Bool();
            if (adds) {
                area.AddOrthoLine(g.x1, g.y1, g.x2, g.y2);
            } else {
                area.ClearOrthoLine(g.x1, g.y1, g.x2, g.y2);
            }
            break;
        }
        case 5:
        case 6: {
            int count = in.Below(kMaxPolyline + 1);
            std::vector<int> xs(count), ys(count);
            for (int i = 0; i < count; ++i) {
                xs[i] = in.AnyCoord(width_);
                ys[i] = in.AnyCoord(height_);
            }
            bool null = in.Below(8) == 0;
            // With null arrays any count is allowed, as there is nothing to read. With real arrays
            // the count stays at or below their length, so the area is never told to read past
            // them, while zero and negative counts still occur.
            int numPoints = null ? in.AnyInt() : in.Between(-2, count);
            int* px = null ? nullptr : DataOrNull(xs);
            int* py = null ? nullptr : DataOrNull(ys);
            adds = in.Bool();
            if (adds) {
                area.AddPath(numPoints, px, py);
            } else {
                area.RemovePath(numPoints, px, py);
            }
            break;
        }
        default: {
            Path* path = pool.PickPath(in);
            area.RemovePath(path);
            // The path keeps its node list when it is removed from the grid, and the links must
            // still be intact.
            if (path != nullptr && path->GetNodeList() != nullptr) {
                CheckList(*path->GetNodeList());
            }
            break;
        }
    }
    Bitmap after = Snapshot();
    // An adding operation may set bits but clear none; a removing one may clear bits but set none.
    Require(adds ? Superset(after, before) : Superset(before, after));
    int padded = Access::paddedWidth(area);
    // With either side zero the bitmap is empty, but one of the two loops below could still run
    // and read from it.
    if (width_ == 0 || height_ == 0) return;
    // Row 0 and column 0 lie outside the interior that obstacles are clamped to, so neither
    // marking nor clearing may change them.
    for (int x = 0; x < width_; ++x) {
        Require(Bit(after, padded, x, 0) == Bit(before, padded, x, 0));
    }
    for (int y = 0; y < height_; ++y) {
        Require(Bit(after, padded, 0, y) == Bit(before, padded, 0, y));
    }
}

void AreaDriver::QueryOp(FuzzInput& in) {
    RoutingArea& area = *area_;
    Bitmap before = Snapshot();
    switch (in.Below(4)) {
        case 0: {
            int x = in.AnyCoord(width_);
            int y = in.AnyCoord(height_);
            int type = area.SpaceType(x, y);
            Require(type == SPACE_FREE || type == SPACE_SOLID || type == SPACE_LINE);
            Require((type == SPACE_FREE) == (area.OccupiedSpace(x, y) == 0));
            break;
        }
        case 1: {
            Rect r = AnyRect(in, width_, height_);
            int margin = in.AnyInt();
            int out = area.RectOutOfBounds(r.xMin, r.xMax, r.yMax, r.yMin, margin);
            // Widened so that height_ - m cannot overflow in the expected value.
            std::int64_t m = margin;
            bool expected = r.xMin < m || r.yMax > height_ - m || r.xMax > width_ - m || r.yMin < m;
            // Nearer the int limits the area's own arithmetic may wrap, so only the range of its
            // answer is checked there. The lower bound is exact: 64 - (INT_MIN + 65) is INT_MAX,
            // while a margin one lower would no longer fit.
            if (margin > INT_MIN + kMaxSide && margin < INT_MAX - kMaxSide) {
                Require(out == (expected ? 1 : 0));
            }
            Require(out == 0 || out == 1);
            break;
        }
        case 2: {
            Rect r = AnyRect(in, width_, height_);
            int free = area.AreaFreeOfRects(r.xMin, r.xMax, r.yMax, r.yMin, in.AnyInt());
            Require(free == 0 || free == 1);
            break;
        }
        default: {
            Rect r = AnyRect(in, width_, height_);
            int available = area.AvailableRectArea(r.xMin, r.xMax, r.yMax, r.yMin);
            Require(available == 0 || available == 1);
            break;
        }
    }
    Require(Snapshot() == before);
}

void AreaDriver::ProfileOp(FuzzInput& in) {
    RoutingArea& area = *area_;
    switch (in.Below(4)) {
        case 0: {
            int value = in.AnyInt();
            // Half the draws use a limit that a real side could have, so that valid profiles come
            // up; the others may be any int, including negative ones.
            int limit = in.Bool() ? in.Between(0, kMaxSide) : in.AnyInt();
            int profile[11];
            std::fill(profile, profile + 11, kSentinel);
            if (in.Below(8) == 0) {
                area.CreateProfile(value, limit, nullptr);
                break;
            }
            area.CreateProfile(value, limit, profile);
            // An entry is valid from 1 to limit - 1. The subtraction is done in 64 bits because
            // limit may be INT_MIN.
            bool anyValid = std::any_of(profile, profile + 11, [limit](int v) {
                return v >= 1 && static_cast<std::int64_t>(v) <= std::int64_t{limit} - 1;
            });
            bool valueValid = value >= 1 && std::int64_t{value} <= std::int64_t{limit} - 1;
            // A value that is itself valid must appear among the eleven entries, not merely near
            // them.
            if (valueValid) Require(std::find(profile, profile + 11, value) != profile + 11);
            // Profiles are all or nothing: with no valid entry nothing more is promised, but a
            // single valid one means that all eleven must be valid.
            if (!anyValid) break;
            for (int v : profile)
                Require(v >= 1 && std::int64_t{v} <= std::int64_t{limit} - 1);
            // Ascending order is required for values within 2^29 of zero, far enough from the int
            // limits that small offsets cannot wrap.
            bool modest = value > -(1 << 29) && value < (1 << 29);
            if (modest) Require(std::is_sorted(profile, profile + 11));
            break;
        }
        case 1:
            if (in.Bool()) {
                area.CreateXProfile();
            } else {
                area.CreateYProfile();
            }
            break;
        default: {
            int v = in.AnyInt();
            int up[2] = {area.NextHighestLocX2(v), area.NextHighestLocY2(v)};
            int down[2] = {area.NextLowestLocX2(v), area.NextLowestLocY2(v)};
            for (int i = 0; i < 2; ++i) {
                // A step must move strictly in its direction, or a walk along the lattice would
                // stall. Within 30 of the int limits the sum could wrap, so nothing is asserted
                // there.
                if (v < INT_MAX - kStepMargin) Require(up[i] > v);
                if (v > INT_MIN + kStepMargin) Require(down[i] < v);
            }
            break;
        }
    }
}

void AreaDriver::StatsOp(FuzzInput& in) {
    RoutingArea& area = *area_;
    Bitmap before = Snapshot();
    int x1 = in.Coord(width_);
    int y1 = in.Coord(height_);
    int x2 = in.Coord(width_);
    int y2 = in.Coord(height_);
    int dx = x2 - x1 < 0 ? x1 - x2 : x2 - x1;
    int dy = y2 - y1 < 0 ? y1 - y2 : y2 - y1;
    switch (in.Below(5)) {
        case 0: {
            PositionLink from(x1, y1);
            PositionLink to(x2, y2);
            int out[5];
            std::fill(out, out + 5, kSentinel);
            PositionLink* pFrom = in.Below(16) == 0 ? nullptr : &from;
            PositionLink* pTo = in.Below(16) == 0 ? nullptr : &to;
            area.GetStats(pFrom, pTo, out[0], out[1], out[2], out[3], out[4]);
            // True for exactly one non-zero difference: a horizontal or vertical segment of at
            // least one cell. Points, slanted segments and null ends must leave all five outputs
            // unwritten.
            bool measured = pFrom != nullptr && pTo != nullptr && (dx == 0) != (dy == 0);
            if (!measured) {
                Require(std::all_of(out, out + 5, [](int v) { return v == kSentinel; }));
                break;
            }
            int length = std::max(dx, dy);
            // From (3, 5) to (3, 12) the length is 7, so the second output may reach 70, ten per
            // cell. The last three outputs share the same cells between them and together cannot
            // exceed 7.
            Require(out[0] == length && out[1] >= 0 && out[1] <= 10 * length);
            Require(out[2] >= 0 && out[3] >= 0 && out[4] >= 0);
            Require(out[2] + out[3] + out[4] <= length);
            break;
        }
        case 1: {
            int a = in.AnyCoord(width_);
            int b = in.AnyCoord(height_);
            int c = in.AnyCoord(width_);
            int d = in.AnyCoord(height_);
            int absDx = kSentinel, absDy = kSentinel, stepX = kSentinel, stepY = kSentinel;
            int orthogonal = area.GetDeltasOrthogonal(a, b, c, d, absDx, absDy, stepX, stepY);
            Delta alongX = DeltaOf(a, c);
            Delta alongY = DeltaOf(b, d);
            Require(absDx == alongX.abs && stepX == alongX.step);
            Require(absDy == alongY.abs && stepY == alongY.step);
            // Exactly one distance must be non-zero, so (4, 0) passes while (0, 0) and (3, 5)
            // fail. A wrapped distance of INT_MIN is not greater than zero, and so passes beside a
            // positive one.
            bool expected = absDx != absDy && !(absDx > 0 && absDy > 0);
            Require(orthogonal == (expected ? 1 : 0));
            int again[4];
            // Both functions must agree on the four values; only the orthogonal verdict is extra.
            area.GetDeltas(a, b, c, d, again[0], again[1], again[2], again[3]);
            Require(again[0] == absDx && again[1] == absDy && again[2] == stepX &&
                    again[3] == stepY);
            break;
        }
        case 2: {
            int near = kSentinel;
            area.LineSegNearEval(x1, y1, x2, y2, near);
            // Slanted segments are allowed here, so the bound counts both directions: (0, 0) to
            // (3, 4) may give at most 70.
            Require(near >= 0 && near <= 10 * (dx + dy));
            break;
        }
        case 3: {
            int x = in.AnyCoord(width_);
            int y = in.AnyCoord(height_);
            int side = area.NearEvalSideBySide(x, y);
            int upDown = area.NearEvalUpAndDown(x, y);
            Require(side >= 0 && side <= 10 && upDown >= 0 && upDown <= 10);
            // Outside the grid both evaluations must take their maximum of 10.
            if (area.OutOfBounds(x, y) == 1) Require(side == 10 && upDown == 10);
            break;
        }
        default: {
            int solid = kSentinel, runs = kSentinel, continued = kSentinel;
            area.LineSegTraversals(x1, y1, x2, y2, solid, runs, continued);
            Require(solid >= 0 && runs >= 0 && continued >= 0);
            Require(solid + runs + continued <= std::max(dx, dy));
            break;
        }
    }
    Require(Snapshot() == before);
}

void AreaDriver::PortOp(FuzzInput& in) {
    RoutingArea& area = *area_;
    PointerList& closed = Access::closedArea(area);
    switch (in.Below(5)) {
        case 0: {
            int x = in.AnyCoord(width_);
            int y = in.AnyCoord(height_);
            int port = area.GetPortLoc(x, y);
            Require(IsDirection(port));
            if (!InGrid(x, y)) Require(port == DIR_NONE);
            break;
        }
        case 1: {
            // One half of the draws covers the valid codes plus one beyond each end, where an
            // off-by-one mistake would show.
            int code = in.Bool() ? in.Between(DIR_NONE - 1, DIR_NEG_X + 1) : in.AnyInt();
            int index = area.GetDirectionIndex(code);
            // Indices count down from the highest code: DIR_NEG_X gives 0, the code below it 1.
            // DIR_NONE and codes out of range give -1.
            int expected = code <= DIR_NEG_X && code > DIR_NONE ? DIR_NEG_X - code : -1;
            Require(index == expected);
            break;
        }
        case 2: {
            int x = in.AnyCoord(width_);
            int y = in.AnyCoord(height_);
            int xs[4];
            int ys[4];
            std::fill(xs, xs + 4, kSentinel);
            std::fill(ys, ys + 4, kSentinel);
            bool null = in.Below(8) == 0;
            area.GeneratePositions2(x, y, null ? nullptr : xs, null ? nullptr : ys);
            if (null) break;
            // The four positions come in a fixed order: smaller x, greater y, greater x, smaller
            // y. Each keeps the other coordinate unchanged.
            Require(ys[0] == y && xs[1] == x && ys[2] == y && xs[3] == x);
            if (x > INT_MIN + kStepMargin) Require(xs[0] < x);
            if (x < INT_MAX - kStepMargin) Require(xs[2] > x);
            if (y < INT_MAX - kStepMargin) Require(ys[1] > y);
            if (y > INT_MIN + kStepMargin) Require(ys[3] < y);
            break;
        }
        case 3: {
            int before = closed.NumLinks();
            // Asks the area for its start point, since that is what decides whether positions are
            // added. The count is taken as a difference because earlier operations may have left
            // entries in the closed list.
            bool installed = Access::startPoint(area) != nullptr;
            area.InitClosedArea();
            int added = closed.NumLinks() - before;
            Require(installed ? added >= 1 && added <= 7 : added == 0);
            break;
        }
        default: {
            int x = in.AnyCoord(width_);
            int found = area.InClosedArea5(x, in.AnyCoord(height_));
            Require(found == 0 || found == 1);
            break;
        }
    }
    CheckList(closed);
}

void AreaDriver::ChildrenOp(FuzzInput& in, NodePool& pool) {
    RoutingArea& area = *area_;
    PointerList& closed = Access::closedArea(area);
    int freshX = in.AnyCoord(width_);
    PositionLink fresh(freshX, in.AnyCoord(height_));
    // Covers both a position that belongs to no list and one picked from the pool, which may be
    // null.
    PositionLink* position = in.Bool() ? &fresh : pool.PickPosition(in);
    int closedBefore = closed.NumLinks();
    PointerList* children = nullptr;
    // Holds the list until the pool adopts it, so the early returns below do not leak it. It stays
    // empty when the children go into a list from the pool.
    std::unique_ptr<PointerList> made;  // the list GenerateChildren4 makes
    int childrenBefore = 0;
    if (in.Bool()) {
        children = pool.PickList(in);
        // A list from the pool may already hold links, and only those added by the call are to be
        // judged.
        if (children != nullptr) childrenBefore = children->NumLinks();
        area.GenerateChildren(position, children);
        if (children == nullptr) {
            Require(closed.NumLinks() == closedBefore);
            return;
        }
    } else {
        made.reset(area.GenerateChildren4(position));
        children = made.get();
        // When there are no children this variant returns null, not an empty list.
        Require(children == nullptr || children->NumLinks() > 0);
        if (children == nullptr) {
            Require(closed.NumLinks() == closedBefore);
            return;
        }
    }
    CheckList(closed);
    CheckList(*children);
    int added = children->NumLinks() - childrenBefore;
    // Each child needs its own entry in the closed list, so both lists must grow by the same
    // number, four at most.
    Require(added >= 0 && added <= 4 && closed.NumLinks() == closedBefore + added);
    Require(position != nullptr || added == 0);
    // Past this point position is known to be non-null, since a null one has just been required to
    // add nothing.
    if (added == 0) return;
    int px = 0;
    int py = 0;
    position->GetData(px, py);
    // New children are appended, so the last links of the list are this call's. Starting there
    // skips whatever the list held before.
    Link* node = children->GetFromBack(added);
    for (int i = 0; i < added; ++i, node = children->GetNext(node)) {
        auto* child = dynamic_cast<PositionLink*>(node);
        Require(child != nullptr);
        int x = 0;
        int y = 0;
        child->GetData(x, y);
        // Exactly one coordinate differs, so each move is horizontal or vertical and never stays
        // in place.
        Require(InGrid(x, y) && (x == px) != (y == py));
        Require(area.InClosedArea5(x, y) == 1);
    }
    // Hands ownership over; a pool list was used if made is empty, and null is passed then.
    pool.AdoptList(made.release());
}

int AreaDriver::EndCoord(FuzzInput& in, int span) {
    switch (in.Below(8)) {
        case 6:
            return in.Coord(span);
        case 7:
            return in.AnyCoord(span);
        default:
            // Six of the eight values stay within the grid, which gives most searches a chance to
            // run. With a span of 0 the range shrinks to 0..0, a coordinate that is outside an
            // empty grid.
            return in.Between(0, std::max(span - 1, 0));
    }
}

void AreaDriver::InstallOp(FuzzInput& in) {
    RoutingArea& area = *area_;
    int freeEnd = in.Below(8);  // 1: the first end is free in y, 2: the second, 3: both
    ends_.x1 = EndCoord(in, width_);
    ends_.y1 = freeEnd == 1 || freeEnd == 3 ? FREE_COORD : EndCoord(in, height_);
    ends_.x2 = EndCoord(in, width_);
    ends_.y2 = freeEnd == 2 || freeEnd == 3 ? FREE_COORD : EndCoord(in, height_);
    // Remembered for SearchOp, whose expectations depend on whether ends are waiting and on what
    // they are.
    ends_.installed = true;
    area.InstallEndPoints(ends_.x1, ends_.y1, ends_.x2, ends_.y2);
    Require(Access::startPoint(area) != nullptr && Access::endPoint(area) != nullptr);
    int mode = Access::endMode(area);
    // When the first end is free the area swaps the two, so that the search starts from the fixed
    // one: (5, free) and (40, 12) give start (40, 12) and end column 5. Two free ends also take
    // this branch. The mode records the swap.
    if (ends_.y1 == FREE_COORD) {
        Require(mode == DIR_NEG_X && Access::startX(area) == ends_.x2 &&
                Access::startY(area) == ends_.y2 && Access::endX(area) == ends_.x1 &&
                Access::endY(area) == FREE_COORD);
    } else if (ends_.y2 == FREE_COORD) {
        Require(mode == DIR_POS_X && Access::startX(area) == ends_.x1 &&
                Access::startY(area) == ends_.y1 && Access::endX(area) == ends_.x2 &&
                Access::endY(area) == FREE_COORD);
    } else {
        Require(mode == DIR_NONE && Access::startX(area) == ends_.x1 &&
                Access::startY(area) == ends_.y1 && Access::endX(area) == ends_.x2 &&
                Access::endY(area) == ends_.y2);
    }
}

// A free end is judged by its column alone, a fixed one by its whole cell, and two free ends leave
// no cell to start from. This covers just the ends: a search that is not refused may still find no
// route.
bool AreaDriver::Refused() const {
    bool free1 = ends_.y1 == FREE_COORD;
    bool free2 = ends_.y2 == FREE_COORD;
    if (free1 && free2) return true;
    if (free1) return !InGrid(ends_.x2, ends_.y2) || ends_.x1 < 0 || ends_.x1 >= width_;
    if (free2) return !InGrid(ends_.x1, ends_.y1) || ends_.x2 < 0 || ends_.x2 >= width_;
    return !InGrid(ends_.x1, ends_.y1) || !InGrid(ends_.x2, ends_.y2);
}

void AreaDriver::SearchOp(FuzzInput& in) {
    if (searches_ >= kMaxSearches) return;
    ++searches_;
    RoutingArea& area = *area_;
    // Small limits include zero and negatives and often cut a route short; large ones leave room
    // for a complete route.
    int maxPoints = in.Bool() ? in.Between(-3, 12) : in.Between(13, 1000);
    bool nullArrays = in.Below(16) == 0;
    // Null arrays must be treated as having no room even though maxPoints itself stays as drawn.
    int capacity = nullArrays ? 0 : std::max(maxPoints, 0);
    // One entry more than asked for, which must stay unwritten too.
    std::vector<int> xs(capacity + 1, kSentinel), ys(capacity + 1, kSentinel),
        aux(capacity + 1, kSentinel);
    int* px = nullArrays ? nullptr : xs.data();
    int* py = nullArrays ? nullptr : ys.data();
    int* paux = nullArrays ? nullptr : aux.data();
    Bitmap before = Snapshot();
    int pathsBefore = Access::paths(area).NumLinks();
    int closedBefore = Access::closedArea(area).NumLinks();
    int numPoints = kSentinel;
    area.GetSolutionPath(maxPoints, numPoints, px, py, paux);
    Bitmap after = Snapshot();
    // Without installed ends the search must report zero points and leave the bitmap and both
    // lists as they were.
    if (!ends_.installed) {
        Require(numPoints == 0 && after == before);
        Require(Access::paths(area).NumLinks() == pathsBefore);
        Require(Access::closedArea(area).NumLinks() == closedBefore);
        return;
    }
    // A negative limit may come back as a negative count, but no lower than the limit: for -3 the
    // count lies in -3..0. Otherwise it is at least 0.
    Require(numPoints <= capacity && numPoints >= std::min(maxPoints, 0));
    if (Refused()) Require(numPoints == 0);
    // Runs through the guard entry at index capacity. Entries below the count must have been
    // filled, with 0 in aux, and those from the count on must still hold the sentinel in all three
    // arrays.
    for (int i = 0; i <= capacity; ++i) {
        bool written = i < numPoints;
        Require(!written || aux[i] == 0);
        Require(written || (xs[i] == kSentinel && ys[i] == kSentinel && aux[i] == kSentinel));
    }
    CheckIdle();
    if (numPoints <= 0) {
        Require(after == before);
    } else {
        // A found route is drawn into the grid by the search itself, so bits may be added but none
        // removed.
        Require(Superset(after, before));
        // A path added by OpenListOp may have become the solution without starting at the
        // installed end, so the route's shape is checked only when there was none.
        if (!injected_) CheckRoute(xs, ys, numPoints, maxPoints);
        // Drawing the returned points again must change nothing, which proves that the search had
        // already marked every cell they cover. The arrays are real here, since null ones force a
        // count of at most 0.
        area.AddPath(numPoints, xs.data(), ys.data());
        Require(Snapshot() == after);
    }
    // A search uses up the installed ends and clears the open list. The repeat below must
    // therefore find nothing and write nothing.
    ends_.installed = false;
    injected_ = false;
    std::vector<int> keptXs = xs;
    int again = kSentinel;
    area.GetSolutionPath(maxPoints, again, px, py, paux);
    Require(again == 0 && xs == keptXs && Snapshot() == after);
}

void AreaDriver::CheckRoute(const std::vector<int>& xs, const std::vector<int>& ys, int numPoints,
                            int maxPoints) const {
    for (int i = 0; i < numPoints; ++i) {
        Require(InGrid(xs[i], ys[i]));
        // Neighbouring points share a column or a row. Equal points pass too.
        if (i > 0) Require(xs[i] == xs[i - 1] || ys[i] == ys[i - 1]);
    }
    // The route runs in the order the ends were given to InstallEndPoints, even when a free first
    // end made the search start from the second. For a free end any row will do.
    Require(xs[0] == ends_.x1 && (ends_.y1 == FREE_COORD || ys[0] == ends_.y1));
    // A count equal to the limit may mean a route cut off at a corner, so the last point is tested
    // only when there was room left.
    if (numPoints < maxPoints) {
        int last = numPoints - 1;
        Require(xs[last] == ends_.x2 && (ends_.y2 == FREE_COORD || ys[last] == ends_.y2));
    }
}

void AreaDriver::CheckIdle() {
    Require(gridroute::test::IsIdle(*area_));
}

void AreaDriver::OpenListOp(FuzzInput& in, NodePool& pool) {
    RoutingArea& area = *area_;
    PointerList& paths = Access::paths(area);
    switch (in.Below(4)) {
        case 0: {
            Path* path = in.Below(8) == 0 ? nullptr : pool.TakeLoosePath(in);
            int before = paths.NumLinks();
            area.AddPathToPaths(path);
            Require(paths.NumLinks() == before + (path != nullptr ? 1 : 0));
            // Such a path was not grown from the installed start, so the next search may return a
            // route that CheckRoute would reject.
            if (path != nullptr) injected_ = true;
            CheckOpenListOrder(paths);
            break;
        }
        case 1: {
            Path* path = pool.PickPath(in);
            int solution = area.IsSolutionPath(path);
            PositionLink* last = path != nullptr ? path->GetLastPoint() : nullptr;
            // A null path or one without a last point is no solution. Otherwise the last point
            // must match the end's column, and its row too unless the mode says that the end is
            // free.
            int expected = 0;
            if (last != nullptr) {
                int x = 0;
                int y = 0;
                last->GetData(x, y);
                expected = x == Access::endX(area) &&
                                   (Access::endMode(area) != DIR_NONE || y == Access::endY(area))
                               ? 1
                               : 0;
            }
            Require(solution == expected);
            break;
        }
        case 2:
            area.InstallStructs();
            break;
        default:
            area.DeleteStructs();
            // Deleting the structures drops the installed ends and any injected paths, so the
            // driver's record has to follow, or the next search would be checked as if ends were
            // present.
            ends_.installed = false;
            injected_ = false;
            CheckIdle();
            break;
    }
}

void AreaDriver::TagOp(FuzzInput& in) {
    RoutingArea& area = *area_;
    Bitmap before = Snapshot();
    int count = in.Below(kMaxPolyline + 1);
    std::vector<int> xs(count), ys(count);
    for (int i = 0; i < count; ++i) {
        xs[i] = in.AnyCoord(width_);
        ys[i] = in.AnyCoord(height_);
    }
    bool null = in.Below(16) == 0;
    int numPoints = null ? in.AnyInt() : in.Between(-2, count);
    int* px = null ? nullptr : DataOrNull(xs);
    int* py = null ? nullptr : DataOrNull(ys);
    // Starts from a value other than zero, so the check for (0, 0) below proves that the outputs
    // were written.
    int tagX = kSentinel;
    int tagY = kSentinel;
    if (in.Bool()) {
        area.PlaceTag(numPoints, px, py, tagX, tagY);
    } else {
        int sizeA = in.AnyInt();
        int sizeB = in.AnyInt();
        bool leftward = in.Bool();
        bool rightward = in.Bool();
        area.PlaceTag(numPoints, px, py, sizeA, sizeB, tagX, tagY, leftward, rightward);
    }
    // With no points or no arrays, both overloads must put the tag at (0, 0).
    if (numPoints <= 0 || px == nullptr || py == nullptr) Require(tagX == 0 && tagY == 0);
    Require(Snapshot() == before);
}

AreaDriver::Bitmap AreaDriver::Snapshot() {
    RoutingArea& area = *area_;
    unsigned char* bits = Access::bitmap(area);
    int bytes = Access::bitmapBytes(area);
    // An area without a bitmap gives an empty copy. Two such copies compare equal, so the
    // unchanged checks still hold.
    if (bits == nullptr) return Bitmap();
    return Bitmap(bits, bits + bytes);
}

// Works on a local area, because these sides exceed what the driver's checks allow for.
void HugeAreaOp(FuzzInput& in) {
    // The sizes press on the rounding and on the product of the sides. INT_MAX - 7 is the largest
    // int divisible by 8, while INT_MAX rounded up to whole bytes would no longer fit. The pair 1
    // << 16 by 1 << 8 is an ordinary case of 2 MiB.
    static constexpr std::pair<int, int> kSizes[] = {
        {INT_MAX, 0},       {0, INT_MAX},     {INT_MAX, INT_MAX}, {INT_MAX, 1},
        {INT_MAX - 7, 0},   {1 << 20, 8},     {INT_MIN, INT_MIN}, {-1, INT_MAX},
        {INT_MAX, INT_MIN}, {1 << 16, 1 << 8}};
    constexpr int kCount = static_cast<int>(sizeof kSizes / sizeof kSizes[0]);
    auto [w, h] = kSizes[in.Below(kCount)];
    std::unique_ptr<RoutingArea> area;
    try {
        area = std::make_unique<RoutingArea>(w, h);
    } catch (const std::bad_alloc&) {
        return;
    }
    // There is no model of the grid here, so the answers are checked just for lying in their valid
    // ranges.
    for (int i = 0; i < 4; ++i) {
        int x = in.Extreme();
        int y = in.Extreme();
        area->FillInSpace(x, y);
        Require(area->OccupiedSpace(x, y) == 0 || area->OccupiedSpace(x, y) == 1);
        area->ClearSpace(x, y);
        Require(area->OutOfBounds(x, y) == 0 || area->OutOfBounds(x, y) == 1);
        int type = area->SpaceType(x, y);
        Require(type == SPACE_FREE || type == SPACE_SOLID || type == SPACE_LINE);
        Require(IsDirection(area->GetPortLoc(x, y)));
        int near = area->NearEvalSideBySide(x, y) + area->NearEvalUpAndDown(x, y);
        Require(near >= 0 && near <= 20);
        int x2 = in.Extreme();
        // Repeated on the same area with no search between, so each call has to replace the ends
        // of the one before.
        area->InstallEndPoints(x, y, x2, in.Extreme());
    }
}

}  // namespace gridroute::fuzz
