// A drawing routed by the diagram layer: the gridroute::Diagram built from a
// drawing file, which is the one model of the drawing and the judge of its
// edits, beside what only the file knows (ids, labels, positions in units,
// the title). The drawing names its objects by id; the diagram holds them by
// handle, and this class maps the one to the other and composes the
// drawing the writers take when asked. It owns both.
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
#include "gridroute/drawing/stream_units.h"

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

// The answer to an edit: the diagram's Status and, when it is not Ok, why in
// the words of an edits file: "<field>: <problem>" as ParseEdit words a bad
// line, or "the diagram refused the edit (<status name>)".
struct [[nodiscard]] EditAnswer {
    gridroute::Status status = gridroute::Status::Ok;
    std::string message;
};

class RoutedDrawing {
  public:
    // The diagram of a drawing that keeps the file's rules (as the reader
    // gives it); nothing is routed before the first Update.
    explicit RoutedDrawing(Drawing drawing);

    // The drawing as the edits so far left it, composed from the diagram
    // when asked: port ends' cells follow their blocks; a port the layer
    // chooses has the cell of the port the last update chose for the
    // stream's present ends (before one: the block's centre, or the middle
    // of the side given, as the reader put it).
    Drawing drawing() const { return Compose(true); }

    // Reads one line of an edits file against drawing() by ParseEdit's rules
    // and answers as it does; quicker than ParseEdit(line, drawing(), ...),
    // as the drawing it reads against leaves out what no edit line is read
    // against (the streams' ends and tags) and is kept from one line to the
    // next, only the blocks an edit changed read again from the diagram.
    bool ReadEdit(const std::string& line, DrawingEdit& edit, std::string& error);

    // Makes an edit that ReadEdit (or ParseEdit against drawing()) checked.
    // The diagram judges what it models: it refuses a block moved out of the
    // grid or resized so that a port with an offset falls off its side, and
    // the answer then words why. Removing a block removes the streams on its
    // ports from the drawing too. Any answer but Ok leaves the drawing and
    // the diagram as they were.
    EditAnswer Apply(const DrawingEdit& edit);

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
    // why it is not routed, held by the diagram [no stream of drawing() has
    // the id: null]. The pointer stays valid until the next edit or update.
    const gridroute::StreamResult* Result(const std::string& id) const;

    // Stream `id` as drawing() gives it, composed alone [no stream of
    // drawing() has the id: none].
    std::optional<StreamRequest> Stream(const std::string& id) const;

    // The result of stream `id` in the drawing's units, as StreamUnits gives
    // it for drawing(), composed alone [no stream of drawing() has the id: none].
    std::optional<StreamInUnits> ResultInUnits(const std::string& id) const;

    // The warnings about the drawing as it stands: overlapping blocks first,
    // then the ends of the streams in routing order.
    std::vector<DrawingWarning> Warnings() const;

  private:
    // What the file says of a block beyond its rectangle, shape and nesting,
    // which the diagram holds.
    struct BlockFacts {
        std::string id;
        std::string label;
        std::optional<UnitRect> inUnits;
    };
    // What the file says of a stream beyond its tag: its ends as given (the
    // blocks by id, points in units), and whether an update has routed
    // these ends since they were set (then a chosen port's cell is read
    // from the stream's result).
    struct StreamFacts {
        StreamEnd from;
        StreamEnd to;
        bool routed = false;
    };

    // The drawing as it stands; without `streamEnds`, its streams to route
    // only have their ids.
    Drawing Compose(bool streamEnds) const;
    // A block and a stream as drawing() gives them.
    Block BlockAsDrawn(gridroute::BlockId handle) const;
    StreamRequest StreamAsDrawn(gridroute::StreamId handle) const;
    gridroute::End EndOf(const StreamEnd& end) const;
    // Adds the stream to the diagram and, when Ok, names its handle by the stream's id.
    gridroute::Status AddStream(const StreamRequest& stream);
    // Why the diagram refused to give block `edit.id` the edit's rectangle.
    std::string PlaceRefusal(const DrawingEdit& edit) const;
    // Makes the edit: Apply without the drawing lines are read against.
    EditAnswer Make(const DrawingEdit& edit);
    // Drops the facts of the streams the diagram no longer holds.
    void ForgetRemovedStreams();

    std::string title;
    std::optional<DrawingUnits> units;
    gridroute::Diagram diagram;
    std::map<std::string, gridroute::BlockId> blockHandles;
    std::map<std::uint32_t, BlockFacts> blocks;  // handle value -> facts
    std::map<std::string, gridroute::LineId> lineHandles;
    std::map<std::uint32_t, std::string> lineIds;  // handle value -> id
    std::map<std::string, gridroute::StreamId> streamHandles;
    std::map<std::uint32_t, StreamFacts> streams;    // handle value -> facts
    std::map<std::uint32_t, std::string> streamIds;  // handle value -> id, removed ones too
    // The drawing ReadEdit reads lines against, composed from the diagram
    // without the streams' ends (none: to be composed), and its blocks that
    // edits changed since, to be read again.
    std::optional<Drawing> reading;
    std::vector<gridroute::BlockId> staleBlocks;
    // The blocks given a new shape since the last update.
    std::set<std::string> reshaped;
    double routingSeconds = 0;
};

}  // namespace gridroute::drawing

#endif
