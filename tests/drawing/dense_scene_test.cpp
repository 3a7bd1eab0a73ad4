// A generated editor scene (tests/drawing/data/across_a_dense_scene.json:
// 200 nodes, 300 connections floating on them) whose two connections across
// the whole scene reach their target's far side only in pieces, and only
// from the target's other side: every connection is routed, none through a
// node.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"

namespace gridroute::drawing {
namespace {

TEST(DenseScene, EveryConnectionAcrossItIsRouted) {
    std::ifstream in(std::string(GRIDROUTE_DRAWING_CASES_DIR) + "/across_a_dense_scene.json");
    std::stringstream text;
    text << in.rdbuf();
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(ParseDrawing(text.str(), drawing, error)) << error;
    const RoutingResult result = RouteDrawing(drawing, {}, {});
    ASSERT_EQ(result.streams.size(), 300u);
    for (std::size_t k = 0; k < result.streams.size(); ++k)
        EXPECT_TRUE(result.streams[k].routed) << drawing.streams[k].id;
    EXPECT_EQ(result.summary.measures.routesThroughBlocks, 0);
}

}  // namespace
}  // namespace gridroute::drawing
