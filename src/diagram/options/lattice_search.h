// The diagram's own route search, for improving routes already found: the
// cheapest route by the route search's weights (length, segments, nearness,
// blocks and streams crossed and run along, each step measured as the search
// measures it) over a lattice of every kLatticeStep-th column and row of a
// window, together with the columns and rows of the ends and the tracks the
// caller gives (the route being improved, the drawing's channels). Where the
// route search takes the first way it finds to a lattice position, this one
// keeps the cheapest way of arriving from each direction, so bends are paid
// exactly.
#ifndef GRIDROUTE_SRC_DIAGRAM_LATTICE_SEARCH_H
#define GRIDROUTE_SRC_DIAGRAM_LATTICE_SEARCH_H

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "diagram/cell_geometry.h"
#include "diagram/ends.h"
#include "diagram/options/route_cost.h"
#include "engine/search_host.h"
#include "gridroute/diagram/types.h"

namespace gridroute {

constexpr int kLatticeStep = 10;  // [cells] between the lattice's columns and rows

// Which way the free space lies at an end: a DIR_ code, DIR_NONE for any.
struct EndSides {
    int first = DIR_NONE;   // the route leaves its first end this way
    int second = DIR_NONE;  // and arrives at the second from this side
};

// A column (or row) the lattice holds beside every kLatticeStep-th, with
// nodes only on the rows (columns) `from` ... `to` [cells]; elsewhere the
// lattice's steps pass over it.
struct LatticeTrack {
    int at = 0;
    long long from = std::numeric_limits<long long>::min();
    long long to = std::numeric_limits<long long>::max();
};

// The tracks beside the lattice's own columns and rows [in any order,
// repeats allowed, those outside the window left out].
struct LatticeTracks {
    std::vector<LatticeTrack> xs;  // columns
    std::vector<LatticeTrack> ys;  // rows

    // Adds the column and the row of the point, over the whole window.
    void AddPoint(Point p) {
        xs.push_back({p.x});
        ys.push_back({p.y});
    }
};

// The working memory of lattice searches, kept from one search to the next
// so that a search allocates nothing once the memory has grown to its
// lattice, and clears only what it touched.
class LatticeMemory {
  public:
    // Starts a search over this many states: every cost unknown.
    void Begin(std::size_t count);

    // The cheapest cost found so far to the state [none: LLONG_MAX].
    long long Best(std::size_t state) const {
        const State& s = states[state];
        return s.stamp == generation ? s.best : kUnknown;
    }
    int Previous(std::size_t state) const { return states[state].previous; }
    void Set(std::size_t state, long long cost, int from) {
        State& s = states[state];
        s.stamp = generation;
        s.best = cost;
        s.previous = from;
    }
    // The node the step from a state's node in its direction reaches [none:
    // -1; not looked at yet in this search: kUnknownNext].
    static constexpr int kUnknownNext = -2;
    int& StepNext(std::size_t state) {
        State& s = states[state];
        if (s.stepStamp != generation) {
            s.stepStamp = generation;
            s.next = kUnknownNext;
        }
        return s.next;
    }
    // That step's weighed cost, set by whoever first looked at the step.
    long long& StepCost(std::size_t state) { return states[state].stepCost; }

    // The open list: estimate, the cost negated, and the state.
    using Entry = std::tuple<long long, long long, int>;
    std::vector<Entry> open;

  private:
    static constexpr long long kUnknown = std::numeric_limits<long long>::max();
    // What a search knows of a state, together so that a state's look-up
    // reads one place: its best cost and the state it came from (valid when
    // `stamp` is the search's generation), and its step (when `stepStamp`
    // is).
    struct State {
        std::uint32_t stamp = 0;
        std::uint32_t stepStamp = 0;
        int previous = 0;
        int next = kUnknownNext;
        long long best = 0;
        long long stepCost = 0;
    };
    std::uint32_t generation = 0;
    std::vector<State> states;
};

// What a search may weigh a step by beyond the step's measures: the extra
// cost of the straight step from the first point to the second, its cells
// but the first, given the step's measures [0 or more, or kNoStep: the
// lattice has no such step; empty: none].
using StepExtra = std::function<long long(Point, Point, const StepStats&)>;
constexpr long long kNoStep = std::numeric_limits<long long>::max();

// The cheapest route by `weights` (and `extra`) between the ends within
// `window` (cut to the grid of `view`, whose goal must be the ends'), first
// end first [none found: none].
// The lattice holds every kLatticeStep-th column and row of the window, the
// columns and rows of the ends, and the tracks; it has a node where a column
// and a row meet within each other's extent.
std::optional<std::vector<Point>> LatticeSearch(const GridView& view, const SearchEnds& ends,
                                                const EndSides& sides, const CellBox& window,
                                                const LatticeTracks& tracks, LatticeMemory& memory,
                                                const RouteWeights& weights = kSearchWeights,
                                                const StepExtra& extra = {});

}  // namespace gridroute

#endif
