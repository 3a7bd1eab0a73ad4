// The cost of a candidate route: the statistics of its steps, summed, and the
// one evaluation that weighs them. Path::Evaluate and the search engine both
// compute costs with AddStep, so that they weigh every path alike. All values
// are cells (or segments), summed in 32-bit two's complement.
#ifndef GRIDROUTE_SRC_GRID_PATH_COST_H
#define GRIDROUTE_SRC_GRID_PATH_COST_H

#include "numeric/wrap_int.h"

namespace gridroute {

// Weights of the evaluation, per cell or per segment.
constexpr int kWeightLength = 2;
constexpr int kWeightNear = 5;
constexpr int kWeightSolidCrossed = 1000;
constexpr int kWeightLineContinued = 150;
constexpr int kWeightLineCrossed = 10;
constexpr int kWeightSegment = 300;

// The five statistics of one step, in the order GetStats reports them.
struct StepStats {
    int pathLen = 0;
    int nearLen = 0;
    int blkXLen = 0;
    int strCLen = 0;
    int strXLen = 0;
};

// The statistics of a path, in the order Path::GetParams gives them.
struct PathCost {
    int eval = 0;
    int pathLen = 0;
    int nearLen = 0;
    int blkXLen = 0;
    int strCLen = 0;
    int strXLen = 0;
    int numNodes = 0;
    int distance = 0;
};

// Adds a step's statistics and `newSegments` to the totals, replaces the
// distance and recomputes eval = 2 (pathLen + distance) + 5 nearLen
// + 1000 blkXLen + 150 strCLen + 10 strXLen + 300 numNodes.
inline void AddStep(PathCost& cost, const StepStats& step, int newSegments, int newDistance) {
    cost.pathLen = WrapAdd(cost.pathLen, step.pathLen);
    cost.nearLen = WrapAdd(cost.nearLen, step.nearLen);
    cost.blkXLen = WrapAdd(cost.blkXLen, step.blkXLen);
    cost.strCLen = WrapAdd(cost.strCLen, step.strCLen);
    cost.strXLen = WrapAdd(cost.strXLen, step.strXLen);
    cost.numNodes = WrapAdd(cost.numNodes, newSegments);
    cost.distance = newDistance;

    int eval = WrapMul(kWeightLength, WrapAdd(cost.pathLen, cost.distance));
    eval = WrapAdd(eval, WrapMul(kWeightNear, cost.nearLen));
    eval = WrapAdd(eval, WrapMul(kWeightSolidCrossed, cost.blkXLen));
    eval = WrapAdd(eval, WrapMul(kWeightLineContinued, cost.strCLen));
    eval = WrapAdd(eval, WrapMul(kWeightLineCrossed, cost.strXLen));
    cost.eval = WrapAdd(eval, WrapMul(kWeightSegment, cost.numNodes));
}

}  // namespace gridroute

#endif
