// How far the area's probes read around a cell: the reach of the nearness
// term of a step's statistics, shared by the cell-by-cell measure of the area
// and the word-wise one of the search engine, which must score every cell
// alike; and the reach of the port probes around an end point.
#ifndef GRIDROUTE_SRC_GRID_NEARNESS_H
#define GRIDROUTE_SRC_GRID_NEARNESS_H

namespace gridroute {

// An obstacle this many cells away, or farther, adds no nearness.
constexpr int kNearRange = 10;
// Cells this close to the goal's column (or row) score no nearness.
constexpr int kGoalNearExemption = 5;
// The port probes look for free cells diagonally up to this far from an end
// point [cells].
constexpr int kPortProbeReach = 9;

}  // namespace gridroute

#endif
