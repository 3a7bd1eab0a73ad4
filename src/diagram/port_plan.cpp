#include "diagram/port_plan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>

#include "diagram/ends.h"

namespace gridroute {

namespace {

// Coordinates doubled, so that the centre of a block of even size is whole:
// cell x has the centre 2x, the columns x ... x + w - 1 the centre 2x + w - 1.
struct Doubled {
    long long x = 0;
    long long y = 0;
};

Doubled Centre(const Rect& r) {
    return {2LL * r.x + r.width - 1, 2LL * r.y + r.height - 1};
}

// Along one axis, the aim at the span b0 ... b1 from the span a0 ... a1: the
// middle of their overlap, or the middle of b's span [doubled].
long long AimAlong(long long a0, long long a1, long long b0, long long b1) {
    const long long lo = std::max(a0, b0);
    const long long hi = std::min(a1, b1);
    return lo <= hi ? lo + hi : b0 + b1;
}

Side Opposite(Side side) {
    switch (side) {
        case Side::Left:
            return Side::Right;
        case Side::Right:
            return Side::Left;
        case Side::Top:
            return Side::Bottom;
        case Side::Bottom:
            break;
    }
    return Side::Top;
}

bool Upright(Side side) {
    return side == Side::Left || side == Side::Right;
}

int SideIndex(Side side) {
    return static_cast<int>(side);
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

// One floating end while the plan is made.
struct Floater {
    std::size_t place = 0;  // of its stream in the routing order
    bool first = false;     // the stream's first end
    std::uint32_t block = 0;
    Rect rect;
    bool sideFixed = false;
    std::array<Side, 4> ranking{};  // its sides, best first
    int rankCount = 0;
    int rank = 0;  // the index of its side in `ranking`
    Doubled aim;
    int offset = 0;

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

// The sides of a block by how well they face the aim, best first.
std::array<Side, 4> RankSides(const Rect& r, Doubled aim) {
    const Doubled centre = Centre(r);
    const long long vx = aim.x - centre.x;
    const long long vy = aim.y - centre.y;
    const Side across = vx >= 0 ? Side::Right : Side::Left;
    const Side upDown = vy >= 0 ? Side::Bottom : Side::Top;
    // The ray leaves through a left or right side when |vx| / width >= |vy| / height.
    const bool horizontal = (vx < 0 ? -vx : vx) * r.height >= (vy < 0 ? -vy : vy) * r.width;
    const Side best = horizontal ? across : upDown;
    const Side next = horizontal ? upDown : across;
    return {best, next, Opposite(next), Opposite(best)};
}

// The offsets a side of `length` cells offers to `count` ends: lo ... hi,
// off the corners and CORNER_CLEARANCE from them as far as room allows.
void UsableRange(int length, int count, int& lo, int& hi) {
    int margin = 0;
    if (length >= 3) margin = std::max(1, std::min(CORNER_CLEARANCE, (length - count) / 2));
    lo = margin;
    hi = length - 1 - margin;
}

int Capacity(int length) {
    return length >= 3 ? length - 2 : length;
}

// The offset along the side that the aim asks for, within lo ... hi.
int AimedOffset(const Floater& f, Side side, int lo, int hi) {
    const long long start = Upright(side) ? 2LL * f.rect.y : 2LL * f.rect.x;
    const long long along = (Upright(side) ? f.aim.y : f.aim.x) - start;
    const long long offset = along >= 0 ? along / 2 : -((1 - along) / 2);  // halved, rounded down
    return static_cast<int>(std::max<long long>(lo, std::min<long long>(hi, offset)));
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
    return aNormal * bAlong - aAlong * bNormal > 0;
}

// The lower median of the values.
long long LowerMedian(std::vector<long long> values) {
    const std::size_t middle = (values.size() - 1) / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                     values.end());
    return values[middle];
}

// Places the ends of one side of a block, in their order along it.
void SpreadSide(std::vector<Floater*>& ends, Side side) {
    const int count = static_cast<int>(ends.size());
    const int length = SideLength(ends.front()->rect, side);
    int lo = 0, hi = 0;
    UsableRange(length, count, lo, hi);
    std::vector<int> aimed(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i)
        aimed[i] = AimedOffset(*ends[i], side, lo, hi);
    std::vector<std::size_t> order(ends.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (aimed[a] != aimed[b]) return aimed[a] < aimed[b];
        if (TurnsBefore(*ends[a], *ends[b], side)) return true;
        if (TurnsBefore(*ends[b], *ends[a], side)) return false;
        return ends[a]->Before(*ends[b]);
    });
    const int spacing = count >= 2 ? std::min(PORT_SPACING, (hi - lo) / (count - 1)) : 0;
    // Offsets p[i] = q[i] + i * spacing with q rising: fit q to the aims less
    // i * spacing (least total distance: pools at their lower medians), then
    // keep the whole row on the side.
    struct Pool {
        std::vector<long long> values;
        long long level = 0;
        std::size_t size = 0;
    };
    std::vector<Pool> pools;
    for (std::size_t i = 0; i < order.size(); ++i) {
        Pool pool;
        pool.values.push_back(aimed[order[i]] - static_cast<long long>(i) * spacing);
        pool.level = pool.values.front();
        pool.size = 1;
        pools.push_back(std::move(pool));
        while (pools.size() >= 2 && pools[pools.size() - 2].level > pools.back().level) {
            Pool last = std::move(pools.back());
            pools.pop_back();
            Pool& merged = pools.back();
            merged.values.insert(merged.values.end(), last.values.begin(), last.values.end());
            merged.size += last.size;
            merged.level = LowerMedian(merged.values);
        }
    }
    const long long highest = hi - static_cast<long long>(count - 1) * spacing;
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
        while (counts[static_cast<std::size_t>(SideIndex(side))] > capacity) {
            Floater* latest = nullptr;
            for (Floater* f : ends) {
                if (f->sideFixed || f->CurrentSide() != side) continue;
                bool canMove = false;
                for (int k = f->rank + 1; k < f->rankCount; ++k)
                    canMove = canMove || room(f->ranking[static_cast<std::size_t>(k)]);
                if (canMove && (latest == nullptr || latest->Before(*f))) latest = f;
            }
            if (latest == nullptr) break;
            --counts[static_cast<std::size_t>(SideIndex(side))];
            do {
                ++latest->rank;
            } while (!room(latest->CurrentSide()));
            ++counts[static_cast<std::size_t>(SideIndex(latest->CurrentSide()))];
        }
    }
}

// The offset of a reserve port on a side where `taken` offsets are placed.
int ReserveOffset(int aimed, int lo, int hi, const std::vector<int>& taken) {
    auto gap = [&](long long offset) {
        long long nearest = std::numeric_limits<long long>::max();
        for (const int t : taken)
            nearest = std::min(nearest, offset > t ? offset - t : t - offset);
        return nearest;
    };
    std::vector<long long> candidates = {aimed, lo, hi};
    std::vector<int> sorted = taken;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        candidates.push_back(static_cast<long long>(sorted[k]) - PORT_SPACING);
        candidates.push_back(static_cast<long long>(sorted[k]) + PORT_SPACING);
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
        const bool clear = g >= PORT_SPACING;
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

}  // namespace

std::vector<StreamPorts> PlanPorts(const Model& model) {
    std::vector<StreamPorts> plan(model.order.size());
    std::vector<Floater> floaters;
    for (std::size_t place = 0; place < model.order.size(); ++place) {
        const StreamSpec& spec = model.FindStream(model.order[place])->spec;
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
        // Reserves, in routing order, each kept clear of those placed before it.
        std::array<std::vector<int>, 4> taken;
        for (std::size_t s = 0; s < bySide.size(); ++s) {
            for (const Floater* f : bySide[s])
                taken[s].push_back(f->offset);
        }
        std::vector<Floater*> inOrder = ends;
        std::sort(inOrder.begin(), inOrder.end(),
                  [](const Floater* a, const Floater* b) { return a->Before(*b); });
        for (const Floater* f : inOrder) {
            PortCandidates& ports = f->first ? plan[f->place].from : plan[f->place].to;
            ports.push_back(MakePort(f->rect, f->CurrentSide(), f->offset));
            if (f->sideFixed) continue;
            const Side reserve = f->ranking[f->rank == 0 ? 1 : 0];
            const int length = SideLength(f->rect, reserve);
            int lo = 0, hi = 0;
            UsableRange(length, 1, lo, hi);
            std::vector<int>& onSide = taken[static_cast<std::size_t>(SideIndex(reserve))];
            const int offset = ReserveOffset(AimedOffset(*f, reserve, lo, hi), lo, hi, onSide);
            onSide.push_back(offset);
            ports.push_back(MakePort(f->rect, reserve, offset));
        }
    }
    return plan;
}

}  // namespace gridroute
