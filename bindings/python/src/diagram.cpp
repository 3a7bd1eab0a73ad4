// gridroute.Diagram: the diagram layer's Diagram for Python, edited by handle
// and updated with the GIL released.
#include <gridroute/diagram/diagram.h>
#include <gridroute/diagram/measures.h>
#include <pybind11/functional.h>
#include <pybind11/stl.h>

#include <chrono>
#include <functional>

#include "bindings.h"

namespace gridroute::python {

namespace {

// A diagram and whether it is updating (then only its owner thread's update
// may touch it).
struct DiagramObject {
    // The grid's size is fixed here, at construction; nothing in this binding changes it later.
    DiagramObject(int width, int height) : diagram(width, height) {}
    // Python code reaches it through Idle(). Update() is the exception: it uses the member
    // directly, because it has set `busy` itself and Idle() would then raise.
    Diagram diagram;
    // Set for the length of Update() by its BusyGuard. A plain bool is enough, with no atomic or
    // mutex, because the guard and Idle() both touch it while they hold the GIL.
    bool busy = false;

    // The diagram for a call that holds the GIL throughout [in an update: RuntimeError].
    Diagram& Idle() {
        // The answer holds only while the caller keeps the GIL. Once it is let go, another
        // thread's Update() may set `busy`, so the bindings below ask again on each call and do
        // not store the returned reference.
        CheckIdle(busy);
        return diagram;
    }
};

// What Diagram.update() reports: the layer's report and the update's time.
struct UpdateOutcome {
    // Handles only, moved out of the layer's report. A caller reads the new points or status of a
    // changed stream with result().
    std::vector<StreamId> changed;
    std::vector<StreamId> removed;
    int searches = 0;
    double seconds = 0;  // [seconds] of the layer's update, without the call's own cost
};

// A tag given as None, a str (its text) or a Tag.
std::optional<Tag> TagFrom(const py::object& tag) {
    // None means no tag at all, while an empty str still makes a Tag, one with empty text.
    if (tag.is_none()) return std::nullopt;
    // Tested before the cast below, so that plain text needs no Tag object; the Tag's second
    // member is left unset.
    if (py::isinstance<py::str>(tag)) return Tag{tag.cast<std::string>(), std::nullopt};
    // What is neither None nor a str has to be a Tag; for other types pybind11's cast throws, and
    // the call ends in a Python exception before the diagram is edited.
    return tag.cast<Tag>();
}

// Marks the diagram busy, runs the layer's update without the GIL, then takes the GIL back to
// raise a callback's exception or build the report. The order of the locals matters: they are
// destroyed in reverse, so on every way out the GIL is held again before the callback's reference
// is dropped and `busy` is cleared.
UpdateOutcome Update(DiagramObject& self, const py::object& callback) {
    // Comes first, so a second update() on the same diagram, from another thread or from the
    // progress callback, raises before it has touched anything.
    BusyGuard guard(self.busy);
    // Copies the reference to the callback, which changes a Python reference count and so has to
    // happen before the GIL is released.
    Progress progress(callback);
    // Captures `progress` by reference: an exception from the callback is kept inside that object,
    // and Rethrow() below has to look at the same one, not at a copy.
    const std::function<void(int, int)> report = [&progress](int done, int total) {
        progress(done, total);
    };
    // Declared outside the block below, as is `took`, so that both outlive the stretch without the
    // GIL and can be read after it.
    UpdateReport layer;
    std::chrono::steady_clock::duration took{};
    {
        // From here to the closing brace no Python object may be touched, except through Progress,
        // which takes the GIL again for each call. Other Python threads run meanwhile, and
        // separate diagrams can update side by side.
        py::gil_scoped_release release;
        // The clock starts after the GIL is released and stops before it is taken back, so waiting
        // to get it back at the end is not counted. Time spent in the progress callback is
        // counted.
        const auto start = std::chrono::steady_clock::now();
        // Without a callback the plain overload runs, so the GIL is not taken again for each
        // stream.
        layer = progress.Empty() ? self.diagram.Update() : self.diagram.Update(report);
        took = std::chrono::steady_clock::now() - start;
    }
    // Needs the GIL, so it stands after the block. When it raises, the update has already been
    // made but its report is lost to the caller; results can still be read with result().
    progress.Rethrow();
    // The lists are moved, not copied, since `layer` is not used again. The clock's ticks become
    // fractional seconds: 250 milliseconds gives 0.25.
    return {std::move(layer.changed), std::move(layer.removed), layer.searches,
            std::chrono::duration<double>(took).count()};
}

}  // namespace

// Registers both classes. An edit follows one path: Idle() refuses a busy diagram, the layer
// returns a Status, and Check() or Checked() turns a refusal into an exception. For example,
// move_block with a stale handle gets an unknown-block status back and raises KeyError. A new
// binding has to go through Idle() too, or it could touch a diagram in the middle of an update.
void BindDiagram(py::module_& m) {
    // Python knows UpdateOutcome as UpdateReport. It is registered before Diagram so that the
    // signature pybind11 writes for update() can name its return type. The two list fields are
    // converted on each access, so changing a list in Python leaves the report as it was.
    py::class_<UpdateOutcome>(m, "UpdateReport", "What one Diagram.update() did.")
        .def_readonly("changed", &UpdateOutcome::changed,
                      "The streams whose status, points or tag anchor changed, in routing order.")
        .def_readonly("removed", &UpdateOutcome::removed,
                      "The streams removed since the previous update (alone or with their block).")
        .def_readonly("searches", &UpdateOutcome::searches, "The route searches the update ran.")
        .def_readonly("seconds", &UpdateOutcome::seconds, "The update's time [seconds].")
        .def("__repr__", [](const UpdateOutcome& u) {
            // Shows counts, not handles, and leaves the time out: 3 changed, 0 removed and 5
            // searches print as UpdateReport(changed=3, removed=0, searches=5).
            return "UpdateReport(changed=" + std::to_string(u.changed.size()) +
                   ", removed=" + std::to_string(u.removed.size()) +
                   ", searches=" + std::to_string(u.searches) + ")";
        });

    using D = DiagramObject;
    // Wraps DiagramObject rather than the layer's Diagram, so the busy flag lives and dies with
    // the diagram it guards.
    py::class_<D>(m, "Diagram",
                  "The blocks, fixed lines and streams of one drawing on a grid of cells, edited "
                  "by handle; update() routes what the edits changed.\n\n"
                  "Routing follows one rule: blocks and fixed lines are obstacles, the streams "
                  "are routed in order, each route an obstacle to the streams after it. An edit "
                  "with a stale handle raises KeyError, a refused edit ValueError; a refused edit "
                  "changes nothing. One thread at a time may use a diagram; separate diagrams may "
                  "update in separate threads at once.")
        .def(py::init<int, int>(), py::arg("width"), py::arg("height"),
             "An empty diagram of width x height cells (a negative size counts as 0).")
        .def_property_readonly(
            "width", [](D& d) { return d.Idle().Width(); }, "The grid's width [cells].")
        .def_property_readonly(
            "height", [](D& d) { return d.Idle().Height(); }, "The grid's height [cells].")
        // Blocks
        .def(
            "add_block",
            [](D& d, int x, int y, int width, int height, const std::string& shape,
               std::optional<BlockId> parent) {
                // Resolved before the diagram is touched: a misspelt shape raises ValueError with
                // no block added.
                const Shape drawn = ShapeFromName(shape);
                const Rect rect{x, y, width, height};
                if (!parent) return Checked(d.Idle().AddBlock(rect, drawn));
                // This overload takes the parent where the other takes the shape, so a nested
                // block gets its shape in a second step, through its new handle.
                const BlockId added = Checked(d.Idle().AddBlock(rect, *parent));
                Check(d.Idle().SetShape(added, drawn));
                return added;
            },
            py::arg("x"), py::arg("y"), py::arg("width"), py::arg("height"),
            py::arg("shape") = "rectangle", py::arg("parent") = std::nullopt,
            "Adds a block with top-left cell (x, y) [cells], nested in `parent` when given, and "
            "returns its BlockId [ValueError when it is empty, reaches outside the grid or "
            "outside its parent; KeyError for an unknown parent]. The shape, \"rectangle\", "
            "\"ellipse\" or \"diamond\", is what is drawn in the box; the box is the obstacle.")
        .def(
            "set_parent",
            [](D& d, BlockId b, std::optional<BlockId> parent) {
                // None from Python arrives as an empty optional, which takes the block out of its
                // parent. Unlike in add_block, the argument has no default and has to be given.
                Check(d.Idle().SetParent(b, parent));
            },
            py::arg("block"), py::arg("parent"),
            "Nests the block in `parent`, or in none [ValueError when the parent does not hold "
            "it, or is the block or nested in it].")
        .def(
            "parent", [](D& d, BlockId b) { return d.Idle().GetParent(b); }, py::arg("block"),
            "The block the block is nested in [none, or an unknown handle: None].")
        .def(
            "move_block", [](D& d, BlockId b, int x, int y) { Check(d.Idle().MoveBlock(b, x, y)); },
            py::arg("block"), py::arg("x"), py::arg("y"),
            "Moves the block's top-left cell to (x, y); its ports go with it.")
        .def(
            "resize_block",
            [](D& d, BlockId b, int width, int height) {
                Check(d.Idle().ResizeBlock(b, width, height));
            },
            py::arg("block"), py::arg("width"), py::arg("height"),
            "Gives the block a new size, its top-left cell staying [ValueError when it would "
            "leave the grid or a port's offset would fall off its side].")
        .def(
            "set_shape",
            [](D& d, BlockId b, const std::string& shape) {
                // Read first, so an unknown shape name raises ValueError even when the handle is
                // stale too.
                const Shape drawn = ShapeFromName(shape);
                Check(d.Idle().SetShape(b, drawn));
            },
            py::arg("block"), py::arg("shape"),
            "Gives the block a new shape, \"rectangle\", \"ellipse\" or \"diamond\"; it keeps its "
            "box.")
        .def(
            "shape",
            [](D& d, BlockId b) {
                if (auto shape = d.Idle().GetShape(b)) return ShapeName(*shape);
                // Reached only when the lookup gave nothing. The status is not Ok, so this raises
                // KeyError; the other lookups by handle below use the same pattern, while parent()
                // answers None instead.
                Check(Status::UnknownBlock);
                // Not reached, as the line above raises. The compiler cannot tell that, and the
                // lambda needs a value of the same type on each path.
                return ShapeName(Shape::Rectangle);
            },
            py::arg("block"), "The block's shape.")
        .def(
            "remove_block", [](D& d, BlockId b) { Check(d.Idle().RemoveBlock(b)); },
            py::arg("block"), "Removes the block and every stream with an end on it.")
        .def(
            "block",
            [](D& d, BlockId b) {
                // Returned by value: Python gets its own Rect, which does not follow the block
                // when it is moved or resized later.
                if (auto rect = d.Idle().GetBlock(b)) return *rect;
                Check(Status::UnknownBlock);
                return Rect{};
            },
            py::arg("block"), "The block's Rect.")
        .def(
            "blocks", [](D& d) { return d.Idle().Blocks(); },
            "Every block, in the order of adding.")
        // Fixed lines
        .def(
            "add_fixed_line",
            [](D& d, const py::iterable& points) {
                return Checked(d.Idle().AddFixedLine(PointsFrom(points)));
            },
            py::arg("points"),
            "Adds a line already drawn, an obstacle to every stream: (x, y) points inside the "
            "grid, at least two, each segment horizontal or vertical [else ValueError].")
        .def(
            "remove_fixed_line", [](D& d, LineId l) { Check(d.Idle().RemoveFixedLine(l)); },
            py::arg("line"), "Removes the fixed line.")
        .def(
            "fixed_line",
            [](D& d, LineId l) {
                if (auto points = d.Idle().GetFixedLine(l)) return PointList(*points);
                Check(Status::UnknownLine);
                return py::list();
            },
            py::arg("line"), "The fixed line's points as (x, y) tuples.")
        .def(
            "fixed_lines", [](D& d) { return d.Idle().FixedLines(); },
            "Every fixed line, in the order of adding.")
        // Streams
        .def(
            "add_stream",
            [](D& d, const End& from, const End& to, const py::object& tag) {
                // The handle comes back only when the status is Ok; a refusal raises inside
                // Checked(), so Python never receives the id of a refused stream.
                return Checked(d.Idle().AddStream(from, to, TagFrom(tag)));
            },
            py::arg("from_end"), py::arg("to_end"), py::arg("tag") = py::none(),
            "Adds a stream last in the order, routed from `from_end` to `to_end`; `tag` is None, "
            "a str or a Tag. Ends outside the grid are accepted (the result says why they are "
            "not routed).")
        .def(
            "remove_stream", [](D& d, StreamId s) { Check(d.Idle().RemoveStream(s)); },
            py::arg("stream"), "Removes the stream.")
        .def(
            "set_ends",
            [](D& d, StreamId s, const End& from, const End& to) {
                Check(d.Idle().SetEnds(s, from, to));
            },
            py::arg("stream"), py::arg("from_end"), py::arg("to_end"),
            "New ends; the stream keeps its place in the order and its tag.")
        .def(
            "set_tag",
            [](D& d, StreamId s, const py::object& tag) {
                // The tag is replaced as a whole, and None removes it, since TagFrom() then gives
                // an empty optional.
                Check(d.Idle().SetTag(s, TagFrom(tag)));
            },
            py::arg("stream"), py::arg("tag"), "A new tag: None, a str or a Tag.")
        .def(
            "move_in_order",
            [](D& d, StreamId s, int position) { Check(d.Idle().MoveInOrder(s, position)); },
            py::arg("stream"), py::arg("position"),
            "Moves the stream to place `position` of the order, 0 the first.")
        .def(
            "stream",
            [](D& d, StreamId s) {
                if (auto spec = d.Idle().GetStream(s)) return *spec;
                Check(Status::UnknownStream);
                return StreamSpec{};
            },
            py::arg("stream"), "What the stream asks for (a StreamSpec).")
        .def(
            "order", [](D& d) { return d.Idle().Order(); }, "Every stream, in routing order.")
        // Routing
        .def("update", &Update, py::arg("progress") = py::none(),
             "Routes what the edits since the last update changed and returns an UpdateReport. "
             "The GIL is released meanwhile; progress(done, total), when given, is called with "
             "it after each stream the update walks, and an exception it raises is raised once "
             "the update is over.")
        .def_property_readonly(
            "needs_update", [](D& d) { return d.Idle().NeedsUpdate(); },
            "True when an edit was made since the last update.")
        .def(
            "result",
            [](D& d, StreamId s) {
                // An explicit copy, so a result kept in Python stays as it was when a later update
                // routes the stream anew.
                if (auto result = d.Idle().GetResult(s)) return StreamResult(*result);
                Check(Status::UnknownStream);
                return StreamResult{};
            },
            py::arg("stream"), "The stream's StreamResult as of the last update.")
        .def(
            "warnings", [](D& d) { return d.Idle().Warnings(); },
            "The warnings about the drawing as it stands: overlapping blocks first, then the "
            "ends of the streams in routing order.")
        .def(
            "occupied", [](D& d, int x, int y) { return d.Idle().Occupied(x, y); }, py::arg("x"),
            py::arg("y"),
            "True when the cell holds a block, a fixed line or a route as of the last update "
            "(outside the grid: True).")
        .def_property(
            "options", [](D& d) { return d.Idle().Options(); },
            [](D& d, const RoutingOptions& options) { d.Idle().SetOptions(options); },
            "The RoutingOptions; the next update applies a change to every stream.")
        .def(
            "moves", [](D& d) { return d.Idle().Moves(); },
            "The streams route_every_stream routed ahead of their place, as of the last update.")
        .def(
            "measures", [](D& d) { return MeasureDiagram(d.Idle()); },
            "The Measures of the diagram as of its last update.");
}

}  // namespace gridroute::python
