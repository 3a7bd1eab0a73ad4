// The module's value types: handles, rectangles, ends, tags, options,
// results, warnings and measures, each a copy of the layer's own value.
#include <pybind11/numpy.h>
#include <pybind11/operators.h>
#include <pybind11/stl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include <gridroute/diagram/measures.h>
#include <gridroute/diagram/options.h>

#include "bindings.h"

namespace gridroute::python {

namespace {

// One row of the table that ties a side to its Python name.
struct SideEntry {
    Side side;
    const char* name;
};
// Read in both directions, by SideName and by SideFromName, so a name that Python gets from a
// property can be passed back in. A new side needs a row here and a larger array size; without a
// row it would be shown as "left" and could not be named.
constexpr std::array<SideEntry, 4> kSides = {
    {{Side::Left, "left"}, {Side::Right, "right"}, {Side::Top, "top"}, {Side::Bottom, "bottom"}}};

// The same kind of row for a block's shape.
struct ShapeEntry {
    Shape shape;
    const char* name;
};
// Serves ShapeName and ShapeFromName as kSides serves the sides, with the same need to add a row
// for a new shape.
constexpr std::array<ShapeEntry, 3> kShapes = {
    {{Shape::Rectangle, "rectangle"}, {Shape::Ellipse, "ellipse"}, {Shape::Diamond, "diamond"}}};

// Leaves out a default case so that a compiler can warn about a kind that is not handled. A value
// outside the enumeration reads as "point", which agrees with how EndText prints it.
const char* EndKindName(EndKind kind) {
    switch (kind) {
        case EndKind::Port:
            return "port";
        case EndKind::Point:
            return "point";
        case EndKind::Column:
            return "column";
        case EndKind::Floating:
            return "floating";
        case EndKind::FloatingOnSide:
            return "floating_on_side";
    }
    return "point";
}

// Writes a handle as the call that makes it: value 3 under the name BlockId gives BlockId(3).
template <typename Id>
std::string HandleText(const char* name, Id id) {
    return std::string(name) + "(" + std::to_string(id.value) + ")";
}

// A handle kind: built from its value (0 names nothing), compared and hashed
// by value, never equal to a handle of another kind.
template <typename Id>
void BindHandle(py::module_& m, const char* name, const char* doc) {
    // Each instantiation makes a Python class of its own, and the comparisons accept only that
    // class, which is why a BlockId and a StreamId of the same value differ. The hash uses the
    // value alone, as equality does, so equal handles find the same entry in a dict. The repr
    // keeps only the pointer in name, so callers must pass text that lives as long as the module,
    // such as a literal.
    py::class_<Id>(m, name, doc)
        .def(py::init([](std::uint32_t value) { return Id{value}; }), py::arg("value"),
             "The handle with this value (handles come from the diagram; a made-up one names "
             "nothing or an object of the diagram).")
        .def_readonly("value", &Id::value, "The handle's number, from 1 up.")
        .def(py::self == py::self)
        .def(py::self != py::self)
        .def(py::self < py::self)
        .def("__hash__", [](Id id) { return std::hash<std::uint32_t>()(id.value); })
        .def("__repr__", [name](Id id) { return HandleText(name, id); });
}

// Turns the value 0, which names nothing, into None, so Python code can test a warning's handles
// without knowing about 0.
template <typename Id>
py::object OptionalHandle(Id id) {
    // The None is wrapped as py::object because both branches of the conditional need a common
    // type.
    return id.value == 0 ? py::object(py::none()) : py::cast(id);
}

// The caller decides through has whether the side means anything, since the C++ field holds some
// value for every kind of end.
py::object OptionalSide(bool has, Side side) {
    return has ? py::object(py::str(SideName(side))) : py::object(py::none());
}

// Prints the constructor's keyword form, so the text can be pasted back as a call: Rect(x=10, y=5,
// width=4, height=3).
std::string RectText(const Rect& r) {
    return "Rect(x=" + std::to_string(r.x) + ", y=" + std::to_string(r.y) +
           ", width=" + std::to_string(r.width) + ", height=" + std::to_string(r.height) + ")";
}

// Prints an end as the static method call that makes it. Block 3, side left and offset 2 give
// End.port(BlockId(3), 'left', offset=2).
std::string EndText(const End& end) {
    const std::string block = HandleText("BlockId", end.block);
    switch (end.kind) {
        case EndKind::Port:
            // The offset is left out when there is none, because a port in the middle of its side
            // differs from one with that same offset written out: the first stays in the middle
            // when the block is resized.
            return "End.port(" + block + ", '" + SideName(end.side) + "'" +
                   (end.offset ? ", offset=" + std::to_string(*end.offset) : "") + ")";
        case EndKind::Column:
            return "End.column(" + std::to_string(end.x) + ")";
        case EndKind::Floating:
            return "End.floating(" + block + ")";
        case EndKind::FloatingOnSide:
            return "End.floating_on_side(" + block + ", '" + SideName(end.side) + "')";
        // Leaves the switch for the return below it, which also takes a value that is no kind at
        // all, so the function returns text in every case.
        case EndKind::Point:
            break;
    }
    return "End.point(" + std::to_string(end.x) + ", " + std::to_string(end.y) + ")";
}

// The route's corner points as an (n, 2) int32 array over the result's own
// memory, which the array keeps alive.
py::array_t<std::int32_t> PointsArray(py::object self) {
    // The strides below step through the points as bare 32-bit cells. Padding or a wider
    // coordinate in Point would make the array read wrong numbers, so the build stops instead.
    static_assert(sizeof(Point) == 2 * sizeof(std::int32_t), "a point is two 32-bit cells");
    // Must stay a reference: the array points into this vector, and a local copy would be gone on
    // return.
    const auto& points = self.cast<const StreamResult&>().points;
    // An empty vector has no front to point at, so a route without points gets an array of its own
    // with shape (0, 2). Callers can still index its columns.
    if (points.empty()) return py::array_t<std::int32_t>(std::vector<py::ssize_t>{0, 2});
    // A row is one point, 8 bytes on, and a column one coordinate, 4 bytes on: the y of point 2
    // lies 2 * 8 + 4 = 20 bytes after the first x. Passing self as the base makes numpy refer to
    // the memory instead of copying it, and holds the StreamResult as long as the array lives.
    py::array_t<std::int32_t> array(
        {static_cast<py::ssize_t>(points.size()), py::ssize_t{2}},
        {static_cast<py::ssize_t>(sizeof(Point)), static_cast<py::ssize_t>(sizeof(std::int32_t))},
        &points.front().x, self);
    // Clears numpy's writeable flag, since a write through the array would change the points of a
    // result that Python otherwise sees as read-only.
    py::detail::array_proxy(array.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
    return array;
}

// Binds no constructor, so Python can make an end only through the static methods, each of which
// fixes the kind. The properties look at the kind before they read a field, and give None for a
// field that the kind does not use.
void BindEnd(py::module_& m) {
    py::class_<End>(m, "End",
                    "One end of a stream: a port of a block, a cell, a column (free in y), or a "
                    "block or one of its sides on which the layer chooses the port. Made by the "
                    "static methods; compared by the place they name.")
        .def_static(
            "port",
            [](BlockId block, const std::string& side, std::optional<int> offset) {
                // A wrong side name raises ValueError here, before there is an end. The offset is
                // passed on as given, since the block's size is not at hand; Check has the message
                // for one off its side.
                return End::AtPort(block, SideFromName(side), offset);
            },
            py::arg("block"), py::arg("side"), py::arg("offset") = py::none(),
            "The port `offset` cells along the block's side (from its top row for left "
            "and right, its left column for top and bottom); without an offset the "
            "middle of the side, which stays the middle when the block is resized.")
        .def_static("point", &End::AtPoint, py::arg("x"), py::arg("y"), "The cell (x, y) [cells].")
        .def_static("column", &End::OnColumn, py::arg("x"),
                    "Column x, free in y: the route ends where it meets the column.")
        .def_static("floating", &End::Floating, py::arg("block"),
                    "The block; the layer chooses the side and the offset of the port.")
        .def_static(
            "floating_on_side",
            [](BlockId block, const std::string& side) {
                // Takes the side by name like port, with the same ValueError for an unknown one,
                // but has no offset to take.
                return End::FloatingOnSide(block, SideFromName(side));
            },
            py::arg("block"), py::arg("side"),
            "A side of the block; the layer chooses the offset of the port.")
        .def_property_readonly(
            "kind", [](const End& e) { return EndKindName(e.kind); },
            "'port', 'point', 'column', 'floating' or 'floating_on_side'.")
        .def_property_readonly(
            "block",
            [](const End& e) {
                // Points and columns belong to no block, so they give None and not a handle made
                // from an unused field.
                return e.kind == EndKind::Point || e.kind == EndKind::Column ? py::none()
                                                                             : py::cast(e.block);
            },
            "The block of a port or floating end, else None.")
        .def_property_readonly(
            "side",
            [](const End& e) {
                // A plain floating end has a block but no side yet, so it gives None here; the
                // side that was chosen for it shows in the result's from_port or to_port.
                return OptionalSide(e.kind == EndKind::Port || e.kind == EndKind::FloatingOnSide,
                                    e.side);
            },
            "The side of a port or of a floating end on a side, else None.")
        .def_property_readonly(
            "offset",
            [](const End& e) { return e.kind == EndKind::Port ? e.offset : std::nullopt; },
            "The offset of a port [cells], None for the middle or another kind.")
        .def_property_readonly(
            "x",
            [](const End& e) {
                // A column end has an x but no y, so this tests two kinds where the y property
                // tests only for a point. End.column(12) gives x 12 and y None.
                return e.kind == EndKind::Point || e.kind == EndKind::Column ? py::cast(e.x)
                                                                             : py::none();
            },
            "The column of a point or column end [cells], else None.")
        .def_property_readonly(
            "y", [](const End& e) { return e.kind == EndKind::Point ? py::cast(e.y) : py::none(); },
            "The row of a point end [cells], else None.")
        .def(py::self == py::self)
        .def(py::self != py::self)
        .def("__repr__", &EndText);
}

// PortAt is bound before StreamResult, which has two properties of that type. pybind11 writes the
// signatures into the docstrings at binding time and shows a raw C++ name for a class it does not
// know yet.
void BindResults(py::module_& m) {
    py::class_<PortAt>(m, "PortAt", "The port at which a route meets its block.")
        .def_property_readonly(
            "side", [](const PortAt& p) { return SideName(p.side); }, "The side's name.")
        .def_readonly("offset", &PortAt::offset, "Cells along the side, as End.port counts them.")
        .def_property_readonly(
            "cell", [](const PortAt& p) { return py::make_tuple(p.cell.x, p.cell.y); },
            "The port's cell (x, y) [cells].")
        .def(py::self == py::self)
        .def("__repr__", [](const PortAt& p) {
            // Reads like PortAt(side='left', offset=2, cell=(10, 7)). Unlike an End's text it is
            // no call that could be run, as the class has no constructor in Python.
            return std::string("PortAt(side='") + SideName(p.side) +
                   "', offset=" + std::to_string(p.offset) + ", cell=(" + std::to_string(p.cell.x) +
                   ", " + std::to_string(p.cell.y) + "))";
        });

    // Has no constructor and no setter, so Python gets results only from the routing and cannot
    // alter them. The points property builds a new list at each access; code that reads many
    // points does better to keep the list or to use points_array.
    py::class_<StreamResult>(m, "StreamResult",
                             "The result of routing one stream, as of the last update.")
        .def_property_readonly(
            "status", [](const StreamResult& r) { return ToString(r.status); },
            "'routed', 'pending', or why the stream has no route: 'end_outside_grid', "
            "'both_ends_free', 'no_way_out', 'no_route', 'gave_up'.")
        .def_property_readonly(
            "reason", [](const StreamResult& r) { return RouteStatusReason(r.status); },
            "The status in one line.")
        .def_property_readonly(
            "routed", [](const StreamResult& r) { return r.status == RouteStatus::Routed; },
            "True when `points` hold the route.")
        .def_property_readonly(
            "points", [](const StreamResult& r) { return PointList(r.points); },
            "The route's corner points as (x, y) tuples, from the first end to the second "
            "[cells].")
        .def("points_array", &PointsArray,
             "The corner points as a read-only (n, 2) numpy int32 array over the result's own "
             "memory (needs numpy).")
        .def_property_readonly(
            "tag_anchor", [](const StreamResult& r) { return OptionalPoint(r.tagAnchor); },
            "The anchor (x, y) of a routed stream's tag, else None.")
        .def_readonly("tag_box", &StreamResult::tagBox,
                      "The cells the tag covers (a Rect), or None.")
        .def_readonly("length", &StreamResult::length, "The route's length [cells].")
        .def_readonly("bends", &StreamResult::bends, "The corners where the route turns.")
        .def_readonly("from_port", &StreamResult::fromPort,
                      "The port of the first end on its block (named or chosen), or None.")
        .def_readonly("to_port", &StreamResult::toPort,
                      "The port of the second end on its block (named or chosen), or None.")
        .def("__repr__", [](const StreamResult& r) {
            // Gives the number of points and not the points themselves, so the text stays on one
            // short line for a long route.
            return std::string("StreamResult(status='") + ToString(r.status) +
                   "', points=" + std::to_string(r.points.size()) +
                   ", length=" + std::to_string(r.length) + ", bends=" + std::to_string(r.bends) +
                   ")";
        });

    // The four handle properties go through OptionalHandle, so those that a kind of warning leaves
    // at 0 read as None.
    py::class_<Warning>(m, "DiagramWarning",
                        "Something odd about the drawing that is routed anyway.")
        .def_property_readonly(
            "kind", [](const Warning& w) { return WarningKindName(w.kind); },
            "'blocks_overlap', 'end_inside_block' or 'shared_port'.")
        .def_readonly("message", &Warning::message, "The warning in one line.")
        .def_property_readonly(
            "block", [](const Warning& w) { return OptionalHandle(w.block); },
            "blocks_overlap: the first block; end_inside_block: the block; else None.")
        .def_property_readonly(
            "other_block", [](const Warning& w) { return OptionalHandle(w.otherBlock); },
            "blocks_overlap: the second block; else None.")
        .def_property_readonly(
            "stream", [](const Warning& w) { return OptionalHandle(w.stream); },
            "end_inside_block, shared_port: the stream (of the first end); else None.")
        .def_property_readonly(
            "other_stream", [](const Warning& w) { return OptionalHandle(w.otherStream); },
            "shared_port: the stream of the second end (maybe the same); else None.")
        .def("__repr__", [](const Warning& w) {
            return std::string("DiagramWarning('") + WarningKindName(w.kind) + "', '" + w.message +
                   "')";
        });

    // The in_order property gives the same status words as StreamResult.status, so the two can be
    // compared directly.
    py::class_<StreamMove>(m, "StreamMove",
                           "A stream that route_every_stream routed ahead of its place.")
        .def_readonly("stream", &StreamMove::stream, "The stream moved.")
        .def_property_readonly(
            "in_order", [](const StreamMove& s) { return ToString(s.inOrder); },
            "Why it failed at its place: 'no_way_out', 'no_route' or 'gave_up'.")
        .def_readonly("before", &StreamMove::before,
                      "The streams whose routes lay in its way, now routed after it.");

    // Each attribute reads one field under a Python-style name, no_way_out for noWayOut, and
    // nothing is computed here. A new measure needs its own line to be seen from Python.
    py::class_<DrawingMeasures>(m, "Measures",
                                "The measures of a routed drawing (docs/drawing-format.md defines "
                                "each).")
        .def_readonly("streams", &DrawingMeasures::streams, "Streams in all.")
        .def_readonly("routed", &DrawingMeasures::routed, "Streams routed.")
        .def_readonly("failed", &DrawingMeasures::failed, "Streams not routed, for any reason.")
        .def_readonly("refused", &DrawingMeasures::refused,
                      "Of those: end_outside_grid or both_ends_free.")
        .def_readonly("no_way_out", &DrawingMeasures::noWayOut, "Streams with no way out.")
        .def_readonly("no_route", &DrawingMeasures::noRoute, "Streams with no route.")
        .def_readonly("gave_up", &DrawingMeasures::gaveUp, "Streams whose search gave up.")
        .def_readonly("pending", &DrawingMeasures::pending, "Streams never routed.")
        .def_readonly("length", &DrawingMeasures::length, "Cells along the routes.")
        .def_readonly("bends", &DrawingMeasures::bends, "Corners of the routes.")
        .def_readonly("crossings", &DrawingMeasures::crossings,
                      "(cell, pair of lines) where one runs across the other.")
        .def_readonly("shared_cells", &DrawingMeasures::sharedCells,
                      "Cells where two lines run along each other.")
        .def_readonly("cells_near_blocks", &DrawingMeasures::cellsNearBlocks,
                      "Route cells near a block, away from the route's ends.")
        .def_readonly("detour", &DrawingMeasures::detour, "Cells over the straight way.")
        .def_readonly("long_detours", &DrawingMeasures::longDetours,
                      "Routes whose detour is 200 cells or more.")
        .def_readonly("tags", &DrawingMeasures::tags, "Tags placed.")
        .def_readonly("tags_crossed", &DrawingMeasures::tagsCrossed,
                      "Tags whose box holds a cell of a line.")
        .def_readonly("tags_on_block", &DrawingMeasures::tagsOnBlock,
                      "Tags whose box holds a cell of a block.")
        .def_readonly("tags_on_tag", &DrawingMeasures::tagsOnTag,
                      "Tags whose box shares a cell with another tag's box.");
}

}  // namespace

// Gives "left" for a value that is none of the four sides. The result is therefore never null,
// which matters because callers append it to a std::string and build a py::str from it.
const char* SideName(Side side) {
    for (const SideEntry& entry : kSides) {
        if (entry.side == side) return entry.name;
    }
    return "left";
}

// Compares the whole name exactly, so "left" is found while "Left" or " left" raises ValueError.
Side SideFromName(const std::string& name) {
    for (const SideEntry& entry : kSides) {
        if (name == entry.name) return entry.side;
    }
    // Lists the accepted names by hand, so the text must be changed along with kSides.
    throw py::value_error("no side \"" + name + "\": left, right, top or bottom");
}

// Falls back to "rectangle" for a value outside the table, so here too callers get a valid string
// and not a null pointer.
const char* ShapeName(Shape shape) {
    for (const ShapeEntry& entry : kShapes) {
        if (entry.shape == shape) return entry.name;
    }
    return "rectangle";
}

// Matches exactly, case included, and raises ValueError otherwise; its message repeats the names
// in kShapes and has to follow them.
Shape ShapeFromName(const std::string& name) {
    for (const ShapeEntry& entry : kShapes) {
        if (name == entry.name) return entry.shape;
    }
    throw py::value_error("no shape \"" + name + "\": rectangle, ellipse or diamond");
}

// Gives the sentence for a status, where ToString gives the short word. The strings are literals,
// so the pointer stays valid for the whole run and needs no freeing.
const char* RouteStatusReason(RouteStatus status) {
    switch (status) {
        case RouteStatus::Pending:
            return "added since the last update, not routed yet";
        case RouteStatus::Routed:
            return "routed";
        case RouteStatus::EndOutsideGrid:
            return "refused: a point or a column end lies outside the grid";
        case RouteStatus::BothEndsFree:
            return "refused: both ends are columns";
        case RouteStatus::NoWayOut:
            return "the start has no neighbour on the search lattice to step to";
        case RouteStatus::NoRoute:
            return "the search ran out of candidates without reaching the goal";
        case RouteStatus::GaveUp:
            return "the search reached the goal in none of its passes";
    }
    // Reached only by a value that is no listed status, which then reads like a pending stream.
    return "added since the last update, not routed yet";
}

// Shared by the warnings of diagrams and those of drawing files, so both use the same words for a
// kind.
const char* WarningKindName(WarningKind kind) {
    switch (kind) {
        case WarningKind::BlocksOverlap:
            return "blocks_overlap";
        case WarningKind::EndInsideBlock:
            return "end_inside_block";
        case WarningKind::SharedPort:
            return "shared_port";
        case WarningKind::ChildOutsideParent:
            return "child_outside_parent";
    }
    return "blocks_overlap";
}

// Turns the status of a refused edit into a Python exception and returns quietly for Ok. A handle
// that names nothing becomes KeyError, as for a missing key in a dict; a bad value becomes
// ValueError. A caller that drops a status without passing it here would hide the refusal from
// Python.
void Check(Status status) {
    switch (status) {
        case Status::Ok:
            return;
        // The three unknown-handle cases have separate messages, since a call may take handles of
        // more than one kind.
        case Status::UnknownBlock:
            throw py::key_error("the block handle names no block of the diagram");
        case Status::UnknownLine:
            throw py::key_error("the line handle names no fixed line of the diagram");
        case Status::UnknownStream:
            throw py::key_error("the stream handle names no stream of the diagram");
        case Status::BlockOutsideGrid:
            throw py::value_error("the rectangle is empty or reaches outside the grid");
        case Status::BadLine:
            throw py::value_error(
                "fewer than two points, a point outside the grid, or a slanted segment");
        case Status::BadEnd:
            throw py::value_error(
                "an end of no kind, a port of no side, or an offset off its side");
        case Status::OrderOutOfRange:
            throw py::value_error("a place in the order below 0 or beyond the last stream");
        case Status::BadTag:
            throw py::value_error("a tag size below 1 or above kMaxTagSize");
        case Status::BadShape:
            throw py::value_error("a shape that is none of Shape's values");
        case Status::ParentNotContaining:
            throw py::value_error("the parent's rectangle does not hold the whole of the child's");
        case Status::NestingCycle:
            throw py::value_error("the parent is the block itself or a block inside it");
    }
    // Stands after the switch and not in a default case, so a compiler can still point out a new
    // status without a message, while at run time such a status raises an error and does not pass
    // for success.
    throw py::value_error("the edit was refused");
}

// Makes a new list of plain int tuples, such as [(0, 4), (9, 4)], that shares nothing with the
// vector.
py::list PointList(const std::vector<Point>& points) {
    // The list is made at its full length, so its slots are filled by index; appending would add
    // the points after the empty slots.
    py::list out(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        out[i] = py::make_tuple(points[i].x, points[i].y);
    }
    return out;
}

// Accepts anything that can be iterated, a generator included, and goes through it once. Only the
// form of the items is looked at; an empty input gives an empty vector, and rules on the number of
// points are left to the layer, for whose refusal Check has a message.
std::vector<Point> PointsFrom(const py::iterable& points) {
    std::vector<Point> out;
    for (const py::handle item : points) {
        // Each item must be a sequence of exactly two integers; for anything else, such as a
        // triple, the cast throws and no points are returned.
        const auto xy = item.cast<std::pair<int, int>>();
        out.push_back({xy.first, xy.second});
    }
    return out;
}

// Gives the same kind of tuple as PointList does for one point, or None when there is no point.
py::object OptionalPoint(const std::optional<Point>& point) {
    return point ? py::object(py::make_tuple(point->x, point->y)) : py::object(py::none());
}

// Checks before it sets the flag. When an update is already running, the constructor throws, and
// C++ then does not run the destructor, so the refused second call cannot disturb the flag of the
// first.
BusyGuard::BusyGuard(bool& busy) : busy_(busy) {
    CheckIdle(busy);
    busy_ = true;
}

// Can fire in two ways while an update runs: the progress callback calls back into the same
// object, or another Python thread uses it while the GIL is released. The std::runtime_error
// reaches Python as RuntimeError.
void CheckIdle(bool busy) {
    if (busy) throw std::runtime_error("the object is in the middle of an update");
}

// Passes one report to the Python callback. A Python error is not thrown through the routing but
// stored; the routing goes on to its end, and Rethrow raises the error afterwards.
void Progress::operator()(int done, int total) {
    // Reports come from inside an update that has released the GIL, so it is taken for this call.
    // It comes before everything else because storing an exception also touches Python objects.
    py::gil_scoped_acquire gil;
    // After a first error the callback is not called again: if it fails at report 3 of 10, reports
    // 4 to 10 return here and the error of report 3 is the one raised.
    if (error_) return;
    try {
        callback_(done, total);
    } catch (py::error_already_set& error) {
        error_.emplace(std::move(error));
    }
}

// Must be called with the GIL held, once the update has returned. It does nothing if no callback
// failed.
void Progress::Rethrow() {
    if (!error_) return;
    // The error is moved out and the slot emptied before the throw, so it is raised only once and
    // Progress keeps no Python exception that it would have to release later.
    py::error_already_set error = std::move(*error_);
    error_.reset();
    throw error;
}

// Binds in order of use: handles and Rect before End, End and Tag before StreamSpec, and the
// results last. Signatures then show Python names, and the later Bind functions can use these
// types as arguments and defaults.
void BindValues(py::module_& m) {
    BindHandle<BlockId>(m, "BlockId", "The handle of a block of a diagram.");
    BindHandle<LineId>(m, "LineId", "The handle of a fixed line of a diagram.");
    BindHandle<StreamId>(m, "StreamId", "The handle of a stream of a diagram.");

    py::class_<Rect>(m, "Rect", "A block's rectangle: its top-left cell and its size [cells].")
        .def(py::init([](int x, int y, int width, int height) {
                 // Takes the four numbers unchecked, so a rectangle of width 0 can be made. One
                 // that is empty or reaches outside the grid is refused when used, with the
                 // message Check has for it. Bounds are inclusive: x=10 and width=4 cover columns
                 // 10 to 13.
                 return Rect{x, y, width, height};
             }),
             py::arg("x"), py::arg("y"), py::arg("width"), py::arg("height"),
             "The rectangle of columns x ... x + width - 1 and rows y ... y + height - 1.")
        .def_readonly("x", &Rect::x, "The left column [cells].")
        .def_readonly("y", &Rect::y, "The top row [cells].")
        .def_readonly("width", &Rect::width, "[cells]")
        .def_readonly("height", &Rect::height, "[cells]")
        .def(py::self == py::self)
        .def(py::self != py::self)
        .def("__repr__", &RectText);

    BindEnd(m);

    py::class_<Tag>(m, "Tag", "The tag (label) of a stream.")
        .def(py::init([](std::string text, std::optional<int> size) {
                 // The text is moved because the lambda already owns its copy. The size is not
                 // checked here; Check has a message for one out of range.
                 return Tag{std::move(text), size};
             }),
             py::arg("text"), py::arg("size") = py::none(),
             "A tag; `size` is the height of its characters [cells], None for the plain "
             "anchor.")
        .def_readonly("text", &Tag::text, "The tag's text (UTF-8).")
        .def_readonly("size", &Tag::size, "The height of its characters [cells], or None.")
        .def(py::self == py::self)
        .def("__repr__", [](const Tag& t) {
            // Python's own repr quotes and escapes the text, so a tag that holds a quote still
            // prints as valid Python: Tag("it's", size=12). The size is left out when it is None,
            // matching the constructor's default.
            return "Tag(" + py::repr(py::str(t.text)).cast<std::string>() +
                   (t.size ? ", size=" + std::to_string(*t.size) : "") + ")";
        });

    py::class_<RoutingOptions>(m, "RoutingOptions",
                               "Options of routing, all off by default (the plain rule).")
        .def(py::init([](bool improve, bool routeEveryStream, bool improveDrawing, bool removeJogs,
                         bool clearTags) {
                 // improve only picks the starting point and is not stored, so the object cannot
                 // tell afterwards whether it was used.
                 RoutingOptions o = improve ? RoutingOptions::All() : RoutingOptions();
                 // The named flags are joined with "or", so they can turn an option on but never
                 // off: improve=True with remove_jogs=False still removes jogs. To leave one out,
                 // set its attribute to False afterwards.
                 o.routeEveryStream = o.routeEveryStream || routeEveryStream;
                 o.improveDrawing = o.improveDrawing || improveDrawing;
                 o.removeJogs = o.removeJogs || removeJogs;
                 o.tagsOnClearGround = o.tagsOnClearGround || clearTags;
                 return o;
             }),
             py::kw_only(), py::arg("improve") = false, py::arg("route_every_stream") = false,
             py::arg("improve_drawing") = false, py::arg("remove_jogs") = false,
             py::arg("clear_tags") = false,
             "The options named; improve=True turns every option on (as the command's "
             "--improve).")
        .def_readwrite("route_every_stream", &RoutingOptions::routeEveryStream,
                       "A stream that fails at its place is routed ahead of the streams in its "
                       "way.")
        .def_readwrite("improve_drawing", &RoutingOptions::improveDrawing,
                       "Every stream is searched again with the others in place, kept when "
                       "cheaper.")
        .def_readwrite("remove_jogs", &RoutingOptions::removeJogs,
                       "Jogs forced by the search's lattice are taken out.")
        .def_readwrite("clear_tags", &RoutingOptions::tagsOnClearGround,
                       "Each tag goes to the first clear place along its route.")
        .def(py::self == py::self)
        .def(py::self != py::self)
        .def("__repr__", [](const RoutingOptions& o) {
            // Writes Python's True and False, so the text can be run as a call. It lists the four
            // stored options and not improve, which has no field.
            const auto flag = [](bool on) { return on ? "True" : "False"; };
            return std::string("RoutingOptions(route_every_stream=") + flag(o.routeEveryStream) +
                   ", improve_drawing=" + flag(o.improveDrawing) +
                   ", remove_jogs=" + flag(o.removeJogs) +
                   ", clear_tags=" + flag(o.tagsOnClearGround) + ")";
        });

    // Has no constructor, so Python only reads it. The attributes are from_end and to_end because
    // "from" is a keyword in Python and could not follow a dot.
    py::class_<StreamSpec>(m, "StreamSpec", "What a stream asks for: its ends and its tag.")
        .def_readonly("from_end", &StreamSpec::from, "The first end.")
        .def_readonly("to_end", &StreamSpec::to, "The second end.")
        .def_readonly("tag", &StreamSpec::tag, "The tag, or None.");

    // Comes last because the results have properties that return Rect and the handles, bound
    // above.
    BindResults(m);
}

}  // namespace gridroute::python
