// A drawing routed by the diagram layer: the drawing file's model and the
// gridroute::Diagram built from it, kept alike through edits. The drawing
// names its objects by id; the diagram holds them by handle, and this class
// keeps the one in step with the other. It owns both.
#ifndef GRIDROUTE_DRAWING_ROUTED_DRAWING_H
#define GRIDROUTE_DRAWING_ROUTED_DRAWING_H

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/edits.h"
#include "gridroute/drawing/route_drawing.h"

namespace gridroute::drawing {

// What one update did: the ids of the streams whose route or tag anchor
// changed (in routing order; then, in the drawing's order, the other routed
// ones with an end on a block given a new shape, where the end may meet the
// outline elsewhere) and of those removed since the update before (alone or
// with their block), the searches it ran and its time [seconds].
struct UpdateSummary {
    std::vector<std::string> changed;
    std::vector<std::string> removed;
    int searches = 0;
    double seconds = 0;
};

// One line of a trace: {"line": N, "changed": [ids], "removed": [ids],
// "searches": S, "seconds": T}, `line` the edit line the update followed
// (0 for routing the drawing itself). No line end.
std::string TraceLine(int line, const UpdateSummary& update);

class RoutedDrawing {
  public:
    // The diagram of a drawing that keeps the file's rules (as the reader
    // gives it); nothing is routed before the first Update.
    explicit RoutedDrawing(Drawing drawing);

    // The drawing as the edits so far left it; port ends' cells follow
    // their blocks.
    const Drawing& drawing() const { return edited; }

    // Makes an edit that ParseEdit checked against drawing(). Removing a
    // block removes the streams on its ports from the drawing too. The
    // diagram's answer: Ok for an edit so checked; any other answer leaves
    // the drawing and the diagram as they were.
    gridroute::Status Apply(const DrawingEdit& edit);

    // The options of routing, all off by default; the next update applies a
    // change.
    void SetOptions(const gridroute::RoutingOptions& options) { diagram.SetOptions(options); }

    // Routes what the edits since the last update changed.
    UpdateSummary Update(const RoutingProgress& progress = {});

    // The routes as of the last update, one per stream of drawing(), with
    // their summary (its time: that of every update so far), the streams
    // moved ahead of their place and the warnings about the drawing.
    RoutingResult Routes() const;

    // The result of stream `id` as of the last update, with its status and
    // why it is not routed [no stream of drawing() has the id: none].
    std::optional<gridroute::StreamResult> Result(const std::string& id) const;

    // The warnings about the drawing as it stands: overlapping blocks first,
    // then the ends of the streams in routing order.
    std::vector<DrawingWarning> Warnings() const;

  private:
    gridroute::End EndOf(const StreamEnd& end) const;
    std::optional<gridroute::Tag> TagOf(const std::optional<StreamTag>& tag) const;
    // Adds the stream to the diagram and, when Ok, names its handle by the stream's id.
    gridroute::Status AddStream(const StreamRequest& stream);
    // Moves the cells of the port ends on the block to where its ports are now.
    void PlacePorts(const Block& block);

    Drawing edited;
    gridroute::Diagram diagram;
    std::map<std::string, gridroute::BlockId> blockHandles;
    std::map<std::string, gridroute::LineId> lineHandles;
    std::map<std::string, gridroute::StreamId> streamHandles;
    std::map<std::uint32_t, std::string> streamIds;  // handle value -> id, removed ones too
    // The blocks given a new shape since the last update.
    std::set<std::string> reshaped;
    double routingSeconds = 0;
};

}  // namespace gridroute::drawing

#endif
