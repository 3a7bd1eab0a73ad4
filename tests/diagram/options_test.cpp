// The routing options, each on a small drawing that shows its rule, against
// the same drawing routed by the plain rule.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "gridroute/diagram/measures.h"

namespace {

using gridroute::BlockId;
using gridroute::Diagram;
using gridroute::DrawingMeasures;
using gridroute::End;
using gridroute::Point;
using gridroute::Rect;
using gridroute::RouteStatus;
using gridroute::RoutingOptions;
using gridroute::Side;
using gridroute::StreamId;
using gridroute::StreamResult;
using gridroute::Tag;
using Line = std::vector<Point>;

// A port of the fixture's block number `block`.
struct PortEnd {
    // Index into Fixture::blocks, counted from 0 and used unchecked.
    int block;
    Side side;
    int offset;
};

struct FixtureStream {
    PortEnd from;
    PortEnd to;
    std::optional<Tag> tag = std::nullopt;
};

struct Fixture {
    int width;
    int height;
    std::vector<Rect> blocks;
    std::vector<FixtureStream> streams;
};

// Keeps the stream ids in the fixture's order, so the same index finds a stream here and in
// Fixture::streams. The empty 0 by 0 diagram only holds the place until Route assigns the real
// one.
struct Routed {
    Diagram diagram{0, 0};
    std::vector<StreamId> streams;

    StreamResult Result(std::size_t stream) const { return *diagram.GetResult(streams[stream]); }
};

// Blocks are added first because a port end needs the id its block was given. Streams follow in
// the fixture's order, which is the order the plain rule routes them in, and one update then
// routes the drawing with the options already set.
Routed Route(const Fixture& f, const RoutingOptions& options) {
    Routed routed;
    routed.diagram = Diagram(f.width, f.height);
    std::vector<BlockId> blocks;
    for (const Rect& block : f.blocks)
        blocks.push_back(routed.diagram.AddBlock(block).id);
    for (const FixtureStream& s : f.streams) {
        const End from = End::AtPort(blocks[s.from.block], s.from.side, s.from.offset);
        const End to = End::AtPort(blocks[s.to.block], s.to.side, s.to.offset);
        routed.streams.push_back(routed.diagram.AddStream(from, to, s.tag).id);
    }
    routed.diagram.SetOptions(options);
    routed.diagram.Update();
    return routed;
}

RoutingOptions Only(bool RoutingOptions::*option) {
    RoutingOptions options;
    options.*option = true;
    return options;
}

// Three streams from one block to another: the last of them, routed between
// the other two, takes a hook that only the lattice forced.
const Fixture HOOK{300,
                   200,
                   {{80, 80, 100, 70}, {220, 60, 40, 30}},
                   {{{0, Side::Right, 35}, {1, Side::Left, 15}},
                    {{0, Side::Right, 45}, {1, Side::Left, 25}},
                    {{0, Side::Right, 25}, {1, Side::Left, 5}}}};

// The last stream leaves block 0 on its right side, column 80 + 100 - 1 = 179, at row 80 + 25 =
// 105. The plain route is 101 long with 4 bends; without the hook it is 81 long with 2.
TEST(RemoveJogs, TakesOutAHookThatCrossesNothing) {
    const Routed plain = Route(HOOK, {});
    const Routed straight = Route(HOOK, Only(&RoutingOptions::removeJogs));
    // The plain route is spelled out as well, so that the test fails if the hook it depends on no
    // longer arises.
    EXPECT_EQ(plain.Result(2).points,
              (Line{{179, 105}, {220, 105}, {220, 90}, {210, 90}, {210, 65}, {220, 65}}));
    EXPECT_EQ(straight.Result(2).points, (Line{{179, 105}, {210, 105}, {210, 65}, {220, 65}}));
    EXPECT_EQ(straight.Result(2).bends, 2);
    // Taking out the hook must leave the routes of the other two streams alone.
    for (std::size_t s = 0; s < 2; ++s)
        EXPECT_EQ(straight.Result(s).points, plain.Result(s).points) << "stream " << s;
}

// A corner of a drawing whose blocks touch in rows, each resting on the
// one above, with every end floating: the first stream's end on the block
// at {2197, 83} faces a block it touches, so a search across the grid that
// leaves an end only on its open side finds no way, while the end can still
// be left along its block's edge.
TEST(RouteEveryStream, LeavesAnEndFacingATouchingBlockAlongItsEdge) {
    const std::vector<Rect> blocks = {
        {2083, 83, 114, 82},  {2197, 83, 135, 82},  {2332, 83, 61, 82},   {2393, 83, 23, 82},
        {2083, 165, 94, 88},  {2177, 165, 60, 88},  {2237, 165, 88, 88},  {2322, 165, 94, 88},
        {2083, 253, 100, 54}, {2183, 253, 102, 54}, {2285, 253, 67, 54},  {2352, 253, 64, 54},
        {2083, 304, 89, 65},  {2172, 307, 123, 62}, {2295, 307, 68, 62},  {2363, 307, 53, 62},
        {2083, 367, 105, 49}, {2188, 369, 123, 47}, {2311, 369, 105, 47}, {2422, 224, 17, 20},
        {2416, 137, 21, 17},  {2420, 245, 26, 27},  {2420, 95, 24, 18}};
    const std::vector<std::pair<int, int>> streams = {{1, 9},   {3, 0}, {15, 4}, {2, 5},
                                                      {15, 12}, {8, 7}, {13, 9}, {11, 5}};
    Diagram diagram(3000, 2000);
    std::vector<BlockId> ids;
    for (const Rect& block : blocks)
        ids.push_back(diagram.AddBlock(block).id);
    std::vector<StreamId> added;
    for (const auto& [from, to] : streams)
        added.push_back(diagram.AddStream(End::Floating(ids[from]), End::Floating(ids[to])).id);
    diagram.SetOptions(Only(&RoutingOptions::routeEveryStream));
    diagram.Update();
    EXPECT_EQ(diagram.GetResult(added[0])->status, RouteStatus::Routed);
}

// Two streams leaving one block 10 cells apart: in order the first takes the
// way along the grid's right edge, and the second then gives up.
const Fixture BLOCKED{
    700,
    2700,
    {{460, 2340, 90, 60},
     {320, 2250, 70, 40},
     {480, 1380, 120, 40},
     {420, 2630, 80, 40},
     {550, 2610, 90, 40},
     {570, 1650, 90, 60},
     {350, 1530, 100, 60},
     {280, 930, 40, 40},
     {610, 1950, 40, 60},
     {560, 980, 100, 70},
     {130, 2400, 90, 40},
     {420, 1820, 80, 80},
     {270, 1710, 70, 70},
     {460, 70, 60, 60}},
    {{{13, Side::Right, 30}, {8, Side::Left, 30}}, {{13, Side::Right, 40}, {4, Side::Left, 20}}}};

TEST(RouteEveryStream, MovesAFailedStreamAheadOfTheStreamInItsWay) {
    const Routed plain = Route(BLOCKED, {});
    // Stops here if the plain rule routes the second stream, since there would then be nothing to
    // move.
    ASSERT_EQ(plain.Result(1).status, RouteStatus::GaveUp);
    EXPECT_TRUE(plain.diagram.Moves().empty());

    const Routed every = Route(BLOCKED, Only(&RoutingOptions::routeEveryStream));
    for (std::size_t s = 0; s < 2; ++s)
        ASSERT_EQ(every.Result(s).status, RouteStatus::Routed) << "stream " << s;
    // The moved stream must still use its own ports: column 460 + 60 - 1 = 519 at row 70 + 40 =
    // 110, and column 550 at row 2610 + 20 = 2630.
    EXPECT_EQ(every.Result(1).points.front(), (Point{519, 110}));
    EXPECT_EQ(every.Result(1).points.back(), (Point{550, 2630}));
    const std::vector<gridroute::StreamMove> moves = every.diagram.Moves();
    // The one move names the stream that failed, the status it had in order, and the stream it now
    // goes ahead of.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].stream, every.streams[1]);
    EXPECT_EQ(moves[0].inOrder, RouteStatus::GaveUp);
    EXPECT_EQ(moves[0].before, std::vector<StreamId>{every.streams[0]});
}

TEST(RouteEveryStream, AStreamWalledInEvenAloneKeepsItsReason) {
    // The goal lies deep inside a block: no search reaches it, whatever
    // else is drawn.
    Diagram diagram(2400, 1600);
    EXPECT_EQ(diagram.AddBlock({1000, 600, 401, 401}).status, gridroute::Status::Ok);
    EXPECT_EQ(diagram.AddStream(End::AtPoint(40, 60), End::AtPoint(900, 60)).status,
              gridroute::Status::Ok);
    const StreamId walled = diagram.AddStream(End::AtPoint(60, 80), End::AtPoint(1200, 800)).id;
    diagram.SetOptions(Only(&RoutingOptions::routeEveryStream));
    diagram.Update();
    EXPECT_EQ(diagram.GetResult(walled)->status, RouteStatus::GaveUp);
    EXPECT_TRUE(diagram.Moves().empty());
}

TEST(RouteEveryStream, AnUpdateWithNoEditKeepsEveryRoute) {
    // A stream that failed in order is routed ahead of another, which moves:
    // the next update must find the drawing as this one left it (it once
    // took another port for the floating end).
    Diagram diagram(353, 125);
    const BlockId a = diagram.AddBlock({130, 54, 38, 1}).id;
    const BlockId b = diagram.AddBlock({70, 46, 2, 28}).id;
    ASSERT_EQ(diagram.AddBlock({316, 47, 3, 48}).status, gridroute::Status::Ok);
    const StreamId first = diagram.AddStream(End::AtPoint(319, 107), End::Floating(a)).id;
    const StreamId second = diagram.AddStream(End::AtPort(b, Side::Top), End::AtPoint(303, 115)).id;
    diagram.SetOptions(Only(&RoutingOptions::routeEveryStream));
    diagram.Update();
    const StreamResult firstRoute = *diagram.GetResult(first);
    const StreamResult secondRoute = *diagram.GetResult(second);
    // The floating end at the middle of the block's bottom side.
    EXPECT_EQ(firstRoute.points, (Line{{319, 107}, {280, 107}, {280, 70}, {148, 70}, {148, 54}}));
    ASSERT_EQ(diagram.Moves().size(), 1u);
    for (int update = 1; update <= 2; ++update) {
        EXPECT_TRUE(diagram.Update().changed.empty()) << "update " << update;
        EXPECT_EQ(diagram.GetResult(first)->points, firstRoute.points) << "update " << update;
        EXPECT_EQ(diagram.GetResult(first)->toPort, firstRoute.toPort) << "update " << update;
        EXPECT_EQ(diagram.GetResult(second)->points, secondRoute.points) << "update " << update;
    }
}

// Three streams in a bundle from one block to another, and a recycle back.
const Fixture BUNDLE{300,
                     200,
                     {{60, 40, 40, 60}, {190, 50, 50, 90}},
                     {{{1, Side::Right, 45}, {0, Side::Left, 30}},
                      {{0, Side::Right, 30}, {1, Side::Left, 45}},
                      {{0, Side::Right, 40}, {1, Side::Left, 55}},
                      {{0, Side::Right, 20}, {1, Side::Left, 35}}}};

DrawingMeasures Measure(const Routed& routed) {
    return gridroute::MeasureDiagram(routed.diagram);
}

// The plain crossings are pinned at 5 to show that the order is a bad one; bends and length need
// only go down.
TEST(ImproveDrawing, UntanglesABundleRoutedInAnUnluckyOrder) {
    const DrawingMeasures plain = Measure(Route(BUNDLE, {}));
    const DrawingMeasures improved = Measure(Route(BUNDLE, Only(&RoutingOptions::improveDrawing)));
    EXPECT_EQ(plain.crossings, 5);
    EXPECT_EQ(improved.crossings, 0);
    EXPECT_LT(improved.bends, plain.bends);
    EXPECT_LT(improved.length, plain.length);
    // Without this, dropping a stream could pass for fewer crossings.
    EXPECT_EQ(improved.routed, 4);
}

// The progress of an update goes on through the rounds of improvement:
// after the walk's counts, each round counts every stream from 1 again; the
// routes are those of an update without progress.
TEST(ImproveDrawing, TellsTheProgressOfEachRound) {
    Routed routed = Route(BUNDLE, {});
    routed.diagram.SetOptions(Only(&RoutingOptions::improveDrawing));
    std::vector<std::pair<int, int>> calls;
    routed.diagram.Update([&calls](int done, int total) { calls.emplace_back(done, total); });

    const int streams = static_cast<int>(BUNDLE.streams.size());
    ASSERT_EQ(calls.size() % static_cast<std::size_t>(streams), 0u);
    const std::size_t passes = calls.size() / static_cast<std::size_t>(streams);
    EXPECT_GE(passes, 2u);  // the walk, then at least one round
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i], std::make_pair(static_cast<int>(i) % streams + 1, streams)) << i;
    }
    const Routed improved = Route(BUNDLE, Only(&RoutingOptions::improveDrawing));
    for (std::size_t i = 0; i < BUNDLE.streams.size(); ++i)
        EXPECT_EQ(routed.Result(i).points, improved.Result(i).points) << i;
}

// Rectangles that merely touch do not overlap: one holding columns 40 ... 59 is clear of one
// starting at column 60.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

struct TagCase {
    const char* name;
    Fixture fixture;
    std::optional<Point> expected;  // the anchor on clear ground [none: the plain anchor]
};

void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.name;
}

class TagsOnClearGround : public ::testing::TestWithParam<TagCase> {};

// Routes the fixture with and without the option and looks at stream 0, which must carry a tag.
// Only the tag may move; the route's points stay as they were.
TEST_P(TagsOnClearGround, TakesTheFirstClearPlaceElseThePlainAnchor) {
    const TagCase& c = GetParam();
    const Routed plain = Route(c.fixture, {});
    const Routed clear = Route(c.fixture, Only(&RoutingOptions::tagsOnClearGround));
    const StreamResult result = clear.Result(0);
    // Both are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(result.tagAnchor && result.tagBox);
    EXPECT_EQ(result.points, plain.Result(0).points);
    EXPECT_EQ(*result.tagAnchor, c.expected ? *c.expected : *plain.Result(0).tagAnchor);
    EXPECT_EQ(result.tagBox, gridroute::TagBox(*result.tagAnchor, *c.fixture.streams[0].tag));
    // No expected point means the plain anchor is kept, which also happens when no clear place is
    // found. The tag may then lie on something, so clearness is checked only for a place that was
    // chosen.
    if (c.expected) {
        for (const Rect& block : c.fixture.blocks)
            EXPECT_FALSE(Overlap(*result.tagBox, block));
        EXPECT_EQ(Measure(clear).tagsCrossed, 0);
    }
}

// With offset 20 both ports lie on row 100, at columns 79 and 300, so the stream can run straight
// between the blocks.
const Rect LEFT{40, 80, 40, 40};
const Rect RIGHT{300, 80, 40, 40};
const FixtureStream FEED{{0, Side::Right, 20}, {1, Side::Left, 20}, Tag{"Feed", std::nullopt}};

// The tag Feed is 24 wide and 10 high. Anchored at (89, 112) it fills rows 103 ... 112, below the
// line. A block on rows 105 ... 124 takes that place away, and the tag moves to column 129, past
// both blocks, which end at column 124.
INSTANTIATE_TEST_SUITE_P(
    Places, TagsOnClearGround,
    ::testing::Values(
        TagCase{"a clear plain anchor stays", {400, 200, {LEFT, RIGHT}, {FEED}}, std::nullopt},
        TagCase{"a tag on a block goes below the segment",
                {400, 200, {LEFT, RIGHT, {85, 70, 40, 25}}, {FEED}},
                Point{89, 112}},
        TagCase{"a tag on a block above and below goes along the segment",
                {400, 200, {LEFT, RIGHT, {85, 70, 40, 25}, {85, 105, 40, 20}}, {FEED}},
                Point{129, 97}},
        TagCase{"a tag wider than the grid stays at the plain anchor",
                {400,
                 200,
                 {LEFT, RIGHT},
                 {{{0, Side::Right, 20}, {1, Side::Left, 20}, Tag{std::string(80, 'x'), 8}}}},
                std::nullopt}));

// A tag taken away, changed or given to a stream whose route stays: with an
// option on, the tags are placed after the routes, and the stream keeps its
// old anchor until then. The text is long enough to live on the heap, so a
// box measured from a tag already freed shows under the sanitizers.
TEST(RoutingOptions, ATagSetBetweenUpdatesGetsItsOwnBox) {
    const Tag longer{std::string(40, 'y'), std::nullopt};
    const Tag other{std::string(24, 'z'), 12};
    const std::vector<std::optional<Tag>> edits = {std::nullopt, longer, other, std::nullopt};
    for (const RoutingOptions& options :
         {Only(&RoutingOptions::removeJogs), Only(&RoutingOptions::tagsOnClearGround)}) {
        Routed routed = Route({400, 200, {LEFT, RIGHT}, {FEED}}, options);
        for (const std::optional<Tag>& tag : edits) {
            ASSERT_EQ(routed.diagram.SetTag(routed.streams[0], tag), gridroute::Status::Ok);
            routed.diagram.Update();
            Routed fresh = Route({400, 200, {LEFT, RIGHT}, {{FEED.from, FEED.to, tag}}}, options);
            const StreamResult result = routed.Result(0);
            EXPECT_EQ(result.tagAnchor, fresh.Result(0).tagAnchor);
            EXPECT_EQ(result.tagBox, fresh.Result(0).tagBox);
            EXPECT_EQ(result.tagBox.has_value(), tag.has_value());
        }
    }
}

// Routes with all options first and then switches them off, to show that nothing of the improved
// drawing survives in the routes, the tag anchors or the moves.
TEST(RoutingOptions, AllOffRoutesByThePlainRule) {
    const Routed plain = Route(BUNDLE, {});
    Routed switched = Route(BUNDLE, RoutingOptions::All());
    EXPECT_TRUE(switched.diagram.Options() == RoutingOptions::All());
    // Setting different options only marks the diagram as needing an update; the routes are
    // compared after Update has run.
    switched.diagram.SetOptions({});
    EXPECT_TRUE(switched.diagram.NeedsUpdate());
    switched.diagram.Update();
    for (std::size_t s = 0; s < BUNDLE.streams.size(); ++s) {
        EXPECT_EQ(switched.Result(s).points, plain.Result(s).points) << "stream " << s;
        EXPECT_EQ(switched.Result(s).tagAnchor, plain.Result(s).tagAnchor) << "stream " << s;
    }
    EXPECT_TRUE(switched.diagram.Moves().empty());
    switched.diagram.SetOptions({});
    EXPECT_FALSE(switched.diagram.NeedsUpdate()) << "the same options again change nothing";
}

}  // namespace
