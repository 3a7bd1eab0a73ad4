/*
 * Works out from the blocks' rectangles, parents and child counts which containers a stream's
 * search finds open, and changes the bitmap's counts to match. The handles from ContainersOf feed
 * OpenedFor, which gathers the containers of both ends and trims those they share;
 * OpenContainers::Keep then applies such a list as a difference from what is already out. Walks up
 * the nesting end at parent 0, so the parent links must form no cycle.
 */
#include "diagram/nesting.h"

#include <algorithm>
#include <iterator>

#include "lists/stable_sort.h"

namespace gridroute {

namespace {

long long Right(const Rect& r) {
    // One past the last column, widened before the addition because x + width can pass the range
    // of int.
    return static_cast<long long>(r.x) + r.width;
}

long long Bottom(const Rect& r) {
    return static_cast<long long>(r.y) + r.height;
}

// The rectangle within the frame [too small for one: empty].
Rect Inside(const Rect& r) {
    // With a frame of 2, a 10 x 6 block at (0, 0) leaves 6 x 2 cells at (2, 2); a width or height
    // of 4 leaves none.
    if (r.width <= 2 * kFrameCells || r.height <= 2 * kFrameCells) return {r.x, r.y, 0, 0};
    return {r.x + kFrameCells, r.y + kFrameCells, r.width - 2 * kFrameCells,
            r.height - 2 * kFrameCells};
}

bool IsContainer(const BlockRecord& block) {
    return block.children > 0;
}

// True when the block is a container that a stream's search may find open.
bool Opens(const Model& model, const BlockRecord& block) {
    return IsContainer(block) && !IsLane(model, block);
}

}  // namespace

bool RectContains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && Right(inner) <= Right(outer) &&
           Bottom(inner) <= Bottom(outer);
}

bool RectHolds(const Rect& rect, Point cell) {
    return RectContains(rect, {cell.x, cell.y, 1, 1});
}

bool ReachesAcross(const Rect& child, const Rect& parent) {
    return (child.x == parent.x && child.width == parent.width) ||
           (child.y == parent.y && child.height == parent.height);
}

bool IsLane(const Model& model, const BlockRecord& block) {
    // The parent is read with at(), which throws if its record is gone, so a block must not
    // outlive its parent in the map.
    return block.parent != 0 && ReachesAcross(block.rect, model.blocks.at(block.parent).rect);
}

std::optional<Rect> MarkedRect(const Model& model, const BlockRecord& block) {
    if (IsLane(model, block)) return std::nullopt;
    return block.rect;
}

bool IsWithin(const Model& model, std::uint32_t block, std::uint32_t ancestor) {
    for (std::uint32_t at = block; at != 0; at = model.blocks.at(at).parent) {
        if (at == ancestor) return true;
    }
    return false;
}

std::vector<std::uint32_t> ContainersOf(const Model& model) {
    std::vector<std::uint32_t> containers;
    for (const auto& entry : model.blocks) {
        if (Opens(model, entry.second)) containers.push_back(entry.first);
    }
    return containers;
}

std::vector<std::uint32_t> ContainersOfEnd(const Model& model, const End& end,
                                           const std::vector<std::uint32_t>& all) {
    std::vector<std::uint32_t> containers;
    if (end.kind == EndKind::Point) {
        for (const std::uint32_t id : all) {
            if (RectHolds(model.blocks.at(id).rect, {end.x, end.y})) containers.push_back(id);
        }
        return containers;
    }
    if (end.kind == EndKind::Column) return containers;
    const auto own = model.blocks.find(end.block.value);
    if (own == model.blocks.end()) return containers;
    for (std::uint32_t at = own->second.parent; at != 0; at = model.blocks.at(at).parent) {
        // A lane on the way up is left out, but the walk goes on to the containers above it.
        if (Opens(model, model.blocks.at(at))) containers.push_back(at);
    }
    return containers;
}

std::vector<OpenedBlock> OpenedFor(const Model& model, const StreamSpec& spec,
                                   const std::vector<std::uint32_t>& containers) {
    std::vector<std::uint32_t> from = ContainersOfEnd(model, spec.from, containers);
    std::vector<std::uint32_t> to = ContainersOfEnd(model, spec.to, containers);
    // The union and the binary searches below need sorted lists, and a block end's containers come
    // innermost first. With from {2, 5} and to {5}, block 2 opens whole and block 5 only within
    // its frame.
    StableSort(from);
    StableSort(to);
    std::vector<std::uint32_t> either;
    std::set_union(from.begin(), from.end(), to.begin(), to.end(), std::back_inserter(either));
    std::vector<OpenedBlock> opened;
    for (const std::uint32_t id : either) {
        const Rect& rect = model.blocks.at(id).rect;
        const bool both = std::binary_search(from.begin(), from.end(), id) &&
                          std::binary_search(to.begin(), to.end(), id);
        opened.push_back({BlockId{id}, both ? Inside(rect) : rect});
    }
    return opened;
}

OpenContainers::OpenContainers(CellCounts& counts) : counts(counts) {}

void OpenContainers::Keep(const std::vector<OpenedBlock>& wanted) {
    const auto in = [](const std::vector<OpenedBlock>& list, const OpenedBlock& block) {
        return std::find(list.begin(), list.end(), block) != list.end();
    };
    // A container too small for a frame stays in the list with a 0 x 0 rectangle, which changes no
    // count.
    const auto empty = [](const Rect& r) { return r.width <= 0 || r.height <= 0; };
    // Putting back comes before taking out, so that a cell in both an old and a new rectangle
    // regains its count before losing it again.
    for (const OpenedBlock& block : out) {
        if (!in(wanted, block) && !empty(block.cells)) counts.AddBlock(block.cells);
    }
    for (const OpenedBlock& block : wanted) {
        if (!in(out, block) && !empty(block.cells)) counts.RemoveBlock(block.cells);
    }
    out = wanted;
}

bool BarsEveryStream(const Model& model, const BlockRecord& block) {
    return !IsContainer(block) && !IsLane(model, block);
}

}  // namespace gridroute
