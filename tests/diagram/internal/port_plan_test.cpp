// The waypoints of the port plan, checked against the rule written out
// plainly (port_plan.h, rule 6): a point every part of the way between the
// first ports, and about each the first clear cell on its rings. And the
// plan kept from one update to the next against the plan made again.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include "diagram/model.h"
#include "diagram/ports/port_plan.h"

namespace gridroute {
namespace {

// A cell is clear when the square reaching kWaypointClearance cells from it on each side lies in
// columns 1 to width - 1 and rows 1 to height - 1 and shares no cell with a block.
bool Clear(const Model& model, long long x, long long y) {
    const long long c = kWaypointClearance;
    if (x - c < 1 || y - c < 1 || x + c >= model.width || y + c >= model.height) return false;
    for (const auto& entry : model.blocks) {
        const Rect& r = entry.second.rect;
        // The square includes its last column and row, while a block ends before r.x + r.width. A
        // block at column 10 of width 5 holds columns 10 to 14, so a square beginning at column 15
        // passes. The sums are made in long long so that they can't overflow an int.
        if (x + c >= r.x && x - c < static_cast<long long>(r.x) + r.width && y + c >= r.y &&
            y - c < static_cast<long long>(r.y) + r.height) {
            return false;
        }
    }
    return true;
}

// The ring cells about (mx, my), each ring from its top left corner clockwise.
std::optional<Point> PlainClearCell(const Model& model, long long mx, long long my) {
    // The middle is tried before the rings, so a clear point of division is kept exactly where it
    // is.
    if (Clear(model, mx, my)) return Point{static_cast<int>(mx), static_cast<int>(my)};
    for (long long r = kWaypointStep; r <= kWaypointReach; r += kWaypointStep) {
        for (int edge = 0; edge < 4; ++edge) {
            // Stopping before 2 * r leaves the far corner of each edge to the next edge, which
            // begins there, so no cell of a ring is tried twice. With r equal to kWaypointStep
            // each edge has 2 cells and the ring 8.
            for (long long t = 0; t < 2 * r; t += kWaypointStep) {
                const long long x = edge == 0   ? mx - r + t
                                    : edge == 1 ? mx + r
                                    : edge == 2 ? mx + r - t
                                                : mx - r;
                const long long y = edge == 0   ? my - r
                                    : edge == 1 ? my - r + t
                                    : edge == 2 ? my + r
                                                : my + r - t;
                if (Clear(model, x, y)) return Point{static_cast<int>(x), static_cast<int>(y)};
            }
        }
    }
    // The caller then leaves this point out, so a plan can have fewer waypoints than points of
    // division.
    return std::nullopt;
}

// Divides the straight way from a to b into equal parts and moves each inner point to its first
// clear cell, in order from a to b. The ends themselves are never added.
std::vector<Point> PlainWaypoints(const Model& model, Point a, Point b) {
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    const long long span = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
    // The division rounds up, so no part is longer than kWaypointSpan: a span of 2 * kWaypointSpan
    // + 1 gives 3 parts and 2 points. The minimum of 2 parts gives even a short way one point in
    // its middle.
    const long long parts = std::max<long long>(2, (span + kWaypointSpan - 1) / kWaypointSpan);
    std::vector<Point> points;
    for (long long k = 1; k < parts; ++k) {
        // Multiplying before dividing keeps the remainder that dividing first would lose. Division
        // truncates toward zero, so an offset of -7 halved is -3, which rounds toward a.
        if (const auto cell = PlainClearCell(model, a.x + dx * k / parts, a.y + dy * k / parts))
            points.push_back(*cell);
    }
    return points;
}

// Each trial has one stream from a block to a point and compares the whole list of waypoints,
// order included.
TEST(PortPlan, WaypointsFollowTheRuleForEndsInAndFarOutsideTheGrid) {
    std::mt19937 random(2027);
    const auto between = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    int withWaypoints = 0;
    for (int trial = 0; trial < 60; ++trial) {
        Model model;
        model.width = between(100, 3000);
        model.height = between(100, 3000);
        for (std::uint32_t id = 1; id <= 4; ++id) {
            // The sides are at most 40 and the corner at least 40 short of the far edges, so the
            // blocks stay in the grid. They may overlap one another.
            Rect r{between(0, model.width - 40), between(0, model.height - 40), between(2, 40),
                   between(2, 40)};
            model.blocks[id].rect = r;
        }
        // The other end in the grid, a little outside it, or far outside.
        const int reach = trial % 3 == 0 ? 0 : trial % 3 == 1 ? 2000 : 40000;
        StreamRecord stream;
        stream.spec.from = End::Floating(BlockId{1});
        stream.spec.to = End::AtPoint(between(-reach, model.width + reach),
                                      between(-reach, model.height + reach));
        model.streams[1] = stream;
        model.order.push_back(StreamId{1});
        const std::vector<StreamPorts> plan = PlanPorts(model);
        ASSERT_EQ(plan.size(), 1u);
        ASSERT_FALSE(plan[0].from.empty());
        const Point to{stream.spec.to.x, stream.spec.to.y};
        // The way starts at the first port offered on the block. At the other end the point of the
        // spec is used as given, even far outside the grid.
        EXPECT_EQ(plan[0].waypoints, PlainWaypoints(model, plan[0].from.front().cell, to))
            << "trial " << trial;
        withWaypoints += plan[0].waypoints.empty() ? 0 : 1;
    }
    // Two empty lists are equal too, so at least 20 of the 60 trials must have waypoints for the
    // comparison to mean something.
    EXPECT_GE(withWaypoints, 20) << "the trials hardly test the waypoints";
}

bool SamePlan(const StreamPorts& a, const StreamPorts& b) {
    return a.from == b.from && a.to == b.to && a.waypoints == b.waypoints && a.via == b.via;
}

// A random end: mostly floating on a block, some on a side, at a port, at a
// point, or on a block that is gone. The blocks are nested now and then (some
// of them lanes), which changes the containers open to a stream.
End RandomEnd(std::mt19937& random, const Model& model, std::uint32_t lastBlock) {
    const auto between = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    // The range covers every id given out so far, erased blocks included, which is how an end
    // comes to lie on a block that is gone. There must be at least one id, or the range would be
    // empty.
    const BlockId block{static_cast<std::uint32_t>(between(1, static_cast<int>(lastBlock)))};
    const Side side = static_cast<Side>(between(0, 3));
    switch (between(0, 9)) {
        case 0:
            return End::AtPoint(between(0, model.width - 1), between(0, model.height - 1));
        case 1:
            return End::AtPort(block, side);
        case 2:
            return End::FloatingOnSide(block, side);
        default:
            return End::Floating(block);
    }
}

TEST(PortPlan, APlanKeptAcrossEditsEqualsThePlanMadeAgain) {
    std::mt19937 random(404);
    const auto between = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    int keptDiffers = 0;  // plans of the memo that differ from its previous one
    for (int drawing = 0; drawing < 6; ++drawing) {
        Model model;
        model.width = 600;
        model.height = 400;
        std::uint32_t lastBlock = 0;
        // Ids only count up and are never given out again, so an erased block's id doesn't come
        // back as a different block.
        const auto addBlock = [&]() {
            BlockRecord& block = model.blocks[++lastBlock];
            block.rect = {between(1, 540), between(1, 350), between(3, 60), between(3, 45)};
            block.shape = static_cast<Shape>(between(0, 2));
        };
        std::uint32_t lastStream = 0;
        const auto addStream = [&]() {
            StreamRecord& stream = model.streams[++lastStream];
            stream.spec.from = RandomEnd(random, model, lastBlock);
            stream.spec.to = RandomEnd(random, model, lastBlock);
            model.order.push_back(StreamId{lastStream});
        };
        // The blocks come first because RandomEnd needs at least one block id to draw from.
        for (int k = 0; k < 25; ++k)
            addBlock();
        for (int k = 0; k < 40; ++k)
            addStream();
        // One memo serves all updates of a drawing, and each drawing starts with a fresh one.
        PortPlanMemo memo;
        std::vector<StreamPorts> previous = PlanPorts(model, &memo);
        for (int update = 0; update < 60; ++update) {
            // Up to three edits fall between two plans, so the memo has to cope with several
            // changes at once.
            for (int edit = between(1, 3); edit > 0; --edit) {
                auto block = model.blocks.begin();
                std::advance(block, between(0, static_cast<int>(model.blocks.size()) - 1));
                Rect& rect = block->second.rect;
                BlockRecord& record = block->second;
                switch (between(0, 10)) {
                    case 0:
                        addBlock();
                        break;
                    case 1:
                        // Only a block outside the nesting goes, so no parent id is left pointing
                        // at nothing, and at least 5 blocks remain to pick from. Streams ending on
                        // it stay.
                        if (model.blocks.size() > 5 && record.parent == 0 && record.children == 0)
                            model.blocks.erase(block);
                        break;
                    case 10: {
                        // Nests the block in a new container round it, some
                        // as a lane across it; or takes it out of its own.
                        if (record.parent != 0) {
                            // The container is still there, since a block with children is never
                            // erased. It was made for this one child, so its count falls to 0 and
                            // it can be erased or nested later.
                            --model.blocks.at(record.parent).children;
                            record.parent = 0;
                            break;
                        }
                        // A block that holds another is not nested itself, which keeps the nesting
                        // one level deep.
                        if (record.children != 0) break;
                        // The first factor is 0 half the time. The container then has the block's
                        // own rows, as a lane has; otherwise it reaches 2 to 12 rows beyond it
                        // above and below.
                        const int margin = between(0, 1) * between(2, 12);
                        // This insertion happens while rect and record still refer to the picked
                        // block, so it relies on the map keeping references valid when it grows,
                        // as the standard maps do.
                        BlockRecord& container = model.blocks[++lastBlock];
                        container.rect = {rect.x - between(2, 12), rect.y - margin,
                                          rect.width + between(4, 24), rect.height + 2 * margin};
                        container.children = 1;
                        record.parent = lastBlock;
                        break;
                    }
                    case 2:
                        rect.width = between(3, 60);
                        break;
                    case 3:
                        addStream();
                        break;
                    case 4: {
                        const std::size_t at = static_cast<std::size_t>(
                            between(0, static_cast<int>(model.order.size()) - 1));
                        // The id is read from the order, so the stream leaves the map before its
                        // entry leaves the order.
                        model.streams.erase(model.order[at].value);
                        model.order.erase(model.order.begin() + static_cast<std::ptrdiff_t>(at));
                        break;
                    }
                    case 5:
                        std::swap(model.order[static_cast<std::size_t>(
                                      between(0, static_cast<int>(model.order.size()) - 1))],
                                  model.order.back());
                        break;
                    // Takes the values 6 to 9, so a small move is the most frequent edit.
                    default:  // a drag's move
                        rect.x = std::max(1, rect.x + between(-5, 5));
                        rect.y = std::max(1, rect.y + between(-5, 5));
                        break;
                }
            }
            const std::vector<StreamPorts> kept = PlanPorts(model, &memo);
            const std::vector<StreamPorts> again = PlanPorts(model);
            ASSERT_EQ(kept.size(), again.size());
            for (std::size_t i = 0; i < kept.size(); ++i)
                ASSERT_TRUE(SamePlan(kept[i], again[i]))
                    << "drawing " << drawing << " update " << update << " stream " << i;
            // The sizes are compared first, because std::equal with three iterators would
            // otherwise read past the end of a shorter previous plan.
            keptDiffers += kept.size() != previous.size() ||
                                   !std::equal(kept.begin(), kept.end(), previous.begin(), SamePlan)
                               ? 1
                               : 0;
            previous = kept;
        }
    }
    // There are 360 updates in all. If few of them changed the plan, a memo that always returned
    // its old plan would nearly pass.
    EXPECT_GE(keptDiffers, 200) << "the edits hardly change the plan";
}

}  // namespace
}  // namespace gridroute
