// The reach of the nearness term of a step's statistics, shared by the
// cell-by-cell measure of the area and the word-wise one of the search, which
// must score every cell alike.
#ifndef GRIDROUTE_SRC_SEARCH_NEARNESS_H
#define GRIDROUTE_SRC_SEARCH_NEARNESS_H

namespace gridroute {

// An obstacle this many cells away, or farther, adds no nearness.
constexpr int NEAR_RANGE = 10;
// Cells this close to the goal's column (or row) score no nearness.
constexpr int GOAL_NEAR_EXEMPTION = 5;

}  // namespace gridroute

#endif
