/*
 * Converts between a drawing's units and grid cells, and chooses the scale for "auto". FacingGaps
 * and PortPitches turn rectangles and ports into lists of distances; AutoScale weighs these with
 * the block sizes and the grid's sides and returns a power of two. From then on the scale is a
 * plain argument: the cell functions divide by it and round, while UnitOf and RouteInUnits
 * multiply back. Nothing is kept between calls, and the conversions need a scale of at least 1.
 */
#include "drawing_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "lists/stable_sort.h"

namespace gridroute::drawing {

namespace {

int Clamped(double cells) {
    const double lowest = std::numeric_limits<int>::min();
    const double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::max(lowest, std::min(highest, cells)));
}

}  // namespace

namespace {

// The largest power of two N, up to kMaxScale, that leaves `value` units at
// least `cells` cells (value / N >= cells), or 1.
int LargestKeeping(double value, int cells) {
    int scale = 1;
    // Tests the next doubling before taking it. For 250 units and 30 cells, 125, 62.5 and 31.25
    // are enough but 15.6 is not, so the result is 8.
    while (scale < kMaxScale && value / (2.0 * scale) >= cells)
        scale *= 2;
    return scale;
}

// The value at `fraction` of the sorted values (0.5 the median, 0.25 the
// lower quartile); the values are not empty.
double ValueAt(std::vector<double>& values, double fraction) {
    // Rounds down to an index: of 8 values the lower quartile is the second smallest, and of 4 the
    // median is the lower of the middle two. On an empty list size() - 1 would wrap around.
    const auto at = static_cast<std::size_t>(static_cast<double>(values.size() - 1) * fraction);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

// A block's extent along an axis and across it [units].
struct Extent {
    double lo = 0;
    double hi = 0;
    double acrossLo = 0;
    double acrossHi = 0;
};

// Adds the gap from each block to the nearest block beyond its `hi` whose
// extent across overlaps its own.
void AddGapsAlong(std::vector<Extent> extents, std::vector<double>& gaps) {
    std::sort(extents.begin(), extents.end(),
              [](const Extent& a, const Extent& b) { return a.lo < b.lo; });
    for (const Extent& a : extents) {
        auto next = std::lower_bound(extents.begin(), extents.end(), a.hi,
                                     [](const Extent& e, double at) { return e.lo < at; });
        const auto last =
            extents.end() - next > kGapCandidates ? next + kGapCandidates : extents.end();
        for (; next != last; ++next) {
            if (next->acrossLo >= a.acrossHi || a.acrossLo >= next->acrossHi) continue;
            // In order of `lo`, the first block that overlaps across is the nearest, so the search
            // ends here even when that block only touches `a`. With `a` ending at 10 and two such
            // blocks starting at 10 and 25, no gap is added, not 15.
            if (next->lo > a.hi) gaps.push_back(next->lo - a.hi);
            break;
        }
    }
}

}  // namespace

int AutoScale(ScaleFacts facts) {
    int byDrawing = kMaxScale;
    bool limited = false;
    auto keep = [&](std::vector<double>& values, double fraction, int cells) {
        if (values.empty()) return;
        byDrawing = std::min(byDrawing, LargestKeeping(ValueAt(values, fraction), cells));
        limited = true;
    };
    keep(facts.smallerSides, 0.5, kAutoBlockCells);
    keep(facts.gaps, 0.25, kAutoGapCells);
    keep(facts.pitches, 0.25, kAutoPitchCells);
    // With nothing to measure, `byDrawing` would still be kMaxScale.
    if (!limited) byDrawing = 1;
    int byGrid = 1;
    const double longer = std::max(facts.width, facts.height);
    // A longer side of 10000 is tried as 10000, 5000 and 2500 cells, which gives 4.
    while (byGrid < kMaxScale && longer / byGrid > kAutoGridCells)
        byGrid *= 2;
    // The grid's bound wins when it is the larger, so blocks, gaps and pitches can get fewer cells
    // than their constants ask for.
    return std::max(byDrawing, byGrid);
}

std::vector<double> FacingGaps(const std::vector<UnitRect>& blocks) {
    std::vector<Extent> alongX, alongY;
    for (const UnitRect& r : blocks) {
        alongX.push_back({r.x, r.x + r.width, r.y, r.y + r.height});
        alongY.push_back({r.y, r.y + r.height, r.x, r.x + r.width});
    }
    std::vector<double> gaps;
    AddGapsAlong(std::move(alongX), gaps);
    AddGapsAlong(std::move(alongY), gaps);
    return gaps;
}

std::vector<double> PortPitches(std::vector<SidePort> ports) {
    StableSort(ports, [](const SidePort& a, const SidePort& b) {
        if (a.block != b.block) return a.block < b.block;
        if (a.side != b.side) return a.side < b.side;
        return a.offset < b.offset;
    });
    std::vector<double> pitches;
    for (std::size_t k = 1; k < ports.size(); ++k) {
        const SidePort& a = ports[k - 1];
        const SidePort& b = ports[k];
        if (a.block == b.block && a.side == b.side && b.offset > a.offset)
            pitches.push_back(b.offset - a.offset);
    }
    return pitches;
}

int CellOf(double unit, int scale) {
    // floor, not a plain cast, so that negative units go to the cell below: -1 at scale 8 is in
    // cell -1, not 0.
    return Clamped(std::floor(unit / scale));
}

void CellSpan(double start, double length, int scale, int& first, int& count) {
    first = CellOf(start, scale);
    // The last cell holds the unit just before start + length.
    const int last = Clamped(std::ceil((start + length) / scale) - 1);
    // A start of 10 and a length of 20 at scale 8 cover cells 1 to 3, so the count is 3. A span of
    // no length on a cell border puts `last` one before `first`, hence the minimum of 1.
    count = std::max(1, last - first + 1);
}

int CellsFor(double length, int scale) {
    return std::max(1, Clamped(std::ceil(length / scale)));
}

double UnitOf(int cell, int scale) {
    return static_cast<double>(cell) * scale;
}

std::string UnitsText(double units) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", units);
    return text;
}

std::optional<PointInUnits> ExactEnd(const StreamEnd& end) {
    if (!end.inUnits) return std::nullopt;
    PointInUnits at;
    at.x = end.inUnits->x;
    if (!end.freeY) at.y = end.inUnits->y;
    return at;
}

namespace {

// Moves the end `end` of a route to where the file put it, and with it the
// corner `next` beside it, along the segment between them.
void PlaceEnd(UnitPoint& end, UnitPoint& next, const PointInUnits& at) {
    // Both directions are noted before `end` moves, since moving it would spoil the comparison.
    // The corner follows only across the segment: an end (0, 8) beside a corner (40, 8), placed at
    // (3, 10), gives (3, 10) and (40, 10).
    const bool horizontal = end.y == next.y;
    const bool vertical = end.x == next.x;
    end.x = at.x;
    if (at.y) end.y = *at.y;
    if (horizontal && !vertical) next.y = end.y;
    if (vertical && !horizontal) next.x = end.x;
}

}  // namespace

std::vector<UnitPoint> RouteInUnits(const std::vector<Point>& cells, int scale,
                                    const std::optional<PointInUnits>& first,
                                    const std::optional<PointInUnits>& last) {
    std::vector<UnitPoint> points;
    for (const Point& c : cells)
        points.push_back({UnitOf(c.x, scale), UnitOf(c.y, scale)});
    if (points.empty()) return points;
    if (points.size() == 1) {
        for (const std::optional<PointInUnits>& at : {first, last}) {
            if (!at) continue;
            points[0].x = at->x;
            if (at->y) points[0].y = *at->y;
        }
        return points;
    }
    if (points.size() == 2) {
        // A straight run between two fixed ends may need a jog half way.
        UnitPoint a = points[0];
        UnitPoint b = points[1];
        const bool horizontal = a.y == b.y;
        if (first) {
            a.x = first->x;
            if (first->y) a.y = *first->y;
        }
        if (last) {
            b.x = last->x;
            if (last->y) b.y = *last->y;
        }
        // `horizontal` still describes the run before its ends were placed. If a run from x 0 to x
        // 80 gets the heights 17 and 20, it becomes (0, 17), (40, 17), (40, 20), (80, 20).
        if (horizontal && a.y != b.y) {
            const double middle = (a.x + b.x) / 2;
            points = {a, {middle, a.y}, {middle, b.y}, b};
        } else if (!horizontal && a.x != b.x) {
            const double middle = (a.y + b.y) / 2;
            points = {a, {a.x, middle}, {b.x, middle}, b};
        } else {
            points = {a, b};
        }
    } else {
        if (first) PlaceEnd(points[0], points[1], *first);
        if (last) PlaceEnd(points.back(), points[points.size() - 2], *last);
    }
    std::vector<UnitPoint> kept;
    for (const UnitPoint& p : points) {
        if (!kept.empty() && kept.back().x == p.x && kept.back().y == p.y) continue;
        kept.push_back(p);
    }
    return kept;
}

double LengthInUnits(const std::vector<UnitPoint>& points) {
    double length = 0;
    // Adding both differences gives the true length because one of them is zero in a horizontal or
    // vertical segment. Fewer than two points give 0.
    for (std::size_t k = 1; k < points.size(); ++k)
        length +=
            std::fabs(points[k].x - points[k - 1].x) + std::fabs(points[k].y - points[k - 1].y);
    return length;
}

}  // namespace gridroute::drawing
