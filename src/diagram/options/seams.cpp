/*
 * Finds the cells along which blocks touch or overlap, and cuts what is left of the blocks into
 * boxes. The constructor does all the work: it gathers each block's seam cells against its
 * neighbours, puts the rest of that block among the solid boxes, then merges the seam cells of all
 * blocks into runs along rows and, sorted anew, along columns. Solid boxes and their owners are
 * pushed in pairs, so the two lists stay parallel.
 */
#include "diagram/options/seams.h"

#include <algorithm>
#include <utility>

#include "lists/stable_sort.h"

namespace gridroute {

namespace {

using Cell = std::pair<long long, long long>;  // (y, x), in the runs' order

bool Holds(const CellBox& box, long long x, long long y) {
    return box.xMin <= x && x <= box.xMax && box.yMin <= y && y <= box.yMax;
}

CellBox Inner(const CellBox& box) {
    return Box(box.xMin + 1, box.yMin + 1, box.xMax - 1, box.yMax - 1);
}

// Calls visit(x, y) for each outline cell of `box` inside `within`, each once.
template <typename Visit>
void ForEachOutlineCell(const CellBox& box, const CellBox& within, Visit visit) {
    const long long x0 = std::max(box.xMin, within.xMin);
    const long long x1 = std::min(box.xMax, within.xMax);
    const long long y0 = std::max(box.yMin, within.yMin);
    const long long y1 = std::min(box.yMax, within.yMax);
    if (x0 > x1 || y0 > y1) return;
    for (long long y = y0; y <= y1; ++y) {
        if (y == box.yMin || y == box.yMax) {
            for (long long x = x0; x <= x1; ++x)
                visit(x, y);
            continue;
        }
        if (x0 == box.xMin) visit(box.xMin, y);
        // In a box one column wide both sides are the same cell; the second test keeps it from
        // being visited twice.
        if (x1 == box.xMax && box.xMax != box.xMin) visit(box.xMax, y);
    }
}

}  // namespace

Seams::Seams(const std::vector<CellBox>& blocks) {
    const BoxIndex index(blocks);
    std::vector<CellBox> inner;
    for (const CellBox& box : blocks)
        inner.push_back(Inner(box));
    const BoxIndex inners(std::move(inner));
    std::vector<Cell> cells;    // every block's seam cells
    std::vector<Cell> ofBlock;  // the block's own, sorted
    for (std::size_t a = 0; a < blocks.size(); ++a) {
        const CellBox& box = blocks[a];
        ofBlock.clear();
        // Grown by one cell, the box also meets blocks that stand beside it without overlapping:
        // columns 0 to 4 become -1 to 5 and reach a block starting at 5.
        index.ForEachOverlapping(Grown(box, 1), [&](std::size_t b) {
            if (b == a) return;
            const CellBox& other = blocks[b];
            ForEachOutlineCell(box, Grown(other, 1), [&](long long x, long long y) {
                const auto beside = [&](long long nx, long long ny) {
                    return Holds(other, nx, ny) && !Holds(box, nx, ny);
                };
                // Blocks that meet just at a diagonal corner make no seam, as no row or column
                // neighbour lies in the other.
                const bool touches = Holds(other, x, y) || beside(x - 1, y) || beside(x + 1, y) ||
                                     beside(x, y - 1) || beside(x, y + 1);
                if (touches && !inners.AnyOverlapping(Box(x, y, x, y))) ofBlock.push_back({y, x});
            });
        });
        if (ofBlock.empty()) {
            solid.push_back(box);
            owner.push_back(a);
            continue;
        }
        StableSort(ofBlock);
        // A cell that touches two neighbours was pushed once for each; the binary search below
        // also needs the sorted order.
        ofBlock.erase(std::unique(ofBlock.begin(), ofBlock.end()), ofBlock.end());
        cells.insert(cells.end(), ofBlock.begin(), ofBlock.end());
        // The block's own cells off its seams: the inner box, then its outline
        // cell by cell, gathered into runs along rows.
        const CellBox middle = Inner(box);
        // A box under three cells wide or high has no interior: columns 3 to 4 would shrink to 4
        // to 3.
        if (middle.xMin <= middle.xMax && middle.yMin <= middle.yMax) {
            solid.push_back(middle);
            owner.push_back(a);
        }
        const std::size_t firstOfOutline = solid.size();
        ForEachOutlineCell(box, box, [&](long long x, long long y) {
            if (std::binary_search(ofBlock.begin(), ofBlock.end(), Cell{y, x})) return;
            // The outline comes row by row with x rising, so looking at the last box is enough.
            // The index test keeps a run from growing into the inner box or an earlier block's
            // piece.
            if (solid.size() > firstOfOutline && solid.back().yMin == y &&
                solid.back().xMax + 1 == x) {
                ++solid.back().xMax;
                return;
            }
            solid.push_back(Box(x, y, x, y));
            owner.push_back(a);
        });
    }
    StableSort(cells);
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    // Cells at columns 5, 6 and 8 of one row become the runs 5 to 6 and 8 to 8.
    for (const Cell& cell : cells) {
        if (!runs.empty() && runs.back().yMin == cell.first &&
            runs.back().xMax + 1 == cell.second) {
            ++runs.back().xMax;
        } else {
            runs.push_back(Box(cell.second, cell.first, cell.second, cell.first));
        }
    }
    for (Cell& cell : cells)
        std::swap(cell.first, cell.second);
    StableSort(cells);
    // The cells are now (x, y), so `first` is the column.
    for (const Cell& cell : cells) {
        if (!columnRuns.empty() && columnRuns.back().xMin == cell.first &&
            columnRuns.back().yMax + 1 == cell.second) {
            ++columnRuns.back().yMax;
        } else {
            columnRuns.push_back(Box(cell.first, cell.second, cell.first, cell.second));
        }
    }
}

}  // namespace gridroute
