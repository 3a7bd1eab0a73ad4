// The lattice search against a plain version of itself: on random drawings,
// ends and tracks, by the route search's weights and by the options' own
// (with and without a step's extra: a wall with a gap, and a toll),
// the route it finds costs exactly what the cheapest route over the same
// lattice costs, found by a plain Dijkstra search that measures every step
// cell by cell and knows no estimate of the way left. Neither turns on an
// occupied cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <queue>
#include <string>
#include <tuple>
#include <vector>

#include "diagram/options/area_steps.h"
#include "diagram/options/lattice_search.h"
#include "diagram/options/route_work.h"
#include "gridroute/gridroute.h"
#include "testing/random_drawing.h"

namespace {

using gridroute::EndSides;
using gridroute::Point;
using gridroute::RouteWeights;
using gridroute::SearchEnds;

const int kDirections[] = {DIR_NEG_X, DIR_POS_Y, DIR_POS_X, DIR_NEG_Y};
const int kDx[] = {-1, 0, 1, 0};
const int kDy[] = {0, 1, 0, -1};

// The costs of steps between lattice positions, by the area's own
// cell-by-cell measure with the ends installed, and of a segment.
class CellwiseCosts {
  public:
    CellwiseCosts(RoutingArea& area, const SearchEnds& ends, const RouteWeights& w)
        : area(area), w(w) {
        area.InstallEndPoints(ends.x1, ends.y1, ends.x2, ends.y2);
    }
    ~CellwiseCosts() { area.DeleteStructs(); }

    bool Occupied(Point p) { return area.OccupiedSpace(p.x, p.y) != 0; }

    long long Step(Point a, Point b) {
        PositionLink from(a.x, a.y);
        PositionLink to(b.x, b.y);
        int length = 0, near = 0, solid = 0, continued = 0, crossed = 0;
        area.GetStats(&from, &to, length, near, solid, continued, crossed);
        return w.length * length + w.near * near + w.solidCrossed * solid +
               w.lineContinued * continued + w.lineCrossed * crossed;
    }
    long long Segment() const { return w.segment; }

  private:
    RoutingArea& area;
    RouteWeights w;
};

// A lattice as the search should see it: its columns and rows, and where a
// track has nodes only over an extent, that extent.
struct Lattice {
    std::vector<int> xs;
    std::vector<int> ys;
    std::map<int, std::pair<long long, long long>> xExtents;  // by column; absent: all rows
    std::map<int, std::pair<long long, long long>> yExtents;  // by row; absent: all columns

    int Index(const std::vector<int>& values, int v) const {
        return static_cast<int>(std::lower_bound(values.begin(), values.end(), v) - values.begin());
    }
    bool IsNode(int x, int y) const {
        const auto within = [](const std::map<int, std::pair<long long, long long>>& extents,
                               int at, long long v) {
            const auto found = extents.find(at);
            return found == extents.end() ||
                   (v >= found->second.first && v <= found->second.second);
        };
        return within(xExtents, x, y) && within(yExtents, y, x);
    }
};

// Every 10th column and row of the grid's interior and those of the ends,
// over the whole grid, and the tracks: a track on one of those spans the
// whole grid too, tracks on the same coordinate span all their extents.
Lattice LatticeOf(int width, int height, const SearchEnds& ends,
                  const gridroute::LatticeTracks& tracks) {
    Lattice lattice;
    for (int v = 10; v <= width - 1; v += 10)
        lattice.xs.push_back(v);
    for (int v = 10; v <= height - 1; v += 10)
        lattice.ys.push_back(v);
    lattice.xs.push_back(ends.x1);
    lattice.xs.push_back(ends.x2);
    if (ends.y1 != FREE_COORD) lattice.ys.push_back(ends.y1);
    if (ends.y2 != FREE_COORD) lattice.ys.push_back(ends.y2);
    const auto add = [](std::vector<int>& axis,
                        std::map<int, std::pair<long long, long long>>& extents,
                        const std::vector<gridroute::LatticeTrack>& given) {
        const std::vector<int> whole = axis;
        for (const gridroute::LatticeTrack& t : given) {
            if (std::find(whole.begin(), whole.end(), t.at) != whole.end()) continue;
            axis.push_back(t.at);
            const auto known = extents.find(t.at);
            if (known == extents.end()) {
                extents[t.at] = {t.from, t.to};
            } else {
                known->second = {std::min(known->second.first, t.from),
                                 std::max(known->second.second, t.to)};
            }
        }
        std::sort(axis.begin(), axis.end());
        axis.erase(std::unique(axis.begin(), axis.end()), axis.end());
    };
    add(lattice.xs, lattice.xExtents, tracks.xs);
    add(lattice.ys, lattice.yExtents, tracks.ys);
    return lattice;
}

int Index(int code) {
    for (int k = 0; k < 4; ++k) {
        if (kDirections[k] == code) return k;
    }
    return -1;
}

// The cheapest cost over the lattice from the fixed end (a free first end is
// the goal), leaving on its open side and arriving from the goal's, no step
// turning straight back and no turn on an
// occupied cell [none: -1].
long long PlainCheapest(const Lattice& lattice, CellwiseCosts& costs, const SearchEnds& ends,
                        const EndSides& sides, const gridroute::StepExtra& extra) {
    const bool backwards = ends.y1 == FREE_COORD;
    const Point start = backwards ? Point{ends.x2, ends.y2} : Point{ends.x1, ends.y1};
    const Point goal = backwards ? Point{ends.x1, ends.y1} : Point{ends.x2, ends.y2};
    const bool goalFree = backwards || ends.y2 == FREE_COORD;
    const int startOpen = Index(backwards ? sides.second : sides.first);
    const int goalOpen = Index(backwards ? sides.first : sides.second);
    using State = std::tuple<int, int, int>;  // column index, row index, arriving direction
    std::map<State, long long> best;
    std::priority_queue<std::tuple<long long, State>, std::vector<std::tuple<long long, State>>,
                        std::greater<>>
        open;
    const int nx = static_cast<int>(lattice.xs.size());
    const int ny = static_cast<int>(lattice.ys.size());
    const auto push = [&](int i, int j, int d, long long cost) {
        int ni = i + kDx[d];
        int nj = j + kDy[d];
        // Over the crossings that are no nodes to the next node.
        while (ni >= 0 && nj >= 0 && ni < nx && nj < ny &&
               !lattice.IsNode(lattice.xs[ni], lattice.ys[nj])) {
            ni += kDx[d];
            nj += kDy[d];
        }
        if (ni < 0 || nj < 0 || ni >= nx || nj >= ny) return;
        const Point a{lattice.xs[i], lattice.ys[j]};
        const Point b{lattice.xs[ni], lattice.ys[nj]};
        const long long more = extra ? extra(a, b, {}) : 0;
        if (more == gridroute::kNoStep) return;
        cost += costs.Step(a, b) + more;
        const State next{ni, nj, d};
        const auto known = best.find(next);
        if (known != best.end() && known->second <= cost) return;
        best[next] = cost;
        open.emplace(cost, next);
    };
    const int si = lattice.Index(lattice.xs, start.x);
    const int sj = lattice.Index(lattice.ys, start.y);
    for (int d = 0; d < 4; ++d) {
        if (startOpen < 0 || d == startOpen) push(si, sj, d, costs.Segment());
    }
    while (!open.empty()) {
        const auto [cost, state] = open.top();
        open.pop();
        const auto [i, j, arrived] = state;
        if (best[state] < cost) continue;
        const bool atGoal = lattice.xs[i] == goal.x && (goalFree || lattice.ys[j] == goal.y);
        if (atGoal && (goalFree || goalOpen < 0 || arrived == (goalOpen + 2) % 4)) return cost;
        const bool occupied = costs.Occupied({lattice.xs[i], lattice.ys[j]});
        for (int d = 0; d < 4; ++d) {
            if (d == (arrived + 2) % 4 || (d != arrived && occupied)) continue;
            push(i, j, d, cost + (d != arrived ? costs.Segment() : 0));
        }
    }
    return -1;
}

// The cost of a route whose corners lie on the lattice, step by step
// between neighbouring nodes.
long long LatticeCost(const Lattice& lattice, CellwiseCosts& costs, const std::vector<Point>& route,
                      const gridroute::StepExtra& extra) {
    long long cost = 0;
    for (std::size_t k = 1; k < route.size(); ++k) {
        const Point a = route[k - 1];
        const Point b = route[k];
        cost += costs.Segment();
        const bool horizontal = a.y == b.y;
        const std::vector<int>& axis = horizontal ? lattice.xs : lattice.ys;
        int at = lattice.Index(axis, horizontal ? a.x : a.y);
        const int to = lattice.Index(axis, horizontal ? b.x : b.y);
        const int step = to > at ? 1 : -1;
        Point p = a;
        for (at += step; at != to + step; at += step) {
            const Point q = horizontal ? Point{axis[at], a.y} : Point{a.x, axis[at]};
            if (!lattice.IsNode(q.x, q.y)) continue;
            cost += costs.Step(p, q) + (extra ? extra(p, q, {}) : 0);
            p = q;
        }
    }
    return cost;
}

TEST(LatticeSearch, FindsTheCheapestRouteOverItsLattice) {
    constexpr int kWidth = 160;
    constexpr int kHeight = 120;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        gridroute::test::DrawingRecipe recipe;
        recipe.seed = seed;
        recipe.width = kWidth;
        recipe.height = kHeight;
        recipe.blocks = 5;
        recipe.existingStreams = 3;
        recipe.streams = 4;
        const gridroute::test::Drawing d = gridroute::test::MakeRandomDrawing(recipe);
        RoutingArea area(kWidth, kHeight);
        gridroute::test::MarkDrawing(area, d);
        gridroute::test::DrawingRandom random(seed);
        gridroute::LatticeMemory memory;
        for (const gridroute::test::StreamEnds& s : d.streams) {
            const SearchEnds ends{s.x1, s.y1, s.x2, s.y2};
            // Ends with and without open sides, so that the estimate of
            // the turns left meets every way of arriving.
            EndSides sides;
            if (random.Percent(50)) sides.first = kDirections[random.Between(0, 3)];
            if (random.Percent(50)) sides.second = kDirections[random.Between(0, 3)];
            if (s.y1 == FREE_COORD) sides.first = DIR_NONE;
            if (s.y2 == FREE_COORD) sides.second = DIR_NONE;
            const std::string where = "seed " + std::to_string(seed) + " ends (" +
                                      std::to_string(s.x1) + "," + std::to_string(s.y1) + ") (" +
                                      std::to_string(s.x2) + "," + std::to_string(s.y2) + ")";
            // Tracks over the whole grid and over a part of it, some on the
            // lattice's own columns and rows.
            gridroute::LatticeTracks tracks;
            for (int k = random.Between(0, 6); k > 0; --k) {
                const bool column = random.Percent(50);
                const int at = random.Between(0, (column ? kWidth : kHeight) - 1);
                const int across = column ? kHeight : kWidth;
                gridroute::LatticeTrack track{at};
                if (random.Percent(70)) {
                    track.from = random.Between(-10, across);
                    track.to = track.from + random.Between(0, across / 2);
                }
                (column ? tracks.xs : tracks.ys).push_back(track);
            }
            const Lattice lattice = LatticeOf(kWidth, kHeight, ends, tracks);
            // A step's extra: none through a wall (a column with a gap, the
            // ends' cells left out), and a toll a cell in a box.
            const int wall = random.Between(20, kWidth - 20);
            const int gap = random.Between(0, kHeight - 10);
            const gridroute::CellBox toll = gridroute::Box(
                random.Between(0, kWidth / 2), random.Between(0, kHeight / 2),
                random.Between(kWidth / 2, kWidth - 1), random.Between(kHeight / 2, kHeight - 1));
            const gridroute::StepExtra walled = [&](Point a, Point b, const gridroute::StepStats&) {
                long long tolled = 0;
                const int dx = (b.x > a.x) - (b.x < a.x);
                const int dy = (b.y > a.y) - (b.y < a.y);
                for (Point c = a; c != b;) {
                    c = {c.x + dx, c.y + dy};
                    const bool end = (c.x == s.x1 && c.y == s.y1) || (c.x == s.x2 && c.y == s.y2);
                    if (c.x == wall && (c.y < gap || c.y >= gap + 10) && !end)
                        return gridroute::kNoStep;
                    tolled += c.x >= toll.xMin && c.x <= toll.xMax && c.y >= toll.yMin &&
                              c.y <= toll.yMax;
                }
                return 7 * tolled;
            };
            const struct {
                RouteWeights weights;
                gridroute::StepExtra extra;
            } ways[] = {{gridroute::kSearchWeights, {}},
                        {gridroute::kDrawingWeights, {}},
                        {gridroute::kDrawingWeights, walled}};
            for (const auto& [weights, extra] : ways) {
                long long found = -1;
                {
                    const gridroute::AreaSteps steps(area, ends);
                    const std::optional<std::vector<Point>> route = gridroute::LatticeSearch(
                        steps.View(), ends, sides, gridroute::Box(0, 0, kWidth - 1, kHeight - 1),
                        tracks, memory, weights, extra);
                    CellwiseCosts costs(area, ends, weights);
                    if (route) {
                        // Measured as the search ran: from the fixed end.
                        std::vector<Point> run = *route;
                        if (s.y1 == FREE_COORD) std::reverse(run.begin(), run.end());
                        found = run.size() == 1 ? 0 : LatticeCost(lattice, costs, run, extra);
                    }
                }
                CellwiseCosts costs(area, ends, weights);
                const bool alreadyThere =
                    s.x1 == s.x2 && (s.y1 == s.y2 || s.y1 == FREE_COORD || s.y2 == FREE_COORD);
                const long long cheapest =
                    alreadyThere ? 0 : PlainCheapest(lattice, costs, ends, sides, extra);
                EXPECT_EQ(found, cheapest) << where << " nearness weight " << weights.near
                                           << (extra ? " with a wall and a toll" : "");
            }
        }
    }
}

}  // namespace
