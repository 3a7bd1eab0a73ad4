// Random edits made alike on a gridroute::Diagram and its plain mirror, for
// the differential test and the edit fuzzer. Each edit knows the status the
// diagram must answer; the plain mirror changes only when that is Ok.
#ifndef GRIDROUTE_TESTING_DIAGRAM_EDITS_H
#define GRIDROUTE_TESTING_DIAGRAM_EDITS_H

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "testing/plain_diagram.h"

namespace gridroute::test {

// Random is anything with int Between(int lo, int hi), both included.
template <typename Random>
class DiagramEditor {
  public:
    // `floatingPercent` of the ends that a new or edited stream gets float on
    // a block (none by default); `nestingPercent` of the edits nest blocks
    // (a child added inside a block, or a block given another parent).
    DiagramEditor(gridroute::Diagram& diagram, PlainDiagram& plain, Random& random,
                  int floatingPercent = 0, int nestingPercent = 0)
        : diagram(diagram),
          plain(plain),
          random(random),
          floatingPercent(floatingPercent),
          nestingPercent(nestingPercent) {
        // The mirror takes its size from the diagram, but blocks, streams and lines are not
        // copied, so both must hold the same content when the editor is made.
        plain.width = diagram.Width();
        plain.height = diagram.Height();
    }

    // Makes one random edit. Returns its description; `failure` is set when
    // the diagram answered another status than the edit expects.
    std::string Edit() {
        // The draw is made only when nesting is asked for, so a run without it uses the same
        // random numbers as if nesting did not exist. Of the nesting edits, two in three add a
        // child.
        if (nestingPercent > 0 && random.Between(0, 99) < nestingPercent) {
            return random.Between(0, 2) > 0 ? AddChild() : SetParent();
        }
        // The limits below add up, so each edit's share is the gap to the limit before it: 30 in
        // 100 move a block, 8 resize one, 6 add one. With floating ends, picks 0 to 3 set a shape
        // instead, which leaves 26 for moves.
        const int pick = random.Between(0, 99);
        // Shapes move floating ends only: the plain drawings keep their sequences.
        if (floatingPercent > 0 && pick < 4) return SetShape();
        if (pick < 30) return MoveBlock();
        if (pick < 38) return ResizeBlock();
        if (pick < 44) return AddBlock();
        if (pick < 48) return RemoveBlock();
        if (pick < 60) return AddStream();
        if (pick < 66) return RemoveStream();
        if (pick < 76) return SetEnds();
        if (pick < 82) return SetTag();
        if (pick < 89) return MoveInOrder();
        if (pick < 94) return AddLine();
        if (pick < 97) return RemoveLine();
        return StaleHandle();
    }

    // Streams removed (alone or with a block) since the last call.
    std::vector<gridroute::StreamId> TakeRemoved() {
        // Swapping with an empty list clears the member, so a removed stream is handed out once.
        std::vector<gridroute::StreamId> taken;
        taken.swap(removed);
        return taken;
    }

    // Empty as long as every answer matched. Most edits change the mirror by the expected status,
    // so after a mismatch the diagram and the mirror may differ and later edits prove little.
    std::string failure;

  private:
    using Status = gridroute::Status;

    // Keeps the first mismatch only, because later ones may just follow from it.
    void Expect(Status got, Status expected, const std::string& edit) {
        if (got != expected && failure.empty()) {
            failure = edit + ": status " + std::to_string(static_cast<int>(got)) + " instead of " +
                      std::to_string(static_cast<int>(expected));
        }
    }

    // The far edges are exclusive: a block 10 wide at x = 90 fits a grid 100 wide, at x = 91 it
    // does not. The sums are made in 64 bits so that large values cannot overflow.
    bool InGrid(const gridroute::Rect& r) const {
        return r.width >= 1 && r.height >= 1 && r.x >= 0 && r.y >= 0 &&
               static_cast<long long>(r.x) + r.width <= plain.width &&
               static_cast<long long>(r.y) + r.height <= plain.height;
    }

    // A block's handle value, or 0 when there is none.
    std::uint32_t AnyBlock() {
        // An empty mirror is answered before the draw, since the range 0 to size - 1 would be
        // reversed. Callers take 0 as the sign to do something else.
        if (plain.blocks.empty()) return 0;
        auto it = plain.blocks.begin();
        std::advance(it, random.Between(0, static_cast<int>(plain.blocks.size()) - 1));
        return it->first;
    }

    // Gives a place in the mirror's stream list, not a handle, or -1 when the list is empty. The
    // place holds only until the list changes.
    int AnyStream() {
        if (plain.streams.empty()) return -1;
        return random.Between(0, static_cast<int>(plain.streams.size()) - 1);
    }

    // A block of a few dozen cells, or now and then a small one of one to
    // three cells: a small obstacle changes a search's nearness without
    // lying on any of its steps.
    gridroute::Rect RandomRect() {
        gridroute::Rect r;
        const bool small = random.Between(0, 3) == 0;
        // The lower bound of 4 inside max keeps the range valid on a small grid: a width of 15
        // gives 15 / 5 = 3, so the range becomes 4 to 4 instead of 4 to 3.
        r.width = small ? random.Between(1, 3) : random.Between(4, std::max(4, plain.width / 5));
        r.height = small ? random.Between(1, 3) : random.Between(4, std::max(4, plain.height / 5));
        // On a grid narrower than the block the range shrinks to 0 to 0. The block then sticks
        // out, and AddBlock expects the diagram to refuse it.
        r.x = random.Between(0, std::max(0, plain.width - r.width));
        r.y = random.Between(0, std::max(0, plain.height - r.height));
        return r;
    }

    // Draws an end that the diagram must accept, even where it lies off the grid: AddStream and
    // SetEnds expect Ok for whatever comes back.
    gridroute::End RandomEnd() {
        const int kind = random.Between(0, 99);
        const std::uint32_t block = AnyBlock();
        // The percentage is tested before the draw, so with no floating ends asked for no random
        // number is spent here.
        if (floatingPercent > 0 && block != 0 && random.Between(0, 99) < floatingPercent) {
            // Three in four floating ends leave the side open; the rest are bound to one of the
            // four sides.
            if (random.Between(0, 3) > 0)
                return gridroute::End::Floating(gridroute::BlockId{block});
            return gridroute::End::FloatingOnSide(
                gridroute::BlockId{block}, static_cast<gridroute::Side>(random.Between(0, 3)));
        }
        // Without a block, kinds below 70 fall through to the column case, so an empty diagram
        // still gets usable ends.
        if (kind < 70 && block != 0) {
            const gridroute::Rect& r = plain.blocks.at(block);
            const auto side = static_cast<gridroute::Side>(random.Between(0, 3));
            const bool upright = side == gridroute::Side::Left || side == gridroute::Side::Right;
            std::optional<int> offset;
            // Six in ten ports get a fixed offset from 0 to the side's length - 1, counted along
            // the height for left and right sides and along the width for the others. The rest
            // leave the offset empty, which OffsetsFit then skips.
            if (random.Between(0, 9) < 6) {
                offset = random.Between(0, (upright ? r.height : r.width) - 1);
            }
            return gridroute::End::AtPort(gridroute::BlockId{block}, side, offset);
        }
        // The range reaches one column past each edge, -1 and the grid's width, so columns just
        // outside the grid are tried too.
        if (kind < 82) return gridroute::End::OnColumn(random.Between(-1, plain.width));
        // The negative row puts this point above the grid, and its column may lie up to two cells
        // outside as well.
        if (kind < 85) return gridroute::End::AtPoint(random.Between(-2, plain.width + 1), -61);
        return gridroute::End::AtPoint(random.Between(0, plain.width - 1),
                                       random.Between(0, plain.height - 1));
    }

    std::optional<gridroute::Tag> RandomTag() {
        const int kind = random.Between(0, 3);
        if (kind == 0) return std::nullopt;
        gridroute::Tag tag;
        // Kinds 2 and 3 share the numbered text with a letter outside ASCII; only kind 3 also sets
        // a size. Kind 1 is the plain word without a size.
        tag.text = kind == 1 ? "Feed" : "Überlauf Nr. " + std::to_string(random.Between(1, 99));
        if (kind == 3) tag.size = random.Between(1, 12);
        return tag;
    }

    std::string MoveBlock() {
        const std::uint32_t block = AnyBlock();
        // With nothing to move, a block is added instead, so the call still makes an edit. The
        // other edits fall back in the same way when their target is missing.
        if (block == 0) return AddBlock();
        // Works on a copy, because the mirror must keep the old place if the move is refused.
        gridroute::Rect moved = plain.blocks.at(block);
        moved.x += random.Between(-5, 5);
        moved.y += random.Between(-5, 5);
        // Only the grid decides the expected answer. Overlaps, a parent or children play no part,
        // and the mirror moves this one block alone.
        const Status expected = InGrid(moved) ? Status::Ok : Status::BlockOutsideGrid;
        std::ostringstream edit;
        edit << "move block " << block << " to (" << moved.x << "," << moved.y << ")";
        Expect(diagram.MoveBlock(gridroute::BlockId{block}, moved.x, moved.y), expected,
               edit.str());
        if (expected == Status::Ok) plain.blocks[block] = moved;
        return edit.str();
    }

    // Tells whether every fixed port offset on the block still lies on its side at the new size.
    // Ports without an offset and floating ends set no limit.
    bool OffsetsFit(std::uint32_t block, const gridroute::Rect& r) const {
        for (const PlainStream& s : plain.streams) {
            for (const gridroute::End* end : {&s.spec.from, &s.spec.to}) {
                if (end->kind != gridroute::EndKind::Port || end->block.value != block ||
                    !end->offset) {
                    continue;
                }
                const bool upright =
                    end->side == gridroute::Side::Left || end->side == gridroute::Side::Right;
                // Offsets count from 0, so one equal to the length is already off the side: offset
                // 5 needs a side of at least 6 cells.
                if (*end->offset >= (upright ? r.height : r.width)) return false;
            }
        }
        return true;
    }

    std::string ResizeBlock() {
        const std::uint32_t block = AnyBlock();
        if (block == 0) return AddBlock();
        gridroute::Rect resized = plain.blocks.at(block);
        resized.width = random.Between(3, 40);
        resized.height = random.Between(3, 40);
        Status expected = Status::Ok;
        // The order matters when both rules are broken: the diagram is expected to report the grid
        // before the ports.
        if (!InGrid(resized)) {
            expected = Status::BlockOutsideGrid;
        } else if (!OffsetsFit(block, resized)) {
            expected = Status::BadEnd;
        }
        std::ostringstream edit;
        edit << "resize block " << block << " to " << resized.width << "x" << resized.height;
        Expect(diagram.ResizeBlock(gridroute::BlockId{block}, resized.width, resized.height),
               expected, edit.str());
        if (expected == Status::Ok) plain.blocks[block] = resized;
        return edit.str();
    }

    std::string AddBlock() {
        const gridroute::Rect r = RandomRect();
        // A shape is drawn only when floating ends are in use; otherwise the block is a rectangle
        // and no random number is spent.
        const gridroute::Shape shape =
            floatingPercent > 0 ? RandomShape() : gridroute::Shape::Rectangle;
        // The call comes before the description is built, because the text contains the handle
        // that the diagram gives.
        const gridroute::Added<gridroute::BlockId> added = diagram.AddBlock(r, shape);
        std::ostringstream edit;
        edit << "add block " << added.id.value << " at (" << r.x << "," << r.y << ") " << r.width
             << "x" << r.height << " shape " << static_cast<int>(shape);
        Expect(added.status, InGrid(r) ? Status::Ok : Status::BlockOutsideGrid, edit.str());
        // Follows the diagram's answer rather than the expected status, since the mirror's key is
        // the handle that came with it.
        if (added.status == Status::Ok) {
            plain.blocks[added.id.value] = r;
            // The mirror lists only shapes other than a rectangle; a block without an entry is a
            // rectangle.
            if (shape != gridroute::Shape::Rectangle) plain.shapes[added.id.value] = shape;
        }
        return edit.str();
    }

    gridroute::Shape RandomShape() {
        const int pick = random.Between(0, 2);
        return pick == 0 ? gridroute::Shape::Rectangle
                         : (pick == 1 ? gridroute::Shape::Ellipse : gridroute::Shape::Diamond);
    }

    std::string SetShape() {
        const std::uint32_t block = AnyBlock();
        if (block == 0) return AddBlock();
        const gridroute::Shape shape = RandomShape();
        const std::string edit = "set shape of block " + std::to_string(block) + " to " +
                                 std::to_string(static_cast<int>(shape));
        Expect(diagram.SetShape(gridroute::BlockId{block}, shape), Status::Ok, edit);
        // Erasing the entry keeps the rule that rectangles are not listed.
        if (shape == gridroute::Shape::Rectangle) {
            plain.shapes.erase(block);
        } else {
            plain.shapes[block] = shape;
        }
        return edit;
    }

    std::string RemoveBlock() {
        const std::uint32_t block = AnyBlock();
        if (block == 0) return AddBlock();
        const std::string edit = "remove block " + std::to_string(block);
        Expect(diagram.RemoveBlock(gridroute::BlockId{block}), Status::Ok, edit);
        // Point and column ends are ruled out by kind before the block is compared, as they do not
        // lie on one. Port and floating ends both count.
        auto onBlock = [block](const gridroute::End& end) {
            return end.kind != gridroute::EndKind::Point &&
                   end.kind != gridroute::EndKind::Column && end.block.value == block;
        };
        std::vector<PlainStream> kept;
        // A stream goes if either end is on the block, and is recorded once even if both are. The
        // others keep their order, which the mirror needs because a stream's place in the list is
        // its place in the diagram.
        for (const PlainStream& s : plain.streams) {
            if (onBlock(s.spec.from) || onBlock(s.spec.to)) {
                removed.push_back(s.id);
            } else {
                kept.push_back(s);
            }
        }
        plain.streams = kept;
        // Children of the removed block move up to its own parent. With A in B and B in C,
        // removing B leaves A in C; if B had no parent, A's entry stays for now and the next loop
        // erases it.
        const auto parent = plain.parents.find(block);
        for (auto& nesting : plain.parents) {
            if (nesting.second == block && parent != plain.parents.end())
                nesting.second = parent->second;
        }
        // Must run after the children have moved up: it erases the block's own entry, which
        // `parent` still points to, and would also erase entries that should have been changed.
        for (auto it = plain.parents.begin(); it != plain.parents.end();) {
            it =
                it->first == block || it->second == block ? plain.parents.erase(it) : std::next(it);
        }
        plain.blocks.erase(block);
        plain.shapes.erase(block);
        return edit;
    }

    // A block inside a block of at least 6 x 6 cells: a lane across the whole
    // of it now and then.
    std::string AddChild() {
        const std::uint32_t parent = AnyBlock();
        if (parent == 0) return AddBlock();
        const gridroute::Rect p = plain.blocks.at(parent);
        // Six cells is the least that leaves the ranges below valid with room to spare: a parent 6
        // wide gives a child 1 or 2 wide, and at width 2 the offset is exactly 2.
        if (p.width < 6 || p.height < 6) return AddBlock();
        gridroute::Rect r;
        const bool lane = random.Between(0, 3) == 0;
        // A lane takes the parent's full width, up to half its height, and may touch its edges.
        // Any other child keeps at least 2 cells free on each side: in a parent 20 wide, a child
        // 10 wide starts 2 to 8 cells in.
        r.width = lane ? p.width : random.Between(1, p.width - 4);
        r.height = random.Between(1, lane ? p.height / 2 : p.height - 4);
        r.x = lane ? p.x : p.x + random.Between(2, p.width - r.width - 2);
        r.y = p.y + random.Between(lane ? 0 : 2, p.height - r.height - (lane ? 0 : 2));
        const gridroute::Added<gridroute::BlockId> added =
            diagram.AddBlock(r, gridroute::BlockId{parent});
        std::ostringstream edit;
        edit << "add block " << added.id.value << " at (" << r.x << "," << r.y << ") " << r.width
             << "x" << r.height << " in " << parent;
        // The child lies inside a parent that is itself in the grid, so no refusal is expected.
        Expect(added.status, Status::Ok, edit.str());
        if (added.status == Status::Ok) {
            plain.blocks[added.id.value] = r;
            plain.parents[added.id.value] = parent;
        }
        return edit.str();
    }

    // Walks up the parents from `block`, which counts as within itself. The walk ends because
    // SetParent never puts a cycle into the mirror.
    bool Within(std::uint32_t block, std::uint32_t ancestor) const {
        for (std::uint32_t at = block;;) {
            if (at == ancestor) return true;
            const auto up = plain.parents.find(at);
            if (up == plain.parents.end()) return false;
            at = up->second;
        }
    }

    std::string SetParent() {
        const std::uint32_t block = AnyBlock();
        if (block == 0) return AddBlock();
        // One time in four the block is asked to have no parent. Otherwise the pick may be the
        // block itself or one of its descendants, which tries the cycle rule.
        const std::uint32_t parent = random.Between(0, 3) == 0 ? 0 : AnyBlock();
        const gridroute::Rect& c = plain.blocks.at(block);
        Status expected = Status::Ok;
        if (parent != 0) {
            const gridroute::Rect& p = plain.blocks.at(parent);
            // Shared edges count as contained. The current rectangles are compared, as either
            // block may have moved since it was nested.
            const bool contains = c.x >= p.x && c.y >= p.y && c.x + c.width <= p.x + p.width &&
                                  c.y + c.height <= p.y + p.height;
            // The cycle is tested first, so a smaller descendant, which breaks both rules, must be
            // answered with NestingCycle.
            if (Within(parent, block)) {
                expected = Status::NestingCycle;
            } else if (!contains) {
                expected = Status::ParentNotContaining;
            }
        }
        const std::string edit =
            "nest block " + std::to_string(block) + " in " + std::to_string(parent);
        const std::optional<gridroute::BlockId> to =
            parent == 0 ? std::nullopt
                        : std::optional<gridroute::BlockId>(gridroute::BlockId{parent});
        Expect(diagram.SetParent(gridroute::BlockId{block}, to), expected, edit);
        if (expected == Status::Ok) {
            if (parent == 0) {
                plain.parents.erase(block);
            } else {
                plain.parents[block] = parent;
            }
        }
        return edit;
    }

    std::string AddStream() {
        // Braces evaluate their parts from left to right, so the two ends and the tag use the
        // random numbers in a fixed order. Function arguments would not promise that.
        gridroute::StreamSpec spec{RandomEnd(), RandomEnd(), RandomTag()};
        const gridroute::Added<gridroute::StreamId> added =
            diagram.AddStream(spec.from, spec.to, spec.tag);
        const std::string edit = "add stream " + std::to_string(added.id.value);
        Expect(added.status, Status::Ok, edit);
        // A new stream goes last in the mirror's order.
        if (added.status == Status::Ok) plain.streams.push_back({added.id, spec});
        return edit;
    }

    std::string RemoveStream() {
        const int place = AnyStream();
        if (place < 0) return AddStream();
        // The handle is copied first, because it is still needed after the entry is erased.
        const gridroute::StreamId id = plain.streams[place].id;
        const std::string edit = "remove stream " + std::to_string(id.value);
        Expect(diagram.RemoveStream(id), Status::Ok, edit);
        plain.streams.erase(plain.streams.begin() + place);
        removed.push_back(id);
        return edit;
    }

    std::string SetEnds() {
        const int place = AnyStream();
        if (place < 0) return AddStream();
        PlainStream& s = plain.streams[place];
        // One end is drawn anew and the other is sent back unchanged. The old end is still valid:
        // removing its block would have removed the stream, and a resize that cuts off its offset
        // is refused.
        gridroute::End from = s.spec.from;
        gridroute::End to = s.spec.to;
        (random.Between(0, 1) == 0 ? from : to) = RandomEnd();
        const std::string edit = "set the ends of stream " + std::to_string(s.id.value);
        Expect(diagram.SetEnds(s.id, from, to), Status::Ok, edit);
        s.spec.from = from;
        s.spec.to = to;
        return edit;
    }

    std::string SetTag() {
        const int place = AnyStream();
        if (place < 0) return AddStream();
        PlainStream& s = plain.streams[place];
        // The mirror can change before the call because every tag is expected to be accepted.
        s.spec.tag = RandomTag();
        const std::string edit = "set the tag of stream " + std::to_string(s.id.value);
        Expect(diagram.SetTag(s.id, s.spec.tag), Status::Ok, edit);
        return edit;
    }

    std::string MoveInOrder() {
        const int place = AnyStream();
        if (place < 0) return AddStream();
        const int count = static_cast<int>(plain.streams.size());
        const int target = random.Between(0, count);  // `count` is one beyond the last
        // A copy, not a reference: the erase below would destroy or overwrite the entry before it
        // is inserted again.
        const PlainStream s = plain.streams[place];
        const std::string edit =
            "move stream " + std::to_string(s.id.value) + " to place " + std::to_string(target);
        const Status expected = target < count ? Status::Ok : Status::OrderOutOfRange;
        Expect(diagram.MoveInOrder(s.id, target), expected, edit);
        if (expected == Status::Ok) {
            // The target counts places after the stream is taken out. Moving A to place 2 in A, B,
            // C first leaves B, C and then gives B, C, A; the highest allowed target, count - 1,
            // is then the end of the list.
            plain.streams.erase(plain.streams.begin() + place);
            plain.streams.insert(plain.streams.begin() + target, s);
        }
        return edit;
    }

    std::string AddLine() {
        std::vector<gridroute::Point> points;
        gridroute::Point p{random.Between(0, plain.width - 1), random.Between(0, plain.height - 1)};
        points.push_back(p);
        const int segments = random.Between(1, 3);
        // Half of the lines take steps of at most 6 cells; the others may cross the whole grid.
        const int reach = random.Between(0, 1) == 0 ? 6 : std::max(plain.width, plain.height);
        for (int k = 0; k < segments; ++k) {
            // Each step changes one coordinate, so the segments stay horizontal or vertical.
            // Clamping can undo a step, as from x = 0 by -4 back to 0, and a line with such a
            // repeated point is still expected to be accepted.
            if (random.Between(0, 1) == 0) {
                p.x = std::clamp(p.x + random.Between(-reach, reach), 0, plain.width - 1);
            } else {
                p.y = std::clamp(p.y + random.Between(-reach, reach), 0, plain.height - 1);
            }
            points.push_back(p);
        }
        // One line in twenty gets a last step of one cell in both directions, which the diagram
        // must refuse as a bad line.
        const bool slanted = random.Between(0, 19) == 0;
        if (slanted) points.push_back({p.x + 1, p.y + 1});
        const gridroute::Added<gridroute::LineId> added = diagram.AddFixedLine(points);
        const std::string edit =
            "add line " + std::to_string(added.id.value) + " " + PointsText(points);
        const bool inGrid = std::all_of(points.begin(), points.end(), [this](gridroute::Point q) {
            return q.x >= 0 && q.x < plain.width && q.y >= 0 && q.y < plain.height;
        });
        Expect(added.status, slanted || !inGrid ? Status::BadLine : Status::Ok, edit);
        if (added.status == Status::Ok) plain.lines[added.id.value] = points;
        return edit;
    }

    std::string RemoveLine() {
        if (plain.lines.empty()) return AddLine();
        auto it = plain.lines.begin();
        std::advance(it, random.Between(0, static_cast<int>(plain.lines.size()) - 1));
        // The text is made before the erase, which ends the life of the entry that `it` points to.
        const std::string edit = "remove line " + std::to_string(it->first);
        Expect(diagram.RemoveFixedLine(gridroute::LineId{it->first}), Status::Ok, edit);
        plain.lines.erase(it);
        return edit;
    }

    // An edit with a handle that names nothing (never given, or removed).
    std::string StaleHandle() {
        // Gives 0, 100000, 200000 or 300000. The check holds only while the diagram has handed out
        // none of these as a live block, stream or line handle.
        const std::uint32_t value = static_cast<std::uint32_t>(random.Between(0, 3)) * 100000u;
        const std::string edit = "edit with the unknown handle " + std::to_string(value);
        Expect(diagram.MoveBlock(gridroute::BlockId{value}, 1, 1), Status::UnknownBlock, edit);
        Expect(diagram.RemoveStream(gridroute::StreamId{value}), Status::UnknownStream, edit);
        Expect(diagram.RemoveFixedLine(gridroute::LineId{value}), Status::UnknownLine, edit);
        // The second end is valid, so the refusal must come from the port on the unknown block.
        // None of the calls in this edit touches the mirror.
        Expect(
            diagram
                .AddStream(gridroute::End::AtPort(gridroute::BlockId{value}, gridroute::Side::Left),
                           gridroute::End::AtPoint(1, 1))
                .status,
            Status::UnknownBlock, edit);
        return edit;
    }

    // The diagram, the mirror and the random source are held by reference, so they must outlive
    // the editor, and both drawings should change only through it while it is in use.
    gridroute::Diagram& diagram;
    PlainDiagram& plain;
    Random& random;
    int floatingPercent;
    int nestingPercent;
    // Filled by RemoveBlock and RemoveStream and emptied by TakeRemoved; it grows until the caller
    // collects it.
    std::vector<gridroute::StreamId> removed;
};

}  // namespace gridroute::test

#endif
