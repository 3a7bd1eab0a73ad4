// The routing options on random drawings: every option keeps each route on
// its ends and off the blocks its plain route stays off, loses no route, and
// routes the same drawing the same way every time; and after any sequence of
// edits an update (and another with no edit) equals routing the edited
// drawing from nothing with the same options. With every option on, the
// routes of editor drawings with floating ends share no cell; with
// routeEveryStream alone, generated scenes have every stream routed.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "gridroute/diagram/measures.h"
#include "testing/block_diagram.h"
#include "testing/diagram_edits.h"
#include "testing/editor_drawing.h"
#include "testing/plain_diagram.h"
#include "testing/rebuilt_diagram.h"

namespace {

using gridroute::BlockId;
using gridroute::Diagram;
using gridroute::End;
using gridroute::EndKind;
using gridroute::Point;
using gridroute::Rect;
using gridroute::RouteStatus;
using gridroute::RoutingOptions;
using gridroute::Status;
using gridroute::StreamId;
using gridroute::StreamResult;

// What an update reports as a change: status, points, tag anchor or ports.
bool SameRoute(const StreamResult& a, const StreamResult& b) {
    return a.status == b.status && a.points == b.points && a.tagAnchor == b.tagAnchor &&
           a.fromPort == b.fromPort && a.toPort == b.toPort;
}

// Stricter than SameRoute, for two diagrams that must agree in full. SameRoute alone decides which
// streams an update has to report.
bool SameResult(const StreamResult& a, const StreamResult& b) {
    return SameRoute(a, b) && a.tagBox == b.tagBox && a.length == b.length && a.bends == b.bends;
}

// The blocks (by place among the diagram's blocks) holding a cell of the
// route other than its two end cells.
std::set<std::size_t> BlocksCrossed(const std::vector<Rect>& blocks,
                                    const std::vector<Point>& route) {
    // A set, so a block that the route enters twice is held once.
    std::set<std::size_t> crossed;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Point a = route[i - 1];
        const Point b = route[i];
        // The signs of the differences give a step of one cell towards b, or no step when a and b
        // are the same point.
        const int dx = (b.x > a.x) - (b.x < a.x);
        const int dy = (b.y > a.y) - (b.y < a.y);
        // Visits each cell from a to b, both included. The segment must be horizontal or vertical:
        // from (0, 0) to (2, 1) the steps would pass b by and the loop would not end.
        for (Point c = a;; c = {c.x + dx, c.y + dy}) {
            // A port's cell lies on its block, so the end cells would report the blocks that the
            // route is meant to touch.
            if (c != route.front() && c != route.back()) {
                for (std::size_t k = 0; k < blocks.size(); ++k) {
                    const Rect& r = blocks[k];
                    // The far edges are excluded: a block at 40 with a width of 20 holds columns
                    // 40 ... 59.
                    if (c.x >= r.x && c.x < r.x + r.width && c.y >= r.y && c.y < r.y + r.height) {
                        crossed.insert(k);
                    }
                }
            }
            if (c == b) break;
        }
    }
    return crossed;
}

// Empty when the route runs from the stream's first end to its second along
// horizontal and vertical segments; otherwise what is wrong.
std::string JoinsItsEnds(const Diagram& diagram, const gridroute::StreamSpec& spec,
                         const std::vector<Point>& route) {
    // Has to come first, since front() and back() below need at least one point.
    if (route.empty()) return "no points";
    for (std::size_t i = 1; i < route.size(); ++i) {
        if (route[i].x != route[i - 1].x && route[i].y != route[i - 1].y)
            return "a slanted segment";
    }
    // A column end accepts whatever row the route arrives on, a point end only its exact cell.
    // Other kinds are taken to name a block, which must still be in the diagram; their cell is
    // worked out from the block's present rectangle.
    const auto meets = [&diagram](const End& end, Point p) {
        if (end.kind == EndKind::Column) return p.x == end.x;
        if (end.kind == EndKind::Point) return p == Point{end.x, end.y};
        const Rect block = *diagram.GetBlock(end.block);
        return p == gridroute::PortCell(block, end.side,
                                        gridroute::PortOffset(block, end.side, end.offset));
    };
    // Direction matters: a route running from the second end to the first fails here, even with
    // the right cells.
    if (!meets(spec.from, route.front())) return "does not start at its first end";
    if (!meets(spec.to, route.back())) return "does not end at its second end";
    return {};
}

Diagram Routed(const gridroute::test::BlockDiagram& d, const RoutingOptions& options) {
    Diagram diagram(d.width, d.height);
    EXPECT_TRUE(gridroute::test::LoadBlockDiagram(d, diagram));
    diagram.SetOptions(options);
    diagram.Update();
    return diagram;
}

struct OptionSet {
    const char* name;
    RoutingOptions options;
};

void PrintTo(const OptionSet& set, std::ostream* os) {
    *os << set.name;
}

// Takes a pointer to the member to switch on; the other options keep their defaults.
RoutingOptions Only(bool RoutingOptions::*option) {
    RoutingOptions options;
    options.*option = true;
    return options;
}

const OptionSet kOptionSets[] = {
    {"every_stream", Only(&RoutingOptions::routeEveryStream)},
    {"improve", Only(&RoutingOptions::improveDrawing)},
    {"jogs", Only(&RoutingOptions::removeJogs)},
    {"tags", Only(&RoutingOptions::tagsOnClearGround)},
    {"jogs_and_tags",
     [] {
         RoutingOptions options;
         options.removeJogs = options.tagsOnClearGround = true;
         return options;
     }()},
    {"all", RoutingOptions::All()},
};

class OptionsOnRandomDrawings : public ::testing::TestWithParam<OptionSet> {};

// Routes each drawing three times: once plainly as the yardstick, and twice with the options, so
// that a result depending on more than the drawing shows up as a difference.
TEST_P(OptionsOnRandomDrawings, KeepRoutesOnTheirEndsOffNewBlocksAndRepeatable) {
    const RoutingOptions options = GetParam().options;
    // Twelve small drawings, and one in which two streams fail in order.
    for (std::uint64_t seed = 1; seed <= 13; ++seed) {
        // Seed 13 leaves this recipe untouched, so a message naming seed 13 speaks of the medium
        // drawing made with the recipe's own seed 1.
        gridroute::test::BlockDiagramRecipe recipe = gridroute::test::MediumBlockDiagram(1);
        if (seed <= 12) {
            recipe.seed = seed;
            recipe.width = 900;
            recipe.height = 600;
            recipe.blocks = 18;
            recipe.streams = 36;
        }
        const gridroute::test::BlockDiagram d = gridroute::test::MakeBlockDiagram(recipe);
        const Diagram plain = Routed(d, {});
        const Diagram better = Routed(d, options);
        const Diagram again = Routed(d, options);
        std::vector<Rect> blocks;
        for (const BlockId id : better.Blocks())
            blocks.push_back(*better.GetBlock(id));
        // Streams are matched by their place in the order, and each diagram is asked for its own
        // id at that place.
        const std::vector<StreamId> order = better.Order();
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::string where =
                "seed " + std::to_string(seed) + " stream " + std::to_string(order[i].value) + ": ";
            const StreamResult before = *plain.GetResult(plain.Order()[i]);
            const StreamResult after = *better.GetResult(order[i]);
            EXPECT_TRUE(SameResult(after, *again.GetResult(again.Order()[i])))
                << where << "differs";
            // Holds one way only: a stream that fails plainly may gain a route from an option, but
            // a routed one may not fail.
            if (before.status == RouteStatus::Routed) {
                EXPECT_EQ(after.status, RouteStatus::Routed) << where << "lost its route";
            }
            if (after.status != RouteStatus::Routed) continue;
            EXPECT_EQ(JoinsItsEnds(better, *better.GetStream(order[i]), after.points), "") << where;
            // The new blocks must be a subset of the old ones. If the plain result has no points,
            // this set is empty and the new route may cross no block beyond its end cells.
            const std::set<std::size_t> crossedBefore = BlocksCrossed(blocks, before.points);
            for (const std::size_t block : BlocksCrossed(blocks, after.points)) {
                EXPECT_EQ(crossedBefore.count(block), 1u) << where << "crosses block " << block;
            }
        }
    }
}

// A diagram built from nothing with the plain mirror's blocks, lines and
// streams in order, and routed with the options.
Diagram FromNothing(const gridroute::test::PlainDiagram& d, const RoutingOptions& options) {
    Diagram diagram(d.width, d.height);
    std::map<std::uint32_t, BlockId> blocks;
    for (const auto& block : d.blocks)
        blocks[block.first] =
            diagram.AddBlock(block.second, gridroute::test::ShapeOf(d, block.first)).id;
    for (const auto& line : d.lines)
        EXPECT_EQ(diagram.AddFixedLine(line.second).status, Status::Ok);
    const auto own = [&blocks](End end) {
        if (end.kind != EndKind::Point && end.kind != EndKind::Column) {
            end.block = blocks.at(end.block.value);
        }
        return end;
    };
    for (const gridroute::test::PlainStream& stream : d.streams)
        EXPECT_EQ(
            diagram.AddStream(own(stream.spec.from), own(stream.spec.to), stream.spec.tag).status,
            Status::Ok);
    diagram.SetOptions(options);
    diagram.Update();
    return diagram;
}

std::string Compare(const Diagram& diagram, const Diagram& scratch) {
    const std::vector<StreamId> order = diagram.Order();
    const std::vector<StreamId> scratchOrder = scratch.Order();
    if (order.size() != scratchOrder.size()) return "the order has a different length";
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!SameResult(*diagram.GetResult(order[i]), *scratch.GetResult(scratchOrder[i]))) {
            return "stream at place " + std::to_string(i) + " differs";
        }
    }
    return gridroute::test::DifferingCell(diagram, scratch);
}

TEST_P(OptionsOnRandomDrawings, EveryUpdateEqualsRoutingFromNothingWithTheSameOptions) {
    const RoutingOptions options = GetParam().options;
    // Sequence 32 once had a route that routeEveryStream moved come out
    // differently in the update with no edit after it.
    for (const int sequence : {0, 1, 2, 3, 4, 5, 8, 11, 32}) {
        gridroute::test::DrawingRandom random(9100u + static_cast<unsigned>(sequence) * 17u);
        Diagram diagram(300, 220);
        diagram.SetOptions(options);
        gridroute::test::PlainDiagram plain;
        // Half the ends float on their blocks in every second sequence, and
        // every third nests blocks (its mirror is rebuilt with the nesting).
        const int nesting = sequence % 3 == 2 ? 20 : 0;
        gridroute::test::DiagramEditor<gridroute::test::DrawingRandom> editor(
            diagram, plain, random, sequence % 2 == 1 ? 50 : 0, nesting);
        const auto fromNothing = [&] {
            return nesting != 0 ? gridroute::test::CompareWithRebuilt(diagram, plain, options)
                                : Compare(diagram, FromNothing(plain, options));
        };
        std::string history;
        for (int k = 0; k < 8; ++k)
            history += editor.Edit() + "; ";
        for (int step = 0; step < 25; ++step) {
            std::map<std::uint32_t, StreamResult> before;
            for (const StreamId id : diagram.Order())
                before[id.value] = *diagram.GetResult(id);
            const int edits = step == 0 ? 14 : random.Between(1, 3);
            for (int e = 0; e < edits; ++e)
                history += editor.Edit() + "; ";
            ASSERT_EQ(editor.failure, "") << history;
            const gridroute::UpdateReport report = diagram.Update();
            ASSERT_EQ(fromNothing(), "") << "sequence " << sequence << " after " << history;
            std::vector<StreamId> differing;
            for (const StreamId id : diagram.Order()) {
                const auto old = before.find(id.value);
                if (old == before.end() || !SameRoute(old->second, *diagram.GetResult(id))) {
                    differing.push_back(id);
                }
            }
            ASSERT_EQ(report.changed, differing) << history;
            editor.TakeRemoved();
            history += "update; ";
            // An update with no edit finds the drawing as the last one left it.
            if (step % 2 == 1) {
                ASSERT_TRUE(diagram.Update().changed.empty()) << history;
                ASSERT_EQ(fromNothing(), "")
                    << "sequence " << sequence << " after " << history << "update; ";
                history += "update; ";
            }
        }
    }
}

// Drags of blocks (moves of one to five cells, an update after each): after
// every move the diagram equals the drawing routed from nothing. Its 60
// tagged streams on 600 x 400 cells lie close enough that a tag a drag
// moves onto clear ground pushes tags after it that no changed cell meets.
TEST_P(OptionsOnRandomDrawings, EveryMoveOfADragEqualsRoutingFromNothing) {
    const RoutingOptions options = GetParam().options;
    gridroute::test::BlockDiagramRecipe recipe = gridroute::test::MediumBlockDiagram(3);
    recipe.width = 600;
    recipe.height = 400;
    recipe.blocks = 18;
    recipe.streams = 60;
    gridroute::test::BlockDiagram d = gridroute::test::MakeBlockDiagram(recipe);
    Diagram diagram = Routed(d, options);
    const std::vector<BlockId> blocks = diagram.Blocks();
    gridroute::test::DrawingRandom random(4711);
    // The recipe places as many of its blocks as fit: the first, the last
    // and two between.
    ASSERT_GE(blocks.size(), 4u);
    const std::size_t last = blocks.size() - 1;
    for (const std::size_t dragged : {std::size_t{0}, last / 3, 2 * last / 3, last}) {
        for (int move = 0; move < 8; ++move) {
            const Rect at = *diagram.GetBlock(blocks[dragged]);
            const int distance = random.Between(1, 5);
            const int direction = random.Between(0, 3);
            const int x = at.x + (direction == 0 ? distance : direction == 1 ? -distance : 0);
            const int y = at.y + (direction == 2 ? distance : direction == 3 ? -distance : 0);
            if (diagram.MoveBlock(blocks[dragged], x, y) != Status::Ok) continue;
            d.blocks[dragged].x = x;
            d.blocks[dragged].y = y;
            diagram.Update();
            ASSERT_EQ(Compare(diagram, Routed(d, options)), "")
                << "block " << dragged << " move " << move;
        }
    }
}

// Editor drawings of a few dozen blocks, every end floating: with every
// option on no two routes share a cell, though the plain rule's routes of
// some of them do. Seed 18 once had a lattice route turn on the corner of
// another, the two routes meeting corner to corner in one cell.
TEST(OptionsOnEditorDrawings, WithEveryOptionNoTwoRoutesShareACell) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        gridroute::test::EditorRecipe recipe;
        recipe.seed = seed;
        const gridroute::test::EditorDrawing d = gridroute::test::MakeEditorDrawing(recipe);
        Diagram diagram(d.width, d.height);
        gridroute::test::LoadEditorDrawing(d, diagram);
        diagram.SetOptions(RoutingOptions::All());
        diagram.Update();
        EXPECT_EQ(gridroute::MeasureDiagram(diagram).sharedCells, 0) << "seed " << seed;
    }
}

// Generated scenes in which the plain rule leaves streams unrouted (walled in
// by routes laid before them, or beyond the route search's pass bound): with
// routeEveryStream alone, without the improvement, every stream is routed.
TEST(OptionsOnGeneratedScenes, RouteEveryStreamAloneRoutesThemAll) {
    const struct {
        const char* name;
        gridroute::test::BlockDiagramRecipe recipe;
        bool onBlocks;
    } cases[] = {
        {"4000x3000 #1", gridroute::test::MediumBlockDiagram(1), false},
        {"8000x6000 #1", gridroute::test::LargeBlockDiagram(1), false},
    };
    RoutingOptions everyStream;
    everyStream.routeEveryStream = true;
    for (const auto& c : cases) {
        const gridroute::test::BlockDiagram d = gridroute::test::MakeBlockDiagram(c.recipe);
        for (const bool option : {false, true}) {
            Diagram diagram(d.width, d.height);
            diagram.SetOptions(option ? everyStream : RoutingOptions{});
            ASSERT_TRUE(gridroute::test::LoadBlockDiagram(d, diagram, c.onBlocks)) << c.name;
            diagram.Update();
            const int failed = gridroute::MeasureDiagram(diagram).failed;
            if (option) {
                EXPECT_EQ(failed, 0) << c.name;
            } else {
                EXPECT_GT(failed, 0) << c.name << ": the plain rule routes it all";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsOnRandomDrawings, ::testing::ValuesIn(kOptionSets),
                         [](const ::testing::TestParamInfo<OptionSet>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
