#include "diagram/options/lattice_search.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>

#include "diagram/options/route_cost.h"
#include "grid/directions.h"
#include "gridroute/constants.h"

namespace gridroute {

namespace {

// Directions in the search's successor order: -x, +y, +x, -y.
constexpr int kDx[4] = {-1, 0, 1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};
constexpr int kNoDirection = kNoDirectionIndex;

// The coordinates of one axis in increasing order, each with the extent on
// the other axis where it has nodes.
struct Axis {
    std::vector<int> values;
    std::vector<long long> from;
    std::vector<long long> to;
};

// Every step-th of max(lo, 1) ... hi and the ends' coordinates over the
// whole window, and the tracks within lo ... hi over their extents; a
// coordinate given more than once spans all its extents.
Axis AxisCoordinates(long long lo, long long hi, const std::vector<int>& ends,
                     const std::vector<LatticeTrack>& tracks) {
    std::vector<LatticeTrack> all;
    const long long first = std::max<long long>(lo, 1);
    for (long long v = (first + kLatticeStep - 1) / kLatticeStep * kLatticeStep; v <= hi;
         v += kLatticeStep) {
        all.push_back({static_cast<int>(v)});
    }
    for (const int v : ends)
        all.push_back({v});
    for (const LatticeTrack& t : tracks) {
        if (t.at >= lo && t.at <= hi && t.from <= t.to) all.push_back(t);
    }
    std::sort(all.begin(), all.end(),
              [](const LatticeTrack& a, const LatticeTrack& b) { return a.at < b.at; });
    Axis axis;
    for (const LatticeTrack& t : all) {
        if (!axis.values.empty() && axis.values.back() == t.at) {
            axis.from.back() = std::min(axis.from.back(), t.from);
            axis.to.back() = std::max(axis.to.back(), t.to);
            continue;
        }
        axis.values.push_back(t.at);
        axis.from.push_back(t.from);
        axis.to.push_back(t.to);
    }
    return axis;
}

int IndexOf(const std::vector<int>& values, int v) {
    return static_cast<int>(std::lower_bound(values.begin(), values.end(), v) - values.begin());
}

class Lattice {
  public:
    Lattice(const GridView& view, Axis xs, Axis ys, LatticeMemory& memory,
            const RouteWeights& weights, const StepExtra& extra)
        : view(view),
          xs(std::move(xs)),
          ys(std::move(ys)),
          memory(memory),
          weights(weights),
          extra(extra) {
        memory.Begin(Nodes() * 4);
    }

    std::size_t Nodes() const { return Columns() * ys.values.size(); }
    int Node(int i, int j) const { return j * static_cast<int>(Columns()) + i; }
    // The node at a cell whose column and row are on the lattice.
    int NodeAt(Point p) const { return Node(IndexOf(xs.values, p.x), IndexOf(ys.values, p.y)); }
    Point At(int node) const {
        return {xs.values[static_cast<std::size_t>(node) % Columns()],
                ys.values[static_cast<std::size_t>(node) / Columns()]};
    }
    // The next node of the lattice from the node in the direction, passing
    // over the crossings of a column and a row outside each other's extent
    // [none: -1].
    int Next(int node, int direction) const {
        int i = node % static_cast<int>(Columns());
        int j = node / static_cast<int>(Columns());
        for (;;) {
            i += kDx[direction];
            j += kDy[direction];
            if (i < 0 || j < 0 || i >= static_cast<int>(Columns()) ||
                j >= static_cast<int>(ys.values.size())) {
                return -1;
            }
            if (IsNode(i, j)) return Node(i, j);
        }
    }
    // The next node from the node in the direction (Next) and the cost of
    // the step there without the segment's own weight [no node: -1; no
    // step: a cost of kNoStep].
    std::pair<int, long long> StepFrom(int node, int direction) {
        const std::size_t state = static_cast<std::size_t>(node) * 4 + direction;
        int& next = memory.StepNext(state);
        long long& cost = memory.StepCost(state);
        if (next == LatticeMemory::kUnknownNext) {
            next = Next(node, direction);
            if (next < 0) return {next, kNoStep};
            const Point a = At(node);
            const Point b = At(next);
            const StepStats measured = MeasureStep(view, a.x, a.y, b.x, b.y);
            cost = WeighedStep(measured, weights);
            if (extra) {
                const long long more = extra(a, b, measured);
                cost = more == kNoStep ? kNoStep : cost + more;
            }
        }
        return {next, cost};
    }

  private:
    std::size_t Columns() const { return xs.values.size(); }
    bool IsNode(int i, int j) const {
        const long long x = xs.values[static_cast<std::size_t>(i)];
        const long long y = ys.values[static_cast<std::size_t>(j)];
        return y >= xs.from[static_cast<std::size_t>(i)] &&
               y <= xs.to[static_cast<std::size_t>(i)] &&
               x >= ys.from[static_cast<std::size_t>(j)] && x <= ys.to[static_cast<std::size_t>(j)];
    }

    const GridView& view;
    Axis xs;
    Axis ys;
    LatticeMemory& memory;
    const RouteWeights& weights;
    const StepExtra& extra;
};

// The fewest turns a route heading `heading` at p needs to reach the goal g
// (a free goal: its column), arriving heading `arrival` [kNoDirection: any].
// A lower bound: it looks at where the goal lies, not at what is in the way.
int TurnsLeft(Point p, int heading, Point g, bool goalFree, int arrival) {
    const long long dx = static_cast<long long>(g.x) - p.x;
    const long long dy = goalFree ? 0 : static_cast<long long>(g.y) - p.y;
    const long long along = dx * kDx[heading] + dy * kDy[heading];
    const long long across = kDx[heading] != 0 ? dy : dx;
    int turns;
    if (dx == 0 && dy == 0) {
        turns = 0;
    } else if (goalFree && kDx[heading] == 0) {
        turns = 1;
    } else if (across == 0) {
        turns = along > 0 ? 0 : 2;
    } else {
        turns = along >= 0 ? 1 : 2;
    }
    if (arrival != kNoDirection && !goalFree) {
        if (arrival == (heading + 2) % 4) {
            turns = std::max(turns, 2);
        } else if (arrival != heading) {
            turns = std::max(turns, 1);
        }
    }
    return turns;
}

std::vector<Point> Corners(std::vector<Point> points) {
    std::vector<Point> corners;
    for (const Point p : points) {
        if (corners.size() >= 2) {
            const Point a = corners[corners.size() - 2];
            const Point b = corners.back();
            if ((a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y)) {
                corners.back() = p;
                continue;
            }
        }
        corners.push_back(p);
    }
    return corners;
}

}  // namespace

void LatticeMemory::Begin(std::size_t count) {
    if (count > states.size()) states.resize(count);
    if (++generation == 0) {
        // The stamps went round: none may pass for this search's.
        for (State& s : states)
            s.stamp = s.stepStamp = 0;
        generation = 1;
    }
}

std::optional<std::vector<Point>> LatticeSearch(const GridView& view, const SearchEnds& ends,
                                                const EndSides& sides, const CellBox& window,
                                                const LatticeTracks& tracks, LatticeMemory& memory,
                                                const RouteWeights& weights,
                                                const StepExtra& extra) {
    // The search runs from a fixed end; a free first end is the goal.
    const bool backwards = ends.y1 == FREE_COORD;
    const Point start = backwards ? Point{ends.x2, ends.y2} : Point{ends.x1, ends.y1};
    const Point goal = backwards ? Point{ends.x1, ends.y1} : Point{ends.x2, ends.y2};
    const bool goalFree = backwards || ends.y2 == FREE_COORD;
    const int startOpen = DirectionIndex(backwards ? sides.second : sides.first);
    const int goalOpen = DirectionIndex(backwards ? sides.first : sides.second);

    const CellBox box = ClippedToGrid(window, view.cells.width, view.cells.height);
    std::vector<int> endXs{start.x, goal.x};
    std::vector<int> endYs{start.y};
    if (!goalFree) endYs.push_back(goal.y);
    Lattice lattice(view, AxisCoordinates(box.xMin, box.xMax, endXs, tracks.xs),
                    AxisCoordinates(box.yMin, box.yMax, endYs, tracks.ys), memory, weights, extra);
    const int startNode = lattice.NodeAt(start);
    const int goalNode = goalFree ? -1 : lattice.NodeAt(goal);
    if (startNode == goalNode || (goalFree && start.x == goal.x)) {
        return std::vector<Point>{backwards ? Point{ends.x1, start.y} : start};
    }
    // The last step arrives moving away from the goal's open side.
    const int arrival = goalOpen == kNoDirection ? kNoDirection : (goalOpen + 2) % 4;
    const auto reached = [&](int node, int direction) {
        if (goalFree) return lattice.At(node).x == goal.x;
        return node == goalNode && (arrival == kNoDirection || direction == arrival);
    };
    const auto estimate = [&](int node, int heading) {
        const Point p = lattice.At(node);
        long long distance = std::llabs(static_cast<long long>(p.x) - goal.x);
        if (!goalFree) distance += std::llabs(static_cast<long long>(p.y) - goal.y);
        return weights.length * distance +
               weights.segment * TurnsLeft(p, heading, goal, goalFree, arrival);
    };

    // A state is a node and the direction of the step that arrived there.
    // Of equal estimates the one farther along (the higher cost) comes off
    // the open list first, then the lower state: fewer states are opened on
    // open ground.
    std::vector<LatticeMemory::Entry>& open = memory.open;
    open.clear();
    const auto later = std::greater<LatticeMemory::Entry>();
    const auto relax = [&](int node, int direction, long long cost, int from) {
        const auto [next, step] = lattice.StepFrom(node, direction);
        if (next < 0 || step == kNoStep) return;
        cost += step;
        const int state = next * 4 + direction;
        if (cost >= memory.Best(state)) return;
        memory.Set(state, cost, from);
        open.emplace_back(cost + estimate(next, direction), -cost, state);
        std::push_heap(open.begin(), open.end(), later);
    };
    for (int direction = 0; direction < 4; ++direction) {
        if (startOpen == kNoDirection || direction == startOpen) {
            relax(startNode, direction, weights.segment, -1);
        }
    }
    int found = -1;
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), later);
        const long long cost = -std::get<1>(open.back());
        const int state = std::get<2>(open.back());
        open.pop_back();
        if (cost > memory.Best(state)) continue;
        const int node = state / 4;
        const int arrived = state % 4;
        if (reached(node, arrived)) {
            found = state;
            break;
        }
        // A route turns on no cell of another line: a corner there shares
        // the cell along both of its segments, for no more than a crossing's
        // weight where the other line turns there too.
        const Point at = lattice.At(node);
        const bool onLine = ReadOccupied(view.cells, at.x, at.y) != 0;
        for (int direction = 0; direction < 4; ++direction) {
            if (direction == (arrived + 2) % 4) continue;  // no turning straight back
            if (direction != arrived && onLine) continue;
            relax(node, direction, cost + (direction != arrived ? weights.segment : 0), state);
        }
    }
    if (found < 0) return std::nullopt;
    std::vector<Point> points;
    for (int state = found; state >= 0; state = memory.Previous(state))
        points.push_back(lattice.At(state / 4));
    points.push_back(start);
    std::reverse(points.begin(), points.end());
    if (backwards) std::reverse(points.begin(), points.end());
    return Corners(std::move(points));
}

}  // namespace gridroute
