// The step-statistics case table: small drawings, a goal and one step each,
// with the five statistics the step must measure. The area's GetStats and
// the engine's word-wise measure both run it.
#ifndef GRIDROUTE_TESTING_STEP_CASES_H
#define GRIDROUTE_TESTING_STEP_CASES_H

#include <ostream>
#include <vector>

#include "gridroute/gridroute.h"
#include "testing/area_access.h"

namespace gridroute::test {

// The cases' area is kStepCaseSize cells square.
constexpr int kStepCaseSize = 100;
constexpr int kFar = 500;  // a goal coordinate far from every cell of the grid

// The five statistics in the order GetStats reports them.
struct Stats {
    int pathLen, nearLen, blkXLen, strCLen, strXLen;
    bool operator==(const Stats& o) const {
        return pathLen == o.pathLen && nearLen == o.nearLen && blkXLen == o.blkXLen &&
               strCLen == o.strCLen && strXLen == o.strXLen;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Stats& s) {
    return os << "{len " << s.pathLen << ", near " << s.nearLen << ", blk " << s.blkXLen
              << ", strC " << s.strCLen << ", strX " << s.strXLen << "}";
}

inline void SetGoal(RoutingArea& area, int endMode, int endX, int endY) {
    RoutingAreaTestAccess::endMode(area) = endMode;
    RoutingAreaTestAccess::endX(area) = endX;
    RoutingAreaTestAccess::endY(area) = endY;
}

// The area's own measure of one step, on top of `start`.
inline Stats Measure(RoutingArea& area, int x1, int y1, int x2, int y2, Stats start = {}) {
    PositionLink from(x1, y1), to(x2, y2);
    Stats s = start;
    area.GetStats(&from, &to, s.pathLen, s.nearLen, s.blkXLen, s.strCLen, s.strXLen);
    return s;
}

inline void Empty(RoutingArea&) {}
inline void VerticalLineAt13(RoutingArea& a) {
    a.AddOrthoLine(13, 10, 13, 30);
}
inline void HorizontalLine11To14(RoutingArea& a) {
    a.AddOrthoLine(11, 20, 14, 20);
}
// Cells 11 ... 16 of row 20 occupied; (11, 21) makes (12, 20) a solid cell,
// so the step from (10, 20) meets line, solid, then five line cells.
inline void LineSolidLine(RoutingArea& a) {
    a.AddOrthoLine(11, 20, 16, 20);
    a.FillInSpace(11, 21);
}
inline void ObstacleNineAside(RoutingArea& a) {
    a.FillInSpace(59, 23);
}
inline void ObstacleTenAside(RoutingArea& a) {
    a.FillInSpace(60, 23);
}
inline void BlockAroundGoal(RoutingArea& a) {
    a.AddSolidRect(14, 18, 22, 18);
}
inline void HorizontalLine11To16(RoutingArea& a) {
    a.AddOrthoLine(11, 20, 16, 20);
}
inline void LongHorizontalLine(RoutingArea& a) {
    a.AddOrthoLine(10, 40, 30, 40);
}

struct StatsCase {
    const char* name;
    void (*setup)(RoutingArea&);
    int endMode, endX, endY;
    int x1, y1, x2, y2;
    Stats expected;
};

// The cases, each measured on a new area with the setup marked and the goal set.
inline const std::vector<StatsCase>& StepCases() {
    static const std::vector<StatsCase> cases = {
        {"empty area", Empty, DIR_NONE, kFar, kFar, 10, 20, 16, 20, {6, 0, 0, 0, 0}},
        {"crossing a line",
         VerticalLineAt13,
         DIR_NONE,
         kFar,
         kFar,
         10,
         20,
         16,
         20,
         {6, 10, 0, 0, 1}},
        {"along a line",
         HorizontalLine11To14,
         DIR_NONE,
         kFar,
         kFar,
         10,
         20,
         16,
         20,
         {6, 40, 0, 3, 1}},
        {"line, solid, line",
         LineSolidLine,
         DIR_NONE,
         kFar,
         kFar,
         10,
         20,
         16,
         20,
         {6, 60, 1, 3, 2}},
        {"vertical along column 0", Empty, DIR_NONE, kFar, kFar, 0, 20, 0, 26, {6, 54, 0, 0, 0}},
        {"vertical along column 5", Empty, DIR_NONE, kFar, kFar, 5, 20, 5, 26, {6, 24, 0, 0, 0}},
        {"horizontal two rows above the edge",
         Empty,
         DIR_NONE,
         kFar,
         kFar,
         16,
         98,
         10,
         98,
         {6, 48, 0, 0, 0}},
        {"obstacle 9 cells aside",
         ObstacleNineAside,
         DIR_NONE,
         kFar,
         kFar,
         50,
         20,
         50,
         26,
         {6, 1, 0, 0, 0}},
        {"obstacle 10 cells aside",
         ObstacleTenAside,
         DIR_NONE,
         kFar,
         kFar,
         50,
         20,
         50,
         26,
         {6, 0, 0, 0, 0}},
        {"horizontal near the goal column",
         HorizontalLine11To14,
         DIR_NONE,
         17,
         kFar,
         10,
         20,
         16,
         20,
         {6, 10, 0, 3, 1}},
        {"horizontal near the goal column, free end",
         HorizontalLine11To14,
         DIR_POS_X,
         17,
         FREE_COORD,
         10,
         20,
         16,
         20,
         {6, 10, 0, 3, 1}},
        {"vertical near the goal row", Empty, DIR_NONE, kFar, 23, 0, 20, 0, 30, {10, 18, 0, 0, 0}},
        {"vertical near the goal row, free end",
         Empty,
         DIR_POS_X,
         kFar,
         23,
         0,
         20,
         0,
         30,
         {10, 90, 0, 0, 0}},
        {"solid goal cell not counted",
         BlockAroundGoal,
         DIR_NONE,
         16,
         20,
         10,
         20,
         16,
         20,
         {6, 0, 2, 0, 0}},
        {"run goes on through the goal cell",
         HorizontalLine11To16,
         DIR_NONE,
         13,
         20,
         10,
         20,
         16,
         20,
         {6, 0, 0, 4, 1}},
        {"first of two steps along a line",
         LongHorizontalLine,
         DIR_NONE,
         kFar,
         kFar,
         10,
         40,
         20,
         40,
         {10, 100, 0, 9, 1}},
        {"second of two steps along a line",
         LongHorizontalLine,
         DIR_NONE,
         kFar,
         kFar,
         20,
         40,
         30,
         40,
         {10, 100, 0, 9, 1}},
    };
    return cases;
}

}  // namespace gridroute::test

#endif
