#include "diagram/ports/port_plan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <optional>

#include "diagram/ends.h"
#include "diagram/nesting.h"
#include "diagram/ports/port_sketch.h"
#include "diagram/ports/side_geometry.h"
#include "lists/stable_sort.h"
#include "numeric/wide_product.h"

namespace gridroute {

namespace {

// Along one axis, the aim at the span b0 ... b1 from the span a0 ... a1: the
// middle of their overlap, or the middle of b's span [doubled].
long long AimAlong(long long a0, long long a1, long long b0, long long b1) {
    const long long lo = std::max(a0, b0);
    const long long hi = std::min(a1, b1);
    return lo <= hi ? lo + hi : b0 + b1;
}

// The components of a doubled vector along a side (toward larger offsets)
// and along the side's outward normal.
void SideFrame(Side side, Doubled v, long long& along, long long& normal) {
    along = Upright(side) ? v.y : v.x;
    switch (side) {
        case Side::Left:
            normal = -v.x;
            return;
        case Side::Right:
            normal = v.x;
            return;
        case Side::Top:
            normal = -v.y;
            return;
        case Side::Bottom:
            break;
    }
    normal = v.y;
}

// Along one axis, where an end on the span a0 ... a1 (`aFixed`: a diamond,
// whose ends keep to its vertex) places itself toward the span b0 ... b1
// (`bFixed` alike) [doubled]: the middle of its own span, unless the spans
// overlap, when the two ends meet on one row (column): the middle of the
// overlap, or the diamond's vertex when one of them is a diamond (kept
// within the overlap). Both ends of a stream between two blocks place
// themselves alike.
long long TargetAlong(long long a0, long long a1, bool aFixed, long long b0, long long b1,
                      bool bFixed) {
    const long long lo = std::max(a0, b0);
    const long long hi = std::min(a1, b1);
    if (lo > hi || aFixed) return a0 + a1;
    if (!bFixed) return lo + hi;
    return std::max(2 * lo, std::min(2 * hi, b0 + b1));
}

// Along one axis, where an end on the span a0 ... a1 places itself toward a
// cell c [doubled]: in line with it when it lies within the span (and the
// end may leave its middle), else the middle.
long long TargetToward(long long a0, long long a1, bool aFixed, long long c) {
    return !aFixed && c >= a0 && c <= a1 ? 2 * c : a0 + a1;
}

// One floating end while the plan is made.
struct Floater {
    std::size_t place = 0;  // of its stream in the routing order
    bool first = false;     // the stream's first end
    std::uint32_t block = 0;
    Rect rect;
    bool sideFixed = false;
    std::array<Side, 4> ranking{};  // its sides, best first
    int rankCount = 0;
    int rank = 0;    // the index of its side in `ranking`
    Doubled aim;     // where its other end lies, for the choice of side and order
    Doubled target;  // where it places itself along a side (see TargetAlong)
    int offset = 0;
    // Where its side lets it lie once spread: lo ... hi, `spacing` from the others.
    int lo = 0;
    int hi = 0;
    int spacing = 0;

    Side CurrentSide() const { return ranking[static_cast<std::size_t>(rank)]; }
    // Earlier in routing order: the stream's place, then its first end.
    bool Before(const Floater& other) const {
        return place != other.place ? place < other.place : first && !other.first;
    }
};

// Where the other end of a floating end on `own` lies [doubled].
Doubled AimOf(const Model& model, const Rect& own, const End& other) {
    const Doubled centre = Centre(own);
    switch (other.kind) {
        case EndKind::Port: {
            const Point cell = model.PortOf(other);
            return {2LL * cell.x, 2LL * cell.y};
        }
        case EndKind::Point:
            return {2LL * other.x, 2LL * other.y};
        case EndKind::Column:
            return {2LL * other.x, centre.y};
        case EndKind::Floating:
        case EndKind::FloatingOnSide:
            break;
    }
    const Rect* block = model.FindBlock(other.block);
    if (block == nullptr) return centre;
    const Rect& b = *block;
    return {AimAlong(own.x, own.x + own.width - 1LL, b.x, b.x + b.width - 1LL),
            AimAlong(own.y, own.y + own.height - 1LL, b.y, b.y + b.height - 1LL)};
}

// Where a floating end on `own` (of shape `shape`) places itself along its
// sides toward its other end [doubled].
Doubled TargetOf(const Model& model, const Rect& own, Shape shape, const End& other) {
    const bool fixed = shape == Shape::Diamond;
    const long long x0 = own.x, x1 = own.x + own.width - 1LL;
    const long long y0 = own.y, y1 = own.y + own.height - 1LL;
    switch (other.kind) {
        case EndKind::Port: {
            const Point cell = model.PortOf(other);
            return {TargetToward(x0, x1, fixed, cell.x), TargetToward(y0, y1, fixed, cell.y)};
        }
        case EndKind::Point:
            return {TargetToward(x0, x1, fixed, other.x), TargetToward(y0, y1, fixed, other.y)};
        case EndKind::Column:
            return {TargetToward(x0, x1, fixed, other.x), y0 + y1};
        case EndKind::Floating:
        case EndKind::FloatingOnSide:
            break;
    }
    const Rect* block = model.FindBlock(other.block);
    if (block == nullptr) return Centre(own);
    const Rect& b = *block;
    const bool otherFixed = model.ShapeOf(other.block.value) == Shape::Diamond;
    return {TargetAlong(x0, x1, fixed, b.x, b.x + b.width - 1LL, otherFixed),
            TargetAlong(y0, y1, fixed, b.y, b.y + b.height - 1LL, otherFixed)};
}

// The sides of a block by how well they face the aim, best first.
std::array<Side, 4> RankSides(const Rect& r, Doubled aim) {
    const Doubled centre = Centre(r);
    const long long vx = aim.x - centre.x;
    const long long vy = aim.y - centre.y;
    const Side across = vx >= 0 ? Side::Right : Side::Left;
    const Side upDown = vy >= 0 ? Side::Bottom : Side::Top;
    // The ray leaves through a left or right side when |vx| / width >= |vy| / height.
    const bool horizontal =
        ProductDifferenceSign(vx < 0 ? -vx : vx, r.height, vy < 0 ? -vy : vy, r.width) >= 0;
    const Side best = horizontal ? across : upDown;
    const Side next = horizontal ? upDown : across;
    return {best, next, Opposite(next), Opposite(best)};
}

// The offsets a side of `length` cells offers to `count` ends: lo ... hi,
// off the corners and kCornerClearance from them as far as room allows.
void UsableRange(int length, int count, int& lo, int& hi) {
    int margin = 0;
    if (length >= 3) margin = std::max(1, std::min(kCornerClearance, (length - count) / 2));
    lo = margin;
    hi = length - 1 - margin;
}

int Capacity(int length) {
    return length >= 3 ? length - 2 : length;
}

// The offset along the side of a doubled point, within lo ... hi.
int OffsetAlong(const Floater& f, Doubled p, Side side, int lo, int hi) {
    const long long start = Upright(side) ? 2LL * f.rect.y : 2LL * f.rect.x;
    const long long along = (Upright(side) ? p.y : p.x) - start;
    const long long offset = along >= 0 ? along / 2 : -((1 - along) / 2);  // halved, rounded down
    return static_cast<int>(std::max<long long>(lo, std::min<long long>(hi, offset)));
}

// The offset along the side that the aim asks for (which orders the ends),
// and the one the end places itself at, within lo ... hi.
int AimedOffset(const Floater& f, Side side, int lo, int hi) {
    return OffsetAlong(f, f.aim, side, lo, hi);
}
int TargetOffset(const Floater& f, Side side, int lo, int hi) {
    return OffsetAlong(f, f.target, side, lo, hi);
}

// True when the aim of a lies before that of b in the turn about the block's
// centre along the side: angles from the outward normal, in (-pi, pi].
bool TurnsBefore(const Floater& a, const Floater& b, Side side) {
    const Doubled centre = Centre(a.rect);
    long long aAlong = 0, aNormal = 0, bAlong = 0, bNormal = 0;
    SideFrame(side, {a.aim.x - centre.x, a.aim.y - centre.y}, aAlong, aNormal);
    SideFrame(side, {b.aim.x - centre.x, b.aim.y - centre.y}, bAlong, bNormal);
    if (aAlong == 0 && aNormal == 0) aNormal = 1;  // the centre itself: straight out
    if (bAlong == 0 && bNormal == 0) bNormal = 1;
    // The half (-pi, 0] comes before the half (0, pi].
    const bool aLate = aAlong > 0 || (aAlong == 0 && aNormal < 0);
    const bool bLate = bAlong > 0 || (bAlong == 0 && bNormal < 0);
    if (aLate != bLate) return bLate;
    return ProductDifferenceSign(aNormal, bAlong, aAlong, bNormal) > 0;
}

// The weighted median of the values; where it falls between two values (half
// the weight on either side), the middle of the two, rounded down. Every
// value between those two is as near the values in sum; the middle keeps a
// pair of streams between the same two blocks centred on their common aim at
// both ends.
long long WeightedMedian(std::vector<std::pair<long long, int>> values) {
    StableSort(values);
    long long total = 0;
    for (const auto& v : values)
        total += v.second;
    long long below = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        below += values[k].second;
        if (2 * below < total) continue;
        if (2 * below > total || k + 1 == values.size()) return values[k].first;
        const long long sum = values[k].first + values[k + 1].first;
        return sum >= 0 ? sum / 2 : -((1 - sum) / 2);
    }
    return values.back().first;
}

// True when the end can run straight out of the side to its aim: the aim
// lies in front of the side, within the offsets lo ... hi.
bool AimsStraightAcross(const Floater& f, Side side, int lo, int hi) {
    const Rect& r = f.rect;
    bool inFront = false;
    switch (side) {
        case Side::Left:
            inFront = f.aim.x < 2LL * r.x;
            break;
        case Side::Right:
            inFront = f.aim.x > 2LL * (r.x + r.width - 1LL);
            break;
        case Side::Top:
            inFront = f.aim.y < 2LL * r.y;
            break;
        case Side::Bottom:
            inFront = f.aim.y > 2LL * (r.y + r.height - 1LL);
            break;
    }
    const long long start = Upright(side) ? 2LL * r.y : 2LL * r.x;
    const long long along = (Upright(side) ? f.target.y : f.target.x) - start;
    return inFront && along >= 2LL * lo && along <= 2LL * hi;
}

// Places the ends of one side of a block, in their order along it.
void SpreadSide(std::vector<Floater*>& ends, Side side) {
    const int count = static_cast<int>(ends.size());
    const int length = SideLength(ends.front()->rect, side);
    int lo = 0, hi = 0;
    UsableRange(length, count, lo, hi);
    // Beside ends that run straight across, the others keep toward where
    // they go, out of the straight lines' way; else they want the middle.
    bool straightAcross = false;
    for (const Floater* f : ends)
        straightAcross = straightAcross || AimsStraightAcross(*f, side, lo, hi);
    std::vector<int> aimed(ends.size());
    std::vector<int> wanted(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        aimed[i] = AimedOffset(*ends[i], side, lo, hi);
        const bool straight = AimsStraightAcross(*ends[i], side, lo, hi);
        wanted[i] = straightAcross && !straight ? aimed[i] : TargetOffset(*ends[i], side, lo, hi);
    }
    std::vector<std::size_t> order(ends.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (aimed[a] != aimed[b]) return aimed[a] < aimed[b];
        if (TurnsBefore(*ends[a], *ends[b], side)) return true;
        if (TurnsBefore(*ends[b], *ends[a], side)) return false;
        return ends[a]->Before(*ends[b]);
    });
    const int spacing = count >= 2 ? std::min(kPortSpacing, (hi - lo) / (count - 1)) : 0;
    if (count > kMaxSpread) {
        // Evenly from lo, in their order.
        for (std::size_t i = 0; i < order.size(); ++i) {
            Floater& f = *ends[order[i]];
            f.lo = lo;
            f.hi = hi;
            f.spacing = spacing;
            f.offset = std::min(hi, lo + static_cast<int>(i) * spacing);
        }
        return;
    }
    // Offsets p[i] = q[i] + i * spacing with q rising: fit q to the aims less
    // i * spacing (least weighted total distance: pools at their weighted
    // medians), then keep the whole row on the side. An end that can run
    // straight across weighs kStraightWeight, so that the others make room
    // for it.
    struct Pool {
        std::vector<std::pair<long long, int>> values;
        long long level = 0;
        std::size_t size = 0;
    };
    std::vector<Pool> pools;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Floater& f = *ends[order[i]];
        Pool pool;
        const int weight = AimsStraightAcross(f, side, lo, hi) ? kStraightWeight : 1;
        pool.values.push_back({wanted[order[i]] - static_cast<long long>(i) * spacing, weight});
        pool.level = pool.values.front().first;
        pool.size = 1;
        pools.push_back(std::move(pool));
        while (pools.size() >= 2 && pools[pools.size() - 2].level > pools.back().level) {
            Pool last = std::move(pools.back());
            pools.pop_back();
            Pool& merged = pools.back();
            merged.values.insert(merged.values.end(), last.values.begin(), last.values.end());
            merged.size += last.size;
            merged.level = WeightedMedian(merged.values);
        }
    }
    const long long highest = hi - static_cast<long long>(count - 1) * spacing;
    for (Floater* f : ends) {
        f->lo = lo;
        f->hi = hi;
        f->spacing = spacing;
    }
    std::size_t i = 0;
    for (const Pool& pool : pools) {
        const long long level = std::max<long long>(lo, std::min(highest, pool.level));
        for (std::size_t k = 0; k < pool.size; ++k, ++i)
            ends[order[i]]->offset = static_cast<int>(level + static_cast<long long>(i) * spacing);
    }
}

// Moves ends off the sides of one block that hold more than their capacity.
void RelieveCrowdedSides(std::vector<Floater*>& ends) {
    std::array<int, 4> counts{};
    for (const Floater* f : ends)
        ++counts[static_cast<std::size_t>(SideIndex(f->CurrentSide()))];
    const Rect& r = ends.front()->rect;
    auto room = [&](Side side) {
        return counts[static_cast<std::size_t>(SideIndex(side))] < Capacity(SideLength(r, side));
    };
    for (const Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
        const int capacity = Capacity(SideLength(r, side));
        int& count = counts[static_cast<std::size_t>(SideIndex(side))];
        if (count <= capacity) continue;
        // The latest in routing order first, each to its next side with room.
        std::vector<Floater*> onSide;
        for (Floater* f : ends) {
            if (!f->sideFixed && f->CurrentSide() == side) onSide.push_back(f);
        }
        StableSort(onSide, [](const Floater* a, const Floater* b) { return b->Before(*a); });
        for (Floater* f : onSide) {
            if (count <= capacity) break;
            int next = f->rank + 1;
            while (next < f->rankCount && !room(f->ranking[static_cast<std::size_t>(next)]))
                ++next;
            if (next == f->rankCount) continue;
            --count;
            f->rank = next;
            ++counts[static_cast<std::size_t>(SideIndex(f->CurrentSide()))];
        }
    }
}

// The offset of a reserve port on a side where `taken` offsets are placed.
int ReserveOffset(int aimed, int lo, int hi, const std::vector<int>& taken) {
    if (taken.size() > static_cast<std::size_t>(kMaxSpread)) return aimed;
    auto gap = [&](long long offset) {
        long long nearest = std::numeric_limits<long long>::max();
        for (const int t : taken)
            nearest = std::min(nearest, offset > t ? offset - t : t - offset);
        return nearest;
    };
    std::vector<long long> candidates = {aimed, lo, hi};
    std::vector<int> sorted = taken;
    StableSort(sorted);
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        candidates.push_back(static_cast<long long>(sorted[k]) - kPortSpacing);
        candidates.push_back(static_cast<long long>(sorted[k]) + kPortSpacing);
        if (k + 1 < sorted.size()) {
            candidates.push_back((static_cast<long long>(sorted[k]) + sorted[k + 1]) / 2);
        }
    }
    long long best = aimed;
    bool bestClear = false;
    long long bestGap = -1;
    for (const long long c : candidates) {
        if (c < lo || c > hi) continue;
        const long long g = gap(c);
        const bool clear = g >= kPortSpacing;
        const long long distance = c > aimed ? c - aimed : aimed - c;
        const long long bestDistance = best > aimed ? best - aimed : aimed - best;
        bool better = false;
        if (clear != bestClear) {
            better = clear;
        } else if (clear) {
            better = distance < bestDistance || (distance == bestDistance && c < best);
        } else {
            better = g > bestGap || (g == bestGap && (distance < bestDistance ||
                                                      (distance == bestDistance && c < best)));
        }
        if (bestGap < 0 || better) {
            best = c;
            bestClear = clear;
            bestGap = g;
        }
    }
    return static_cast<int>(best);
}

PortAt MakePort(const Rect& r, Side side, int offset) {
    return {side, offset, PortCell(r, side, offset)};
}

// The sketch end of a floating end on one of its sides: the port nearest its aim.
SketchEnd SketchOf(const Floater& f, Side side) {
    int lo = 0, hi = 0;
    UsableRange(SideLength(f.rect, side), 1, lo, hi);
    return {PortCell(f.rect, side, TargetOffset(f, side, lo, hi)), side, f.block};
}

// The sketch end of an end that does not float [a column, or an end on no block: none].
std::optional<SketchEnd> FixedSketchEnd(const Model& model, const End& end) {
    if (end.kind == EndKind::Point) return SketchEnd{{end.x, end.y}, std::nullopt, 0};
    if (end.kind != EndKind::Port || model.FindBlock(end.block) == nullptr) return std::nullopt;
    return SketchEnd{model.PortOf(end), end.side, end.block.value};
}

// Puts `side` first in a floating end's ranking, then `reserve`, then its
// other sides in the order they had.
void Reorder(Floater& f, Side side, Side reserve) {
    std::array<Side, 4> ranking = {side, reserve, side, side};
    std::size_t next = 2;
    for (const Side s : f.ranking) {
        if (s != side && s != reserve && next < ranking.size()) ranking[next++] = s;
    }
    f.ranking = ranking;
}

bool SameSketchEnds(const std::vector<SketchEnd>& a, const std::vector<SketchEnd>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SketchEnd& x, const SketchEnd& y) {
                          return x.cell == y.cell && x.side == y.side && x.block == y.block;
                      });
}

// The box holding every sketch between the ends: a sketch runs within the
// box of its two ends and their stubs' tips.
CellBox SketchBox(const std::vector<SketchEnd>& a, const std::vector<SketchEnd>& b) {
    CellBox box = Box(0, 0, -1, -1);
    for (const std::vector<SketchEnd>* ends : {&a, &b}) {
        for (const SketchEnd& end : *ends) {
            const CellBox cell = Box(end.cell.x, end.cell.y, end.cell.x, end.cell.y);
            box = box.xMin > box.xMax
                      ? cell
                      : Box(std::min(box.xMin, cell.xMin), std::min(box.yMin, cell.yMin),
                            std::max(box.xMax, cell.xMax), std::max(box.yMax, cell.yMax));
        }
    }
    return Grown(box, kSketchStub);
}

// Ranks by the sketches of the routes between every pair of the ends' sides:
// the cheapest pair first; as reserve, the side of the cheapest pair that
// leaves the end by another side. Ties go to the pair whose sides face
// their aims best (the ends come in the order of their ranking).
void RankPairs(const BlockIndex& index, SketchRanking& ranking) {
    const std::vector<SketchEnd>& a = ranking.from;
    const std::vector<SketchEnd>& b = ranking.to;
    std::vector<long long> cost(a.size() * b.size());
    std::size_t best = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::size_t k = i * b.size() + j;
            cost[k] = SketchCost(index, a[i], b[j], ranking.open);
            if (cost[k] < cost[best]) best = k;
        }
    }
    ranking.fromBest = best / b.size();
    ranking.toBest = best % b.size();
    // The cheapest pair whose end on one side differs from the best.
    auto reserve = [&](bool ofFrom) {
        std::size_t found = cost.size();
        for (std::size_t k = 0; k < cost.size(); ++k) {
            const bool differs =
                ofFrom ? k / b.size() != ranking.fromBest : k % b.size() != ranking.toBest;
            if (differs && (found == cost.size() || cost[k] < cost[found])) found = k;
        }
        return ofFrom ? found / b.size() : found % b.size();
    };
    ranking.fromReserve = reserve(true);
    ranking.toReserve = reserve(false);
}

// Ranks the sides of a stream's floating ends by the sketches (RankPairs),
// or takes the ranking `kept` holds when it was made for the same ends; on
// return `kept` holds the ranking used.
void RankBySketches(const BlockIndex& index, Floater* from, const std::optional<SketchEnd>& fromEnd,
                    Floater* to, const std::optional<SketchEnd>& toEnd,
                    std::vector<std::uint32_t> open, SketchRanking& kept) {
    auto options = [](Floater* f, const std::optional<SketchEnd>& fixed) {
        std::vector<SketchEnd> ends;
        if (f == nullptr) {
            if (fixed) ends.push_back(*fixed);
            return ends;
        }
        for (int k = 0; k < f->rankCount; ++k)
            ends.push_back(SketchOf(*f, f->ranking[static_cast<std::size_t>(k)]));
        return ends;
    };
    const bool fromFree = from != nullptr && !from->sideFixed;
    const bool toFree = to != nullptr && !to->sideFixed;
    std::vector<SketchEnd> a = options(from, fromEnd);
    std::vector<SketchEnd> b = options(to, toEnd);
    if ((!fromFree && !toFree) || a.empty() || b.empty()) return;
    if (kept.fromFree != fromFree || kept.toFree != toFree || !SameSketchEnds(kept.from, a) ||
        !SameSketchEnds(kept.to, b) || kept.open != open) {
        kept.read = SketchBox(a, b);
        kept.from = std::move(a);
        kept.to = std::move(b);
        kept.open = std::move(open);
        kept.fromFree = fromFree;
        kept.toFree = toFree;
        RankPairs(index, kept);
    }
    if (fromFree) Reorder(*from, *kept.from[kept.fromBest].side, *kept.from[kept.fromReserve].side);
    if (toFree) Reorder(*to, *kept.to[kept.toBest].side, *kept.to[kept.toReserve].side);
}

// The cell clear of blocks about (mx, my) (rule 6 of port_plan.h).
std::optional<Point> ClearCellNear(const Model& model, const BlockIndex& index, long long mx,
                                   long long my) {
    auto clear = [&](long long x, long long y) {
        const long long c = kWaypointClearance;
        return x - c >= 1 && y - c >= 1 && x + c < model.width && y + c < model.height &&
               index.CountMeeting(x - c, y - c, x + c, y + c, 0) == 0;
    };
    for (long long r = 0; r <= kWaypointReach; r += kWaypointStep) {
        if (r == 0) {
            if (clear(mx, my)) return Point{static_cast<int>(mx), static_cast<int>(my)};
            continue;
        }
        // The ring's cells, from its top left corner clockwise.
        const long long side = 2 * r / kWaypointStep;
        for (int edge = 0; edge < 4; ++edge) {
            for (long long k = 0; k < side; ++k) {
                const long long t = k * kWaypointStep;
                long long x = 0, y = 0;
                switch (edge) {
                    case 0:
                        x = mx - r + t;
                        y = my - r;
                        break;
                    case 1:
                        x = mx + r;
                        y = my - r + t;
                        break;
                    case 2:
                        x = mx + r - t;
                        y = my + r;
                        break;
                    default:
                        x = mx - r;
                        y = my + r - t;
                        break;
                }
                if (clear(x, y)) return Point{static_cast<int>(x), static_cast<int>(y)};
            }
        }
    }
    return std::nullopt;
}

// Narrows [first, last] to the k whose point `start + delta * k / parts` on
// one axis lies within kWaypointReach cells of the grid's `side` cells: the
// point moves one way as k grows, so they are a range, found by halving.
void KeepPartsNear(long long start, long long delta, long long parts, int side, long long& first,
                   long long& last) {
    const auto at = [&](long long k) { return start + delta * k / parts; };
    const long long lo = -static_cast<long long>(kWaypointReach);
    const long long hi = static_cast<long long>(side) + kWaypointReach;
    // The first k in [from, to + 1) for which `past` holds, `past` holding
    // from some k on.
    const auto firstWhere = [](long long from, long long to, auto past) {
        long long end = to + 1;
        while (from < end) {
            const long long middle = from + (end - from) / 2;
            if (past(middle)) {
                end = middle;
            } else {
                from = middle + 1;
            }
        }
        return from;
    };
    if (first > last) return;
    const long long from = first;
    const long long to = last;
    if (delta >= 0) {
        first = firstWhere(from, to, [&](long long k) { return at(k) >= lo; });
        last = firstWhere(from, to, [&](long long k) { return at(k) > hi; }) - 1;
    } else {
        first = firstWhere(from, to, [&](long long k) { return at(k) <= hi; });
        last = firstWhere(from, to, [&](long long k) { return at(k) < lo; }) - 1;
    }
}

// True when the end may move to `offset` on its side: within its range,
// keeping half its spacing (one cell at least) from the other ends there and
// its place among them.
bool CanMoveTo(const Floater& f, const std::vector<Floater*>& sameBlock, int offset) {
    if (offset < f.lo || offset > f.hi) return false;
    if (sameBlock.size() > static_cast<std::size_t>(kMaxSpread)) return false;
    const int spacing = std::max(1, f.spacing / 2);
    for (const Floater* other : sameBlock) {
        if (other == &f || other->CurrentSide() != f.CurrentSide()) continue;
        const long long before = static_cast<long long>(other->offset) - f.offset;
        const long long after = static_cast<long long>(other->offset) - offset;
        if ((before > 0) != (after > 0) || (after < 0 ? -after : after) < spacing) return false;
    }
    return true;
}

// A stream floating at both ends out of facing sides that its spreading left
// a few cells apart: one end moves to the other's row (column) when its side
// has room there, the first end tried first, so the route can run straight.
// Streams are straightened in routing order.
void Straighten(Floater& from, Floater& to,
                const std::map<std::uint32_t, std::vector<Floater*>>& byBlock) {
    if (from.block == to.block) return;
    const Side a = from.CurrentSide();
    const Side b = to.CurrentSide();
    if (b != Opposite(a)) return;
    const Point pa = PortCell(from.rect, a, from.offset);
    const Point pb = PortCell(to.rect, b, to.offset);
    const Point out = Outward(a);
    const long long ahead =
        static_cast<long long>(pb.x - pa.x) * out.x + static_cast<long long>(pb.y - pa.y) * out.y;
    const int shift = Upright(a) ? pb.y - pa.y : pb.x - pa.x;
    if (ahead <= 0 || shift == 0) return;
    if (CanMoveTo(from, byBlock.at(from.block), from.offset + shift)) {
        from.offset += shift;
    } else if (CanMoveTo(to, byBlock.at(to.block), to.offset - shift)) {
        to.offset -= shift;
    }
}

// How the streams between blocks run: left to right when more than twice as
// many do as run right to left, by their blocks' centres; and which blocks
// each block's streams join it to.
struct Flow {
    bool leftToRight = false;
    std::map<std::uint32_t, std::vector<std::uint32_t>> links;
};

Flow FlowOf(const Model& model) {
    Flow flow;
    long long forward = 0, backward = 0;
    for (const StreamId id : model.order) {
        const StreamSpec& spec = model.FindStream(id)->spec;
        const bool onBlocks = spec.from.kind != EndKind::Point &&
                              spec.from.kind != EndKind::Column && spec.to.kind != EndKind::Point &&
                              spec.to.kind != EndKind::Column;
        const Rect* a = onBlocks ? model.FindBlock(spec.from.block) : nullptr;
        const Rect* b = onBlocks ? model.FindBlock(spec.to.block) : nullptr;
        if (a == nullptr || b == nullptr) continue;
        const long long dx = Centre(*b).x - Centre(*a).x;
        forward += dx > 0 ? 1 : 0;
        backward += dx < 0 ? 1 : 0;
        flow.links[spec.from.block.value].push_back(spec.to.block.value);
        flow.links[spec.to.block.value].push_back(spec.from.block.value);
    }
    flow.leftToRight = forward > 2 * backward;
    return flow;
}

// The lane of a loop back from `from` to `to` (rule 7 of port_plan.h): its
// side and row [none: no lane in the grid].
struct Lane {
    Side side = Side::Bottom;
    int row = 0;
};

// The blocks a loop's lane passes on one side (`direction` +1 below, -1
// above) of the rows ownTop ... ownBottom of its two blocks, all with columns
// meeting x0 ... x1: those whose rows meet the band, those joined by a stream
// to one of them, and those within 2 kLoopClearance cells of the band's edge,
// the band growing over each; the lane's row lies kLoopClearance cells past
// its edge.
long long LaneRow(const Model& model, const Flow& flow, long long x0, long long x1,
                  long long ownTop, long long ownBottom, int direction) {
    const auto between = [x0, x1](const Rect& r) { return r.x + r.width - 1LL >= x0 && r.x <= x1; };
    const auto farEdge = [direction](const Rect& r) {
        return direction > 0 ? r.y + r.height - 1LL : static_cast<long long>(r.y);
    };
    const auto beyond = [direction](long long row, long long edge) {
        return direction > 0 ? row > edge : row < edge;
    };
    long long edge = direction > 0 ? ownBottom : ownTop;
    for (const auto& entry : model.blocks) {
        const Rect& r = entry.second.rect;
        if (!between(r) || r.y > ownBottom || r.y + r.height - 1LL < ownTop) continue;
        if (beyond(farEdge(r), edge)) edge = farEdge(r);
        const auto linked = flow.links.find(entry.first);
        if (linked == flow.links.end()) continue;
        for (const std::uint32_t other : linked->second) {
            const Rect* o = model.FindBlock(BlockId{other});
            if (o != nullptr && between(*o) && beyond(farEdge(*o), edge)) edge = farEdge(*o);
        }
    }
    // The rest by their near edges, nearest the band first: each within reach
    // of the band's edge grows it, and the first beyond reach ends it.
    std::vector<std::pair<long long, long long>> rest;  // near and far edge, signed outward
    for (const auto& entry : model.blocks) {
        const Rect& r = entry.second.rect;
        const long long nearEdge = direction > 0 ? r.y : r.y + r.height - 1LL;
        if (between(r) && beyond(farEdge(r), edge))
            rest.emplace_back(direction * nearEdge, direction * farEdge(r));
    }
    StableSort(rest);
    for (const auto& [nearEdge, far] : rest) {
        if (nearEdge > direction * edge + 2LL * kLoopClearance) break;
        if (far > direction * edge) edge = direction * far;
    }
    return edge + direction * static_cast<long long>(kLoopClearance);
}

std::optional<Lane> LoopLane(const Model& model, const Flow& flow, const Rect& from,
                             const Rect& to) {
    const long long x0 = to.x, x1 = from.x + from.width - 1LL;
    const long long ownTop = std::min(from.y, to.y);
    const long long ownBottom = std::max(from.y + from.height - 1LL, to.y + to.height - 1LL);
    const long long below = LaneRow(model, flow, x0, x1, ownTop, ownBottom, 1);
    const long long above = LaneRow(model, flow, x0, x1, ownTop, ownBottom, -1);
    const bool belowFits = below <= model.height - 2LL;
    const bool aboveFits = above >= 1;
    if (!belowFits && !aboveFits) return std::nullopt;
    const bool useBelow = belowFits && (!aboveFits || below - ownBottom <= ownTop - above);
    return useBelow ? Lane{Side::Bottom, static_cast<int>(below)}
                    : Lane{Side::Top, static_cast<int>(above)};
}

// A stream floating freely at both ends whose second block lies wholly left
// of its first, their rows meeting, in a drawing that flows left to right.
std::optional<Lane> LoopBack(const Model& model, const Flow& flow, const Floater* from,
                             const Floater* to) {
    if (!flow.leftToRight || from == nullptr || to == nullptr || from->sideFixed || to->sideFixed ||
        from->block == to->block) {
        return std::nullopt;
    }
    const Rect& a = from->rect;
    const Rect& b = to->rect;
    if (b.x + b.width - 1LL >= a.x) return std::nullopt;
    if (b.y > a.y + a.height - 1LL || a.y > b.y + b.height - 1LL) return std::nullopt;
    return LoopLane(model, flow, a, b);
}

// Puts the lane's side first in a loop end's ranking, its best other side
// next, and aims the end at the lane just beside its block's centre, toward
// the other end: it runs deeper than the lines beside it before it turns,
// so it is ordered outside them.
void SendToLane(Floater& f, const Lane& lane, long long toward) {
    Reorder(f, lane.side, f.ranking[0] != lane.side ? f.ranking[0] : f.ranking[1]);
    f.aim = {Centre(f.rect).x + toward, 2LL * lane.row};
}

}  // namespace

void PortPlanMemo::TakeModel(const Model& model) {
    const std::vector<CellBox> changed = blocks.Take(model);
    for (auto it = rankings.begin(); it != rankings.end();) {
        const CellBox& read = it->second.read;
        const bool gone = model.streams.count(it->first) == 0 ||
                          std::any_of(changed.begin(), changed.end(),
                                      [&read](const CellBox& box) { return Overlap(box, read); });
        it = gone ? rankings.erase(it) : std::next(it);
    }
}

SketchRanking& PortPlanMemo::Slot(std::uint32_t stream) {
    return rankings[stream];
}

std::vector<StreamPorts> PlanPorts(const Model& model, PortPlanMemo* memo) {
    std::optional<BlockIndex> own;
    if (memo != nullptr) {
        memo->TakeModel(model);
    } else {
        own.emplace(model);
    }
    const BlockIndex& index = memo != nullptr ? memo->Blocks() : *own;
    std::vector<StreamPorts> plan(model.order.size());
    std::vector<Floater> floaters;
    floaters.reserve(2 * model.order.size());
    const Flow flow = FlowOf(model);
    const std::vector<std::uint32_t> containers = ContainersOf(model);
    std::vector<std::optional<Lane>> lanes(model.order.size());
    for (std::size_t place = 0; place < model.order.size(); ++place) {
        const StreamSpec& spec = model.FindStream(model.order[place])->spec;
        const std::size_t firstFloater = floaters.size();
        for (const bool first : {true, false}) {
            const End& end = first ? spec.from : spec.to;
            const Rect* block = end.kind == EndKind::Point || end.kind == EndKind::Column
                                    ? nullptr
                                    : model.FindBlock(end.block);
            if (block == nullptr) continue;
            PortCandidates& ports = first ? plan[place].from : plan[place].to;
            if (end.kind == EndKind::Port) {
                ports.push_back(
                    MakePort(*block, end.side, PortOffset(*block, end.side, end.offset)));
                continue;
            }
            Floater f;
            f.place = place;
            f.first = first;
            f.block = end.block.value;
            f.rect = *block;
            f.aim = AimOf(model, *block, first ? spec.to : spec.from);
            f.target = TargetOf(model, *block, model.ShapeOf(end.block.value),
                                first ? spec.to : spec.from);
            f.sideFixed = end.kind == EndKind::FloatingOnSide;
            if (f.sideFixed) {
                f.ranking[0] = end.side;
                f.rankCount = 1;
            } else {
                f.ranking = RankSides(*block, f.aim);
                f.rankCount = 4;
            }
            floaters.push_back(f);
        }
        Floater* from = nullptr;
        Floater* to = nullptr;
        for (std::size_t k = firstFloater; k < floaters.size(); ++k)
            (floaters[k].first ? from : to) = &floaters[k];
        // The containers the stream's route may cross, as its search finds them open.
        std::vector<std::uint32_t> open;
        if (from != nullptr || to != nullptr) {
            for (const OpenedBlock& opened : OpenedFor(model, spec, containers))
                open.push_back(opened.block.value);
        }
        SketchRanking unkept;
        RankBySketches(
            index, from, from == nullptr ? FixedSketchEnd(model, spec.from) : std::nullopt, to,
            to == nullptr ? FixedSketchEnd(model, spec.to) : std::nullopt, std::move(open),
            memo != nullptr ? memo->Slot(model.order[place].value) : unkept);
        lanes[place] = LoopBack(model, flow, from, to);
        if (lanes[place]) {
            SendToLane(*from, *lanes[place], -1);
            SendToLane(*to, *lanes[place], 1);
        }
    }
    std::map<std::uint32_t, std::vector<Floater*>> byBlock;
    for (Floater& f : floaters)
        byBlock[f.block].push_back(&f);
    for (auto& entry : byBlock) {
        std::vector<Floater*>& ends = entry.second;
        RelieveCrowdedSides(ends);
        std::array<std::vector<Floater*>, 4> bySide;
        for (Floater* f : ends)
            bySide[static_cast<std::size_t>(SideIndex(f->CurrentSide()))].push_back(f);
        for (std::size_t s = 0; s < bySide.size(); ++s) {
            if (!bySide[s].empty()) SpreadSide(bySide[s], static_cast<Side>(s));
        }
    }
    for (std::size_t k = 1; k < floaters.size(); ++k) {
        Floater& from = floaters[k - 1];
        Floater& to = floaters[k];
        if (from.place == to.place) Straighten(from, to, byBlock);
    }
    for (auto& entry : byBlock) {
        std::vector<Floater*>& ends = entry.second;
        // Reserves, in routing order, each kept clear of those placed before it.
        std::array<std::vector<int>, 4> taken;
        for (const Floater* f : ends)
            taken[static_cast<std::size_t>(SideIndex(f->CurrentSide()))].push_back(f->offset);
        std::vector<Floater*> inOrder = ends;
        StableSort(inOrder, [](const Floater* a, const Floater* b) { return a->Before(*b); });
        for (const Floater* f : inOrder) {
            PortCandidates& ports = f->first ? plan[f->place].from : plan[f->place].to;
            ports.push_back(MakePort(f->rect, f->CurrentSide(), f->offset));
            if (f->sideFixed) continue;
            const Side reserve = f->ranking[f->rank == 0 ? 1 : 0];
            const int length = SideLength(f->rect, reserve);
            int lo = 0, hi = 0;
            UsableRange(length, 1, lo, hi);
            std::vector<int>& onSide = taken[static_cast<std::size_t>(SideIndex(reserve))];
            const int offset = ReserveOffset(TargetOffset(*f, reserve, lo, hi), lo, hi, onSide);
            onSide.push_back(offset);
            ports.push_back(MakePort(f->rect, reserve, offset));
        }
    }
    for (std::size_t place = 0; place < plan.size(); ++place) {
        // A loop whose two ends kept the lane's side runs along the lane.
        const std::optional<Lane>& lane = lanes[place];
        StreamPorts& ports = plan[place];
        if (lane && !ports.from.empty() && !ports.to.empty() &&
            ports.from.front().side == lane->side && ports.to.front().side == lane->side) {
            ports.via = {{ports.from.front().cell.x, lane->row},
                         {ports.to.front().cell.x, lane->row}};
        }
    }
    for (std::size_t place = 0; place < plan.size(); ++place) {
        const StreamSpec& spec = model.FindStream(model.order[place])->spec;
        if (!IsFloating(spec.from.kind) && !IsFloating(spec.to.kind)) continue;
        if (spec.from.kind == EndKind::Column || spec.to.kind == EndKind::Column) continue;
        const Point a = plan[place].from.empty() ? Point{spec.from.x, spec.from.y}
                                                 : plan[place].from.front().cell;
        const Point b =
            plan[place].to.empty() ? Point{spec.to.x, spec.to.y} : plan[place].to.front().cell;
        const long long dx = static_cast<long long>(b.x) - a.x;
        const long long dy = static_cast<long long>(b.y) - a.y;
        const long long span = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
        const long long parts = std::max<long long>(2, (span + kWaypointSpan - 1) / kWaypointSpan);
        // Only points within kWaypointReach of the grid can have a clear cell.
        long long first = 1;
        long long last = parts - 1;
        KeepPartsNear(a.x, dx, parts, model.width, first, last);
        KeepPartsNear(a.y, dy, parts, model.height, first, last);
        for (long long k = first; k <= last; ++k) {
            const std::optional<Point> cell =
                ClearCellNear(model, index, a.x + dx * k / parts, a.y + dy * k / parts);
            if (cell) plan[place].waypoints.push_back(*cell);
        }
    }
    return plan;
}

}  // namespace gridroute
