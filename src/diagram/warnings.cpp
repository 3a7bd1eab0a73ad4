/*
 * Collects the warnings about a model: pairs of overlapping blocks, then children that reach out
 * of their parent, then the ends of each stream. BlockCells puts the block rectangles into a
 * spatial index once; the overlap pass and the stream pass draw their candidates from it and
 * confirm them with exact tests on the rectangles. The model is only read, and findings are
 * appended as they turn up, so the order of the passes is the order of the result.
 */
#include "diagram/warnings.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "diagram/cell_geometry.h"
#include "diagram/nesting.h"
#include "diagram/ports/port_plan.h"
#include "lists/stable_sort.h"

namespace gridroute {

namespace {

// Half-open on the right and bottom: x 2 with width 3 holds cells 2, 3 and 4. The far edge is
// summed in 64 bits so that a large x plus width cannot overflow.
bool Inside(const Rect& r, Point p) {
    return p.x >= r.x && p.y >= r.y &&
           static_cast<long long>(p.x) < static_cast<long long>(r.x) + r.width &&
           static_cast<long long>(p.y) < static_cast<long long>(r.y) + r.height;
}

bool Overlap(const Rect& a, const Rect& b) {
    const long long ax2 = static_cast<long long>(a.x) + a.width;
    const long long ay2 = static_cast<long long>(a.y) + a.height;
    const long long bx2 = static_cast<long long>(b.x) + b.width;
    const long long by2 = static_cast<long long>(b.y) + b.height;
    // Strict comparisons let blocks touch: one at x 0 with width 4 and one at x 4 share no cell,
    // since 4 < 4 is false.
    return a.x < bx2 && b.x < ax2 && a.y < by2 && b.y < ay2;
}

std::string CellText(Point p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

const char* EndName(bool first) {
    return first ? "first" : "second";
}

// The cell an end names, when it names one (a column does not): for an end
// on a block the first of its planned ports.
bool EndCell(const End& end, const PortCandidates& ports, Point& cell) {
    if (end.kind == EndKind::Column) return false;
    if (end.kind == EndKind::Point) {
        cell = Point{end.x, end.y};
        return true;
    }
    // A block end with no planned port names no cell; `cell` stays as it was and the caller skips
    // the end.
    if (ports.empty()) return false;
    cell = ports.front().cell;
    return true;
}

// The blocks in the order of adding, and an index of their cells.
struct BlockCells {
    explicit BlockCells(const Model& model) {
        std::vector<CellBox> boxes;
        for (const auto& entry : model.blocks) {
            ids.push_back(entry.first);
            rects.push_back(entry.second.rect);
            boxes.push_back(BoxOf(entry.second.rect));
        }
        index = BoxIndex(std::move(boxes));
    }

    // The places in `ids` of the blocks whose cells meet the box, in
    // increasing order.
    const std::vector<std::size_t>& Meeting(const CellBox& box) {
        // The result lives in the shared `found` vector, so a further call overwrites it: finish
        // the walk over one result before asking again.
        found.clear();
        index.ForEachOverlapping(box, [this](std::size_t i) { found.push_back(i); });
        StableSort(found);
        return found;
    }

    std::vector<std::uint32_t> ids;
    std::vector<Rect> rects;
    BoxIndex index;
    std::vector<std::size_t> found;
};

void BlocksOverlapping(const Model& model, BlockCells& blocks, std::vector<Warning>& warnings) {
    for (std::size_t a = 0; a < blocks.ids.size(); ++a) {
        for (const std::size_t b : blocks.Meeting(BoxOf(blocks.rects[a]))) {
            // The query returns the block itself and each pair from both sides; dropping b <= a
            // leaves each pair once, the earlier block first.
            if (b <= a || !Overlap(blocks.rects[a], blocks.rects[b])) continue;
            const std::uint32_t first = blocks.ids[a];
            const std::uint32_t second = blocks.ids[b];
            // A nested block may overlap what it is nested in, and either of the two may be the
            // outer one, so both ways round are asked.
            if (IsWithin(model, first, second) || IsWithin(model, second, first)) continue;
            Warning warning;
            warning.kind = WarningKind::BlocksOverlap;
            warning.block = BlockId{first};
            warning.otherBlock = BlockId{second};
            warning.message =
                "blocks " + std::to_string(first) + " and " + std::to_string(second) + " overlap";
            warnings.push_back(std::move(warning));
        }
    }
}

void ChildrenOutside(const Model& model, std::vector<Warning>& warnings) {
    for (const auto& entry : model.blocks) {
        const std::uint32_t parent = entry.second.parent;
        // Parent 0 means no parent. at() throws for an id that the model does not hold, so a
        // parent must stay in the model as long as its children name it.
        if (parent == 0 || RectContains(model.blocks.at(parent).rect, entry.second.rect)) continue;
        Warning warning;
        warning.kind = WarningKind::ChildOutsideParent;
        warning.block = BlockId{entry.first};
        warning.otherBlock = BlockId{parent};
        warning.message = "block " + std::to_string(entry.first) + " reaches outside its parent " +
                          std::to_string(parent);
        warnings.push_back(std::move(warning));
    }
}

// True when an end inside the block is where it belongs: the block holds
// the end's own block, or (for a point) it is a container or a lane.
bool Holds(const Model& model, const End& end, std::uint32_t block) {
    if (end.kind != EndKind::Point) return IsWithin(model, end.block.value, block);
    const BlockRecord& record = model.blocks.at(block);
    return record.children > 0 || IsLane(model, record);
}

}  // namespace

std::vector<Warning> FindWarnings(const Model& model) {
    std::vector<Warning> warnings;
    BlockCells blocks(model);
    BlocksOverlapping(model, blocks, warnings);
    ChildrenOutside(model, warnings);
    std::unordered_map<long long, std::uint32_t> portTaken;  // cell -> stream of the first port end
    // Read below by the same place as model.order, so the two lists must run in parallel.
    const std::vector<StreamPorts> ports = PlanPorts(model);
    for (std::size_t place = 0; place < model.order.size(); ++place) {
        const StreamId id = model.order[place];
        const StreamSpec& spec = model.FindStream(id)->spec;
        for (const bool first : {true, false}) {
            const End& end = first ? spec.from : spec.to;
            Point cell;
            if (!EndCell(end, first ? ports[place].from : ports[place].to, cell)) continue;
            const bool onBlock = end.kind != EndKind::Point;
            // The query box is the end's single cell. Where blocks overlap there, the end gets one
            // warning for each block that does not hold it.
            for (const std::size_t at : blocks.Meeting(Box(cell.x, cell.y, cell.x, cell.y))) {
                const std::uint32_t block = blocks.ids[at];
                if (Holds(model, end, block) || !Inside(blocks.rects[at], cell)) continue;
                Warning warning;
                warning.kind = WarningKind::EndInsideBlock;
                warning.block = BlockId{block};
                warning.stream = id;
                warning.firstEnd = first;
                warning.cell = cell;
                warning.message = "stream " + std::to_string(id.value) + ": its " + EndName(first) +
                                  " end " + CellText(cell) + " lies inside block " +
                                  std::to_string(block);
                warnings.push_back(std::move(warning));
            }
            // Points may share a cell without a warning; just ends on blocks compete for ports.
            if (!onBlock) continue;
            // Numbers the cells row by row: with width 100, cell (7, 3) gives 307.
            const long long key = static_cast<long long>(cell.y) * model.width + cell.x;
            // emplace keeps the entry already there, so a third stream on the cell is again
            // reported against the first.
            const auto taken = portTaken.emplace(key, id.value);
            if (taken.second) continue;
            Warning warning;
            warning.kind = WarningKind::SharedPort;
            warning.stream = StreamId{taken.first->second};
            warning.otherStream = id;
            warning.cell = cell;
            warning.message = "streams " + std::to_string(taken.first->second) + " and " +
                              std::to_string(id.value) + " share the port at " + CellText(cell);
            warnings.push_back(std::move(warning));
        }
    }
    return warnings;
}

}  // namespace gridroute
