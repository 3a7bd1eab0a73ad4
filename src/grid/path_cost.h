// The cost of a candidate route: the statistics of its steps, summed, and the
// one evaluation that weighs them. Path::Evaluate and the search engine both
// compute costs with AddStep, so that they weigh every path alike. All values
// are cells (or segments), summed in 32-bit two's complement.
#ifndef GRIDROUTE_SRC_GRID_PATH_COST_H
#define GRIDROUTE_SRC_GRID_PATH_COST_H

#include "numeric/wrap_int.h"

namespace gridroute {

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

// Weights of the evaluation, per cell or per segment.
constexpr int kWeightLength = 2;
constexpr int kWeightNear = 5;
constexpr int kWeightSolidCrossed = 1000;
constexpr int kWeightLineContinued = 150;
constexpr int kWeightLineCrossed = 10;
constexpr int kWeightSegment = 300;

// Adds a step's statistics and `newSegments` to the totals given field by
// field, replaces the distance and recomputes eval = 2 (pathLen + distance)
// + 5 nearLen + 1000 blkXLen + 150 strCLen + 10 strXLen + 300 numNodes.
inline void AddStep(int& eval, int& pathLen, int& nearLen, int& blkXLen, int& strCLen, int& strXLen,
                    int& numNodes, int& distance, const StepStats& step, int newSegments,
                    int newDistance) {
    pathLen = WrapAdd(pathLen, step.pathLen);
    nearLen = WrapAdd(nearLen, step.nearLen);
    blkXLen = WrapAdd(blkXLen, step.blkXLen);
    strCLen = WrapAdd(strCLen, step.strCLen);
    strXLen = WrapAdd(strXLen, step.strXLen);
    numNodes = WrapAdd(numNodes, newSegments);
    distance = newDistance;

    int sum = WrapMul(kWeightLength, WrapAdd(pathLen, distance));
    sum = WrapAdd(sum, WrapMul(kWeightNear, nearLen));
    sum = WrapAdd(sum, WrapMul(kWeightSolidCrossed, blkXLen));
    sum = WrapAdd(sum, WrapMul(kWeightLineContinued, strCLen));
    sum = WrapAdd(sum, WrapMul(kWeightLineCrossed, strXLen));
    eval = WrapAdd(sum, WrapMul(kWeightSegment, numNodes));
}

// The same on a cost held as one value.
inline void AddStep(PathCost& c, const StepStats& step, int newSegments, int newDistance) {
    AddStep(c.eval, c.pathLen, c.nearLen, c.blkXLen, c.strCLen, c.strXLen, c.numNodes, c.distance,
            step, newSegments, newDistance);
}

}  // namespace gridroute

#endif
