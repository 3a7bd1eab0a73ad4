// Drawing units and grid cells. A drawing file may give its coordinates in
// units of its own: "scale": N puts N units (a whole number, at least 1) in
// a cell, and "scale": "auto" lets the reader choose N by the rule below;
// without "scale" a unit is a cell. Coordinates in units may have decimals.
//
// Cell c covers the units c x N up to (c + 1) x N; a span of units a ... b
// (a block's columns x ... x + width, say) covers the cells from floor(a / N)
// up to the cell that holds the unit just before b, at least one. A cell is
// written back as c x N, its first unit.
//
// The rule of "auto": N is a power of two, the larger of
// - the largest that leaves the median block (by its smaller side) at least
//   kAutoBlockCells cells on its smaller side, the narrowest common gap
//   between facing blocks at least kAutoGapCells cells, and the narrowest
//   common pitch of the ports on one side of a block at least
//   kAutoPitchCells cells, or 1;
// - the smallest that brings the grid's longer side to kAutoGridCells cells
//   or fewer.
// "Narrowest common" is the lower quartile, so that one pair of blocks set
// nearly together does not decide for the drawing. So blocks come out a few
// lattice steps across, the channels between them and the ports along them
// wide enough for routes side by side, and the grid small enough for the
// search's pass bound. Being a power of two, N follows the drawing's size:
// the same drawing with every coordinate doubled gets twice the N (as long
// as each of the three measures is at least its cells in units), so both are
// routed on the same cells.
#ifndef GRIDROUTE_SRC_DRAWING_DRAWING_SCALE_H
#define GRIDROUTE_SRC_DRAWING_DRAWING_SCALE_H

#include <optional>
#include <string>
#include <vector>

#include "gridroute/drawing/drawing.h"

namespace gridroute::drawing {

constexpr int kAutoBlockCells = 30;
constexpr int kAutoGapCells = 6;
constexpr int kAutoPitchCells = 6;
constexpr int kAutoGridCells = 4000;
constexpr int kMaxScale = 1 << 20;

// What "auto" weighs [units]: every value positive and finite; any list may
// be empty, and then it does not limit the scale.
struct ScaleFacts {
    double width = 1;
    double height = 1;
    std::vector<double> smallerSides;  // of the blocks
    std::vector<double> gaps;          // between facing blocks
    std::vector<double> pitches;       // between neighbouring ports on a side
};

// The scale "auto" chooses.
int AutoScale(ScaleFacts facts);

// The gaps between facing blocks [units]: for each block, the free space to
// the nearest block right of it whose rows overlap its rows, and to the
// nearest below it whose columns overlap its columns; blocks that touch or
// overlap give none. The nearest is looked for among the next
// kGapCandidates blocks, so a drawing of many blocks costs at most that
// many looks a block.
constexpr int kGapCandidates = 1024;
std::vector<double> FacingGaps(const std::vector<UnitRect>& blocks);

// A port along a side of a block: which block and side (any numbering), and
// its offset along the side [units].
struct SidePort {
    std::size_t block = 0;
    int side = 0;
    double offset = 0;
};

// The distances between neighbouring ports on one side of one block
// [units]; ports at the same offset give none.
std::vector<double> PortPitches(std::vector<SidePort> ports);

// The cell that holds the unit [units; the result clamped to the int range].
int CellOf(double unit, int scale);

// The cells that a span of `length` units from `start` covers: from `first`,
// `count` of them (at least one).
void CellSpan(double start, double length, int scale, int& first, int& count);

// The number of cells a grid side of `length` units takes (at least one).
int CellsFor(double length, int scale);

// The first unit of the cell.
double UnitOf(int cell, int scale);

// A number of units as the files and messages write it: whole ones as
// integers, others in at most 15 significant digits.
std::string UnitsText(double units);

// Where a route's end lies in units when the file put it at a point or on a
// block (drawing/block_outline.h): its x, and its y unless the end is free
// in y.
struct PointInUnits {
    double x = 0;
    std::optional<double> y;
};

// Where the file put a stream end in units: a point end of a drawing with a
// scale [a port end, or no scale: none].
std::optional<PointInUnits> ExactEnd(const StreamEnd& end);

// A route of cells in units: each corner at its cell's first unit, except
// the ends given (at points, or on blocks), which go exactly there; the corner
// next to such an end moves with it so that the segment stays horizontal or
// vertical, and a straight route whose two ends then no longer line up turns
// twice half way. Repeated points are dropped; a route of no cells (a
// stream not routed) has no points.
std::vector<UnitPoint> RouteInUnits(const std::vector<Point>& cells, int scale,
                                    const std::optional<PointInUnits>& first,
                                    const std::optional<PointInUnits>& last);

// The length of a polyline of horizontal and vertical segments [units].
double LengthInUnits(const std::vector<UnitPoint>& points);

}  // namespace gridroute::drawing

#endif
