/*
 * Looks up a diagram's objects by handle value and turns a stream's spec into a search request,
 * reading the blocks' rectangles at the time of the call, so that a request made after a block has
 * moved has the new port cells.
 */
#include "diagram/model.h"

namespace gridroute {

const Rect* Model::FindBlock(BlockId id) const {
    const auto found = blocks.find(id.value);
    return found == blocks.end() ? nullptr : &found->second.rect;
}

Shape Model::ShapeOf(std::uint32_t block) const {
    const auto found = blocks.find(block);
    return found == blocks.end() ? Shape::Rectangle : found->second.shape;
}

StreamRecord* Model::FindStream(StreamId id) {
    const auto found = streams.find(id.value);
    return found == streams.end() ? nullptr : &found->second;
}

const StreamRecord* Model::FindStream(StreamId id) const {
    const auto found = streams.find(id.value);
    return found == streams.end() ? nullptr : &found->second;
}

Point Model::PortOf(const End& end) const {
    const Rect* block = end.kind == EndKind::Port ? FindBlock(end.block) : nullptr;
    // A port whose block is not in the map gets (0, 0) too, so a caller cannot tell it from a port
    // at that cell.
    if (block == nullptr) return {0, 0};
    return PortCell(*block, end.side, PortOffset(*block, end.side, end.offset));
}

SearchRequest Model::RequestOf(const StreamSpec& spec) const {
    return MakeRequest(spec.from, PortOf(spec.from), spec.to, PortOf(spec.to), width, height);
}

}  // namespace gridroute
