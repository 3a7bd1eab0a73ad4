// gridroute.load_drawing and gridroute.RoutedDrawing: a drawing file routed by
// the drawing component, edited with the edit lines of the command's edits
// files. Dicts cross as JSON text through Python's json module.
#include <gridroute/drawing/drawing_writer.h>
#include <gridroute/drawing/edits.h>
#include <gridroute/drawing/json_writer.h>
#include <gridroute/drawing/reader.h>
#include <gridroute/drawing/routed_drawing.h>
#include <gridroute/drawing/svg_writer.h>
#include <pybind11/stl.h>

#include <memory>
#include <stdexcept>

#include "bindings.h"

namespace gridroute::python {

namespace {

namespace file = ::gridroute::drawing;

// A drawing's or an edit's problem, raised in Python as gridroute.DrawingError.
struct DrawingFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Pairs a routed drawing with the state that the Python class needs around it: a copy of its
// options and the flag that shuts out other calls during an update. The constructor takes the
// drawing by value and moves it in, so Load can hand its own over without a copy.
struct DrawingObject {
    explicit DrawingObject(file::Drawing drawing) : routed(std::move(drawing)) {}
    file::RoutedDrawing routed;
    // The options last handed to routed.SetOptions, kept for the Python getter. Load and the
    // property's setter write both places, and any new code that changes one must change the
    // other.
    RoutingOptions options;
    // Handed by reference to the BusyGuard in Update, which sets it before the GIL is released, so
    // a Python thread that runs meanwhile finds it already true.
    bool busy = false;

    // Entry to the routed drawing for calls that must not meet a running update. It throws while
    // busy is set, which Python sees as a RuntimeError and not as a DrawingError.
    file::RoutedDrawing& Idle() {
        CheckIdle(busy);
        return routed;
    }
};

// Goes through json.dumps, so a dict and its JSON text take the same parser afterwards. A value
// that json cannot write raises Python's own TypeError here, before any drawing code runs.
std::string JsonText(const py::handle& value) {
    return py::module_::import("json").attr("dumps")(value).cast<std::string>();
}

// Builds new Python objects from the text at each call, so a caller may change the dict it gets
// without touching the drawing.
py::object JsonValue(const std::string& text) {
    return py::module_::import("json").attr("loads")(text);
}

// The drawing of a dict, a drawing file's text, or the path of one.
std::unique_ptr<DrawingObject> Load(const py::object& source, const RoutingOptions& options) {
    const py::module_ os = py::module_::import("os");
    file::Drawing drawing;
    std::string error;
    bool ok = false;
    // The dict is turned into text first, so errors in it come from ParseDrawing just as they do
    // for a file's text.
    if (py::isinstance<py::dict>(source)) {
        ok = file::ParseDrawing(JsonText(source), drawing, error);
    } else if (py::isinstance(source, os.attr("PathLike"))) {
        // os.fspath gives the path as the object itself defines it, so pathlib paths and other
        // classes with __fspath__ work alike.
        ok = file::ReadDrawingFile(os.attr("fspath")(source).cast<std::string>(), drawing, error);
    } else if (py::isinstance<py::str>(source)) {
        const std::string text = source.cast<std::string>();
        // A string is told apart by its first character that is not white space. With "\n {...}"
        // first is 2 and text[2] is '{', so it is parsed; "plant.json" starts with 'p' and is read
        // as a path. An empty or blank string gives npos, which is tested before the indexing, and
        // goes the way of a path.
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        ok = first != std::string::npos && text[first] == '{'
                 ? file::ParseDrawing(text, drawing, error)
                 : file::ReadDrawingFile(text, drawing, error);
    } else {
        throw py::type_error("a drawing is a dict, a drawing file's text or a path");
    }
    // Both ways of reading report through ok and error, so one throw serves them all, and no
    // object is made from a drawing that failed.
    if (!ok) throw DrawingFailure(error);
    auto object = std::make_unique<DrawingObject>(std::move(drawing));
    object->options = options;
    object->routed.SetOptions(options);
    return object;
}

// Works in two steps: ReadEdit turns the line into a checked edit, then Apply makes it. Either can
// refuse, the first through error and the second through the answer's message, and both come out
// as DrawingError.
void ApplyEdit(DrawingObject& self, const py::object& edit) {
    file::RoutedDrawing& routed = self.Idle();
    const std::string line =
        py::isinstance<py::str>(edit) ? edit.cast<std::string>() : JsonText(edit);
    file::DrawingEdit checked;
    std::string error;
    if (!routed.ReadEdit(line, checked, error)) throw DrawingFailure(error);
    const file::EditAnswer answer = routed.Apply(checked);
    if (answer.status != Status::Ok) throw DrawingFailure(answer.message);
}

// Runs the update without the GIL and hands a failure of the Python callback on afterwards. The
// guard is declared first and so destroyed last, which keeps it in place for the whole call.
file::UpdateSummary Update(DrawingObject& self, const py::object& callback) {
    BusyGuard guard(self.busy);
    Progress progress(callback);
    // Captures progress by reference, which holds because the local outlives the call to Update
    // below.
    const file::RoutingProgress report = [&progress](int done, int total) {
        progress(done, total);
    };
    file::UpdateSummary summary;
    {
        // The inner block ends the release before Rethrow, which handles a Python exception and
        // needs the GIL. Should the update itself throw, leaving the block takes the GIL back too.
        py::gil_scoped_release release;
        // Without a callback an empty function is passed, so the routing does not take the GIL
        // just to report to nobody.
        summary = self.routed.Update(progress.Empty() ? file::RoutingProgress() : report);
    }
    progress.Rethrow();
    return summary;
}

}  // namespace

// Called after BindValues, whose types appear here in signatures and in a default argument.
void BindDrawing(py::module_& m) {
    // Only DrawingFailure maps to DrawingError; other C++ runtime errors, such as the one from
    // CheckIdle, stay RuntimeError. With ValueError as its base, Python code that catches
    // ValueError catches bad drawings too.
    py::register_exception<DrawingFailure>(m, "DrawingError", PyExc_ValueError);
    m.attr("DrawingError").attr("__doc__") =
        "A bad drawing file or edit, with the gridroute command's one-line message.";

    py::class_<file::UpdateSummary>(m, "DrawingUpdate", "What one RoutedDrawing.update() did.")
        .def_readonly("changed", &file::UpdateSummary::changed,
                      "The ids of the streams whose route or tag anchor changed, in routing "
                      "order.")
        .def_readonly("removed", &file::UpdateSummary::removed,
                      "The ids of the streams removed since the update before.")
        .def_readonly("searches", &file::UpdateSummary::searches,
                      "The route searches the update ran.")
        .def_readonly("seconds", &file::UpdateSummary::seconds, "The update's time [seconds].");

    py::class_<file::DrawingWarning>(m, "DrawingWarning",
                                     "A warning about a drawing, naming blocks and streams by id.")
        .def_property_readonly(
            "kind", [](const file::DrawingWarning& w) { return WarningKindName(w.kind); },
            "'blocks_overlap', 'end_inside_block' or 'shared_port'.")
        .def_readonly("message", &file::DrawingWarning::message, "The warning in one line.")
        .def_readonly("blocks", &file::DrawingWarning::blocks, "The ids of the blocks it concerns.")
        .def_readonly("streams", &file::DrawingWarning::streams,
                      "The ids of the streams it concerns.");

    using D = DrawingObject;
    py::class_<D>(m, "RoutedDrawing",
                  "A drawing file's drawing routed by the library, edited with the edit lines of "
                  "the command's edits files (docs/drawing-format.md). Nothing is routed before "
                  "the first update(). Made by load_drawing().")
        .def("apply_edit", &ApplyEdit, py::arg("edit"),
             "Makes one edit: a dict such as {'op': 'move_block', 'id': 'P-101', 'x': 210, "
             "'y': 320}, or its JSON text [DrawingError, and nothing changes, when the edit or "
             "the drawing it would make is bad].")
        .def("update", &Update, py::arg("progress") = py::none(),
             "Routes what the edits since the last update changed and returns a DrawingUpdate; "
             "the GIL is released meanwhile, progress(done, total) as for Diagram.update().")
        .def(
            "routes",
            [](D& d) { return JsonValue(file::RoutesJson(d.Idle().drawing(), d.routed.Routes())); },
            "The routes file the command writes (--out), as a dict, as of the last update.")
        .def(
            "to_svg", [](D& d) { return file::RoutesSvg(d.Idle().drawing(), d.routed.Routes()); },
            "The picture the command draws (--svg), as SVG text.")
        .def(
            "drawing", [](D& d) { return JsonValue(file::DrawingFileJson(d.Idle().drawing())); },
            "The drawing file as the edits so far left it, as a dict.")
        .def(
            "result",
            [](D& d, const std::string& id) {
                // Returns a copy, so the StreamResult that Python holds does not depend on what a
                // later update does to the drawing's own. An id without a result raises KeyError.
                if (auto result = d.Idle().Result(id)) return StreamResult(*result);
                throw py::key_error("no stream \"" + id + "\"");
            },
            py::arg("id"), "The StreamResult of stream `id` as of the last update.")
        .def(
            "warnings", [](D& d) { return d.Idle().Warnings(); },
            "The DrawingWarnings about the drawing as it stands.")
        .def_property(
            "options", [](D& d) { return d.options; },
            [](D& d, const RoutingOptions& options) {
                // Idle comes first, so a change during an update throws before either copy is
                // written. The getter returns a copy: setting a field on d.options alone changes
                // nothing here, and the whole object has to be assigned back.
                d.Idle().SetOptions(options);
                d.options = options;
            },
            "The RoutingOptions; the next update applies a change.");

    // pybind11 converts the default RoutingOptions to a Python object right here, so that class
    // must be bound already; otherwise importing the module fails.
    m.def("load_drawing", &Load, py::arg("source"), py::arg("options") = RoutingOptions(),
          "A RoutedDrawing of `source`: a dict, a drawing file's text (starting with '{'), or "
          "the path of a drawing file (str or os.PathLike) [DrawingError with the command's "
          "message].");
}

}  // namespace gridroute::python
