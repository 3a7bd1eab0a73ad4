#include "diagram/warnings.h"

#include <string>
#include <unordered_map>

#include "diagram/nesting.h"
#include "diagram/ports/port_plan.h"

namespace gridroute {

namespace {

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
    if (ports.empty()) return false;
    cell = ports.front().cell;
    return true;
}

void BlocksOverlapping(const Model& model, std::vector<Warning>& warnings) {
    for (auto a = model.blocks.begin(); a != model.blocks.end(); ++a) {
        for (auto b = std::next(a); b != model.blocks.end(); ++b) {
            if (!Overlap(a->second.rect, b->second.rect)) continue;
            if (IsWithin(model, a->first, b->first) || IsWithin(model, b->first, a->first))
                continue;
            Warning warning;
            warning.kind = WarningKind::BlocksOverlap;
            warning.block = BlockId{a->first};
            warning.otherBlock = BlockId{b->first};
            warning.message = "blocks " + std::to_string(a->first) + " and " +
                              std::to_string(b->first) + " overlap";
            warnings.push_back(std::move(warning));
        }
    }
}

void ChildrenOutside(const Model& model, std::vector<Warning>& warnings) {
    for (const auto& entry : model.blocks) {
        const std::uint32_t parent = entry.second.parent;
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
    BlocksOverlapping(model, warnings);
    ChildrenOutside(model, warnings);
    std::unordered_map<long long, std::uint32_t> portTaken;  // cell -> stream of the first port end
    const std::vector<StreamPorts> ports = PlanPorts(model);
    for (std::size_t place = 0; place < model.order.size(); ++place) {
        const StreamId id = model.order[place];
        const StreamSpec& spec = model.FindStream(id)->spec;
        for (const bool first : {true, false}) {
            const End& end = first ? spec.from : spec.to;
            Point cell;
            if (!EndCell(end, first ? ports[place].from : ports[place].to, cell)) continue;
            const bool onBlock = end.kind != EndKind::Point;
            for (const auto& block : model.blocks) {
                if (Holds(model, end, block.first) || !Inside(block.second.rect, cell)) continue;
                Warning warning;
                warning.kind = WarningKind::EndInsideBlock;
                warning.block = BlockId{block.first};
                warning.stream = id;
                warning.firstEnd = first;
                warning.cell = cell;
                warning.message = "stream " + std::to_string(id.value) + ": its " + EndName(first) +
                                  " end " + CellText(cell) + " lies inside block " +
                                  std::to_string(block.first);
                warnings.push_back(std::move(warning));
            }
            if (!onBlock) continue;
            const long long key = static_cast<long long>(cell.y) * model.width + cell.x;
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
