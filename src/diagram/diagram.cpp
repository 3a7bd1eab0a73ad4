// The diagram's edits: each checks its arguments against the model, changes
// the model alone (the bitmap and the results wait for Update) and answers
// with a status.
#include "gridroute/diagram/diagram.h"

#include <algorithm>
#include <limits>

#include "diagram/model.h"
#include "diagram/nesting.h"
#include "diagram/ports/port_plan.h"
#include "diagram/router.h"
#include "diagram/warnings.h"
#include "numeric/out_of_memory.h"

namespace gridroute {

namespace {

// Turns a negative size into 0, so a diagram asked for with -5 x 40 cells gets an empty 0 x 40
// grid, in which RectInGrid and LineInGrid refuse whatever they are given.
int NotNegative(int size) {
    return size < 0 ? 0 : size;
}

// The rectangle covers x to x + width - 1, so the sum may equal the grid's width: on 100 columns,
// x 90 with width 10 fits and width 11 does not. The sums are taken in 64 bits because x + width
// of two large ints would overflow.
bool RectInGrid(const Rect& r, int width, int height) {
    return r.width >= 1 && r.height >= 1 && r.x >= 0 && r.y >= 0 &&
           static_cast<long long>(r.x) + r.width <= width &&
           static_cast<long long>(r.y) + r.height <= height;
}

// No tag, or a tag without a size of its own, passes; a given size must lie in 1 to kMaxTagSize.
bool TagFits(const std::optional<Tag>& tag) {
    return !tag || !tag->size || (*tag->size >= 1 && *tag->size <= kMaxTagSize);
}

bool PointInGrid(Point p, int width, int height) {
    return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height;
}

// Accepts two or more points in the grid where each shares its column or its row with the one
// before. (2,3), (2,9), (7,9) passes; (2,3), (5,4) is slanted and fails. A point repeated in a row
// passes too, since both coordinates are equal.
bool LineInGrid(const std::vector<Point>& points, int width, int height) {
    if (points.size() < 2) return false;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (!PointInGrid(points[k], width, height)) return false;
        if (k > 0 && points[k].x != points[k - 1].x && points[k].y != points[k - 1].y) return false;
    }
    return true;
}

// The next handle value of a kind [all used: std::bad_alloc, as for any
// other resource the diagram runs out of].
std::uint32_t NextHandle(std::uint32_t& last) {
    // Tested before the increment, which would otherwise wrap to 0, the value a block's parent
    // field uses for none, and then give out handles already in use.
    if (last == std::numeric_limits<std::uint32_t>::max()) OutOfMemory();
    return ++last;
}

// An enum can carry a value that names none of its enumerators, for instance after a cast, so the
// shape is compared with each one that is accepted.
bool IsShape(Shape shape) {
    return shape == Shape::Rectangle || shape == Shape::Ellipse || shape == Shape::Diamond;
}

// The block field counts for port and floating ends alone; whatever handle a Point or Column end
// carries there does not tie it to a block.
bool OnBlock(const End& end, BlockId block) {
    return (end.kind == EndKind::Port || IsFloating(end.kind)) && end.block == block;
}

}  // namespace

// Pairs the model, which the edits change, with the router, which holds the bitmap and takes the
// model in at Update. The methods here are the steps that several public edits share; those that
// take a handle to change or remove something expect the caller to have found it known.
struct Diagram::Impl {
    Impl(int width, int height) : router(width, height) {
        model.width = width;
        model.height = height;
    }

    Status CheckEnd(const End& end) const {
        // These ends name no block, so there is nothing to look up; their coordinates are not
        // tested here, and a point beyond the grid is accepted.
        if (end.kind == EndKind::Point || end.kind == EndKind::Column) return Status::Ok;
        const bool sided = end.kind == EndKind::Port || end.kind == EndKind::FloatingOnSide;
        // Kind and side are judged before the block is looked up, so a bad side on an unknown
        // block answers BadEnd. A plain Floating end has its side ignored.
        if (!(sided || end.kind == EndKind::Floating) || (sided && !IsSide(end.side))) {
            return Status::BadEnd;
        }
        const Rect* block = model.FindBlock(end.block);
        if (block == nullptr) return Status::UnknownBlock;
        // A port without an offset passes on any valid side; a given offset must lie on that side
        // of the block as it is now. CheckPlace keeps this true when the block later moves or
        // changes size.
        if (end.kind == EndKind::Port && end.offset &&
            !OffsetOnSide(*block, end.side, *end.offset)) {
            return Status::BadEnd;
        }
        return Status::Ok;
    }

    Status CheckEnds(const End& from, const End& to) const {
        const Status status = CheckEnd(from);
        // The first end's fault is the one reported when both ends are bad.
        return status != Status::Ok ? status : CheckEnd(to);
    }

    // What giving a known block the rectangle would answer: Ok when it lies
    // in the grid and leaves every port with an offset on its side.
    PlaceAnswer CheckPlace(BlockId block, const Rect& rect) const {
        PlaceAnswer answer;
        if (!RectInGrid(rect, model.width, model.height)) {
            answer.status = Status::BlockOutsideGrid;
            // Tells which axis to blame: true when the columns do not fit, even if the rows do not
            // either, false when the rows alone are at fault. On a 100 x 50 grid, x 95 with width
            // 10 reaches 105 and gives true; y 45 with height 10 and fitting columns gives false.
            answer.alongX = !(rect.width >= 1 && rect.x >= 0 &&
                              static_cast<long long>(rect.x) + rect.width <= model.width);
            return answer;
        }
        // Floating ends and ports without an offset adapt to the new rectangle, so they never
        // stand in its way. The offset is tested against the proposed rectangle, not the stored
        // one.
        auto fallsOff = [block, &rect](const End& end) {
            return end.kind == EndKind::Port && OnBlock(end, block) && end.offset &&
                   !OffsetOnSide(rect, end.side, *end.offset);
        };
        // One walk over the streams as they are kept; a refusal then finds
        // the first in routing order.
        const bool refused =
            std::any_of(model.streams.begin(), model.streams.end(), [&fallsOff](const auto& entry) {
                return fallsOff(entry.second.spec.from) || fallsOff(entry.second.spec.to);
            });
        if (!refused) return answer;
        // Runs after a refusal alone, as it needs a lookup for each stream. It names the first
        // stream in routing order, and its first end when both ends fall off.
        for (const StreamId id : model.order) {
            const StreamSpec& spec = model.FindStream(id)->spec;
            if (!fallsOff(spec.from) && !fallsOff(spec.to)) continue;
            answer.status = Status::BadEnd;
            answer.stream = id;
            answer.firstEnd = fallsOff(spec.from);
            return answer;
        }
        // Not reached while the order and the stream map hold the same handles, which AddStream
        // and RemoveStream see to.
        return answer;
    }

    // Gives a known block its new rectangle when CheckPlace allows it.
    Status PlaceBlock(BlockId block, const Rect& rect) {
        const Status status = CheckPlace(block, rect).status;
        if (status != Status::Ok) return status;
        // Indexing would create a record for an unknown handle, so callers must have found the
        // block first, as MoveBlock and ResizeBlock do.
        model.blocks[block.value].rect = rect;
        model.edited = true;
        return Status::Ok;
    }

    // The handle must be known, as the lookup is dereferenced unchecked. The record has to be used
    // before it is erased: its route is moved out to removedRoutes, because the bitmap still waits
    // for Update and the points would be lost with the record.
    void RemoveStream(StreamId id) {
        StreamRecord& stream = *model.FindStream(id);
        if (stream.result.status == RouteStatus::Routed && !stream.result.points.empty()) {
            model.removedRoutes.push_back(std::move(stream.result.points));
        }
        model.removedStreams.push_back(id);
        model.streams.erase(id.value);
        // The stream must leave the order as well as the map, since walks over the order
        // dereference FindStream without a test.
        model.order.erase(std::find(model.order.begin(), model.order.end(), id));
        model.edited = true;
    }

    Model model;
    Router router;
};

// Both the model and the router are built from the clamped size, so they agree on the grid.
Diagram::Diagram(int width, int height) : impl(new Impl(NotNegative(width), NotNegative(height))) {}

// Defaulted here, below Impl, because destroying or replacing the owned Impl needs its full
// definition.
Diagram::~Diagram() = default;
Diagram::Diagram(Diagram&& other) noexcept = default;
Diagram& Diagram::operator=(Diagram&& other) noexcept = default;

int Diagram::Width() const {
    return impl->model.width;
}

int Diagram::Height() const {
    return impl->model.height;
}

Added<BlockId> Diagram::AddBlock(const Rect& rect) {
    Model& model = impl->model;
    if (!RectInGrid(rect, model.width, model.height)) return {Status::BlockOutsideGrid, {}};
    // The handle is drawn after the checks, so a refused call uses none up.
    const std::uint32_t id = NextHandle(model.lastBlock);
    model.blocks[id].rect = rect;
    model.edited = true;
    return {Status::Ok, BlockId{id}};
}

Added<BlockId> Diagram::AddBlock(const Rect& rect, BlockId parent) {
    Model& model = impl->model;
    const Rect* outer = model.FindBlock(parent);
    if (outer == nullptr) return {Status::UnknownBlock, {}};
    if (!RectInGrid(rect, model.width, model.height)) return {Status::BlockOutsideGrid, {}};
    // The parent must contain the rectangle at the moment of nesting; an unknown parent and a
    // rectangle outside the grid are reported before this.
    if (!RectContains(*outer, rect)) return {Status::ParentNotContaining, {}};
    const std::uint32_t id = NextHandle(model.lastBlock);
    BlockRecord& block = model.blocks[id];
    block.rect = rect;
    block.parent = parent.value;
    // A block's children count equals the number of blocks whose parent field names it; SetParent
    // and RemoveBlock adjust it in the same way.
    ++model.blocks[parent.value].children;
    model.edited = true;
    return {Status::Ok, BlockId{id}};
}

Status Diagram::SetParent(BlockId block, std::optional<BlockId> parent) {
    Model& model = impl->model;
    const auto found = model.blocks.find(block.value);
    if (found == model.blocks.end()) return Status::UnknownBlock;
    BlockRecord& child = found->second;
    // 0 stands for no parent, in the model as here.
    const std::uint32_t next = parent ? parent->value : 0;
    if (parent) {
        const Rect* outer = model.FindBlock(*parent);
        if (outer == nullptr) return Status::UnknownBlock;
        // Nesting a block in itself or in one of its own descendants would close the parent chain
        // into a loop.
        if (IsWithin(model, next, block.value)) return Status::NestingCycle;
        if (!RectContains(*outer, child.rect)) return Status::ParentNotContaining;
    }
    // An unchanged parent is no edit, but the checks above have still been applied to it.
    if (child.parent == next) return Status::Ok;
    if (child.parent != 0) --model.blocks[child.parent].children;
    if (next != 0) ++model.blocks[next].children;
    child.parent = next;
    model.edited = true;
    return Status::Ok;
}

std::optional<BlockId> Diagram::GetParent(BlockId block) const {
    const auto found = impl->model.blocks.find(block.value);
    // An unknown block and a block without a parent give the same empty answer.
    if (found == impl->model.blocks.end() || found->second.parent == 0) return std::nullopt;
    return BlockId{found->second.parent};
}

Added<BlockId> Diagram::AddBlock(const Rect& rect, Shape shape) {
    // Tested before the block is added, so a bad shape leaves neither a block nor a used handle
    // behind, and is reported ahead of a bad rectangle.
    if (!IsShape(shape)) return {Status::BadShape, {}};
    const Added<BlockId> added = AddBlock(rect);
    if (added.status == Status::Ok) impl->model.blocks[added.id.value].shape = shape;
    return added;
}

Status Diagram::SetShape(BlockId block, Shape shape) {
    const auto found = impl->model.blocks.find(block.value);
    if (found == impl->model.blocks.end()) return Status::UnknownBlock;
    if (!IsShape(shape)) return Status::BadShape;
    // Setting the shape it already has leaves the edited flag alone, so no update is asked for.
    if (found->second.shape == shape) return Status::Ok;
    found->second.shape = shape;
    impl->model.edited = true;
    return Status::Ok;
}

std::optional<Shape> Diagram::GetShape(BlockId block) const {
    const auto found = impl->model.blocks.find(block.value);
    if (found == impl->model.blocks.end()) return std::nullopt;
    return found->second.shape;
}

Status Diagram::MoveBlock(BlockId block, int x, int y) {
    const Rect* at = impl->model.FindBlock(block);
    if (at == nullptr) return Status::UnknownBlock;
    // The rectangle is built as a copy, so PlaceBlock may overwrite the record that `at` points
    // into.
    return impl->PlaceBlock(block, {x, y, at->width, at->height});
}

// Gives the answer MoveBlock would act on, through the same CheckPlace, and changes nothing.
PlaceAnswer Diagram::CheckMove(BlockId block, int x, int y) const {
    const Rect* at = impl->model.FindBlock(block);
    if (at == nullptr) return {Status::UnknownBlock, true, {}, true};
    return impl->CheckPlace(block, {x, y, at->width, at->height});
}

Status Diagram::ResizeBlock(BlockId block, int width, int height) {
    const Rect* at = impl->model.FindBlock(block);
    if (at == nullptr) return Status::UnknownBlock;
    return impl->PlaceBlock(block, {at->x, at->y, width, height});
}

PlaceAnswer Diagram::CheckResize(BlockId block, int width, int height) const {
    const Rect* at = impl->model.FindBlock(block);
    if (at == nullptr) return {Status::UnknownBlock, true, {}, true};
    return impl->CheckPlace(block, {at->x, at->y, width, height});
}

Status Diagram::RemoveBlock(BlockId block) {
    Model& model = impl->model;
    const auto found = model.blocks.find(block.value);
    if (found == model.blocks.end()) return Status::UnknownBlock;
    // The streams are gathered first because RemoveStream erases from the order being walked here.
    // A stream with both ends on the block is gathered once.
    std::vector<StreamId> attached;
    for (const StreamId id : model.order) {
        const StreamSpec& spec = model.FindStream(id)->spec;
        if (OnBlock(spec.from, block) || OnBlock(spec.to, block)) attached.push_back(id);
    }
    for (const StreamId id : attached)
        impl->RemoveStream(id);
    // Its children go to its parent, which holds them since it held it.
    const std::uint32_t parent = found->second.parent;
    // The parent, when there is one, is already in the map, so indexing it adds no entry during
    // the walk. With two children moving up to a parent that counted 1, its count goes 1 + 2 - 1 =
    // 2.
    for (auto& entry : model.blocks) {
        if (entry.second.parent != block.value) continue;
        entry.second.parent = parent;
        if (parent != 0) ++model.blocks[parent].children;
    }
    if (parent != 0) --model.blocks[parent].children;
    // Must come before the erase, which ends the record; a block with nothing in counted leaves no
    // entry.
    if (found->second.counted) model.removedBlocks.push_back(*found->second.counted);
    model.blocks.erase(found);
    model.edited = true;
    return Status::Ok;
}

std::optional<Rect> Diagram::GetBlock(BlockId block) const {
    const Rect* rect = impl->model.FindBlock(block);
    return rect == nullptr ? std::nullopt : std::optional<Rect>(*rect);
}

std::vector<BlockId> Diagram::Blocks() const {
    std::vector<BlockId> ids;
    for (const auto& entry : impl->model.blocks)
        ids.push_back(BlockId{entry.first});
    return ids;
}

Added<LineId> Diagram::AddFixedLine(const std::vector<Point>& points) {
    Model& model = impl->model;
    if (!LineInGrid(points, model.width, model.height)) return {Status::BadLine, {}};
    const std::uint32_t id = NextHandle(model.lastLine);
    model.lines[id].points = points;
    model.edited = true;
    return {Status::Ok, LineId{id}};
}

Status Diagram::RemoveFixedLine(LineId line) {
    Model& model = impl->model;
    const auto found = model.lines.find(line.value);
    if (found == model.lines.end()) return Status::UnknownLine;
    // The points can be moved out since the record is erased next; a line not marked counted
    // leaves nothing to take back.
    if (found->second.counted) model.removedLines.push_back(std::move(found->second.points));
    model.lines.erase(found);
    model.edited = true;
    return Status::Ok;
}

std::optional<std::vector<Point>> Diagram::GetFixedLine(LineId line) const {
    const auto found = impl->model.lines.find(line.value);
    if (found == impl->model.lines.end()) return std::nullopt;
    return found->second.points;
}

std::vector<LineId> Diagram::FixedLines() const {
    std::vector<LineId> ids;
    for (const auto& entry : impl->model.lines)
        ids.push_back(LineId{entry.first});
    return ids;
}

Added<StreamId> Diagram::AddStream(const End& from, const End& to, const std::optional<Tag>& tag) {
    // Ends are checked before the tag, and the handle is drawn after both, so a refusal changes
    // nothing.
    const Status status = impl->CheckEnds(from, to);
    if (status != Status::Ok) return {status, {}};
    if (!TagFits(tag)) return {Status::BadTag, {}};
    Model& model = impl->model;
    const StreamId id{NextHandle(model.lastStream)};
    StreamRecord& stream = model.streams[id.value];
    stream.spec = {from, to, tag};
    // A new stream goes last in the routing order; MoveInOrder changes that.
    model.order.push_back(id);
    model.edited = true;
    return {Status::Ok, id};
}

Status Diagram::RemoveStream(StreamId stream) {
    if (impl->model.FindStream(stream) == nullptr) return Status::UnknownStream;
    impl->RemoveStream(stream);
    return Status::Ok;
}

Status Diagram::SetEnds(StreamId stream, const End& from, const End& to) {
    StreamRecord* record = impl->model.FindStream(stream);
    if (record == nullptr) return Status::UnknownStream;
    // Both new ends are checked before either is stored, so a refusal keeps the old pair whole.
    // The stream's result stays as it was until Update.
    const Status status = impl->CheckEnds(from, to);
    if (status != Status::Ok) return status;
    record->spec.from = from;
    record->spec.to = to;
    impl->model.edited = true;
    return Status::Ok;
}

Status Diagram::SetTag(StreamId stream, const std::optional<Tag>& tag) {
    StreamRecord* record = impl->model.FindStream(stream);
    if (record == nullptr) return Status::UnknownStream;
    if (!TagFits(tag)) return Status::BadTag;
    // An equal tag returns early, leaving both tagChanged and the edited flag as they are.
    if (record->spec.tag == tag) return Status::Ok;
    record->spec.tag = tag;
    record->tagChanged = true;
    impl->model.edited = true;
    return Status::Ok;
}

Status Diagram::MoveInOrder(StreamId stream, int position) {
    Model& model = impl->model;
    StreamRecord* record = model.FindStream(stream);
    if (record == nullptr) return Status::UnknownStream;
    // The position is the index the stream will have afterwards, 0 to size - 1; one past the end
    // is refused, as the stream already takes up a place itself.
    if (position < 0 || static_cast<std::size_t>(position) >= model.order.size()) {
        return Status::OrderOutOfRange;
    }
    const auto current = std::find(model.order.begin(), model.order.end(), stream);
    const auto target = model.order.begin() + position;
    if (current == target) return Status::Ok;
    // Each rotation shifts the streams between by one place and keeps their relative order. In A B
    // C D, moving B to 3 gives A C D B, and moving D to 1 gives A D B C.
    if (current < target) {
        std::rotate(current, current + 1, target + 1);
    } else {
        std::rotate(target, current, current + 1);
    }
    record->moved = true;
    model.edited = true;
    return Status::Ok;
}

std::optional<StreamSpec> Diagram::GetStream(StreamId stream) const {
    const StreamRecord* record = impl->model.FindStream(stream);
    return record == nullptr ? std::nullopt : std::optional<StreamSpec>(record->spec);
}

std::vector<StreamId> Diagram::Order() const {
    return impl->model.order;
}

UpdateReport Diagram::Update() {
    // Passes an empty progress function.
    return impl->router.Update(impl->model, {});
}

UpdateReport Diagram::Update(const std::function<void(int done, int total)>& progress) {
    return impl->router.Update(impl->model, progress);
}

bool Diagram::NeedsUpdate() const {
    // Raised by each edit that changes the model and by SetOptions; no edit here lowers it.
    return impl->model.edited;
}

const StreamResult* Diagram::GetResult(StreamId stream) const {
    const StreamRecord* record = impl->model.FindStream(stream);
    // The pointer leads into the diagram's own record, so it must not be used after RemoveStream,
    // or after a RemoveBlock that takes the stream along.
    return record == nullptr ? nullptr : &record->result;
}

std::vector<Warning> Diagram::Warnings() const {
    return FindWarnings(impl->model);
}

bool Diagram::Occupied(int x, int y) const {
    // Answers from the router's bitmap, so edits made since the last Update do not show.
    return impl->router.Occupied(x, y);
}

void Diagram::SetOptions(const RoutingOptions& options) {
    // Equal options must not raise the edited flag, or NeedsUpdate would ask for an update with
    // nothing to do.
    if (options == impl->router.Options()) return;
    impl->router.SetOptions(options);
    impl->model.edited = true;
}

RoutingOptions Diagram::Options() const {
    return impl->router.Options();
}

std::vector<StreamMove> Diagram::Moves() const {
    return impl->router.Moves();
}

}  // namespace gridroute
