// The Python module's parts, and what they share: the names Python uses for
// the layer's enums, the conversion of an edit's Status into the exception
// Python raises, and the guard that keeps one object from being used while
// it updates with the GIL released. Every value crossing to Python is a
// copy; Python objects own the diagrams and drawings they wrap.
#ifndef GRIDROUTE_PYTHON_BINDINGS_H
#define GRIDROUTE_PYTHON_BINDINGS_H

#include <gridroute/diagram/types.h>
#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gridroute::python {

namespace py = pybind11;

// The side's name in Python: "left", "right", "top" or "bottom".
const char* SideName(Side side);
// The side a name gives [any other name: ValueError].
Side SideFromName(const std::string& name);

// The shape's name in Python, as the drawing file writes it: "rectangle",
// "ellipse" or "diamond".
const char* ShapeName(Shape shape);
// The shape a name gives [any other name: ValueError].
Shape ShapeFromName(const std::string& name);

// Why a stream stands as it does, in one line (its name is ToString's).
const char* RouteStatusReason(RouteStatus status);

// "blocks_overlap", "end_inside_block" or "shared_port".
const char* WarningKindName(WarningKind kind);

// Returns for Ok; raises KeyError for an unknown handle and ValueError for a
// refused edit, each with the status's message.
void Check(Status status);

// The handle an Added carries once its status is checked.
template <typename Id>
Id Checked(const Added<Id>& added) {
    Check(added.status);
    return added.id;
}

// Points as Python sees them: (x, y) tuples [cells].
py::list PointList(const std::vector<Point>& points);
std::vector<Point> PointsFrom(const py::iterable& points);
py::object OptionalPoint(const std::optional<Point>& point);

// Marks an object busy for the length of a call that releases the GIL. Every
// call on the object checks it first: a second thread (or a progress
// callback) reaching the object meanwhile gets a RuntimeError instead of a
// race. The flag is read and written with the GIL held.
class BusyGuard {
  public:
    // Raises RuntimeError when `busy` is already set; sets it otherwise.
    explicit BusyGuard(bool& busy);
    ~BusyGuard() { busy_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

  private:
    bool& busy_;
};
// Raises RuntimeError when the object is in the middle of an update.
void CheckIdle(bool busy);

// A progress callback for an update that runs without the GIL: calls
// `callback(done, total)` with the GIL taken again. The first exception the
// callback raises stops further calls and is raised by Rethrow once the
// update is over (the update itself always completes).
class Progress {
  public:
    explicit Progress(py::object callback) : callback_(std::move(callback)) {}
    bool Empty() const { return callback_.is_none(); }
    void operator()(int done, int total);
    void Rethrow();

  private:
    py::object callback_;
    std::optional<py::error_already_set> error_;
};

void BindValues(py::module_& m);
void BindDiagram(py::module_& m);
void BindDrawing(py::module_& m);

}  // namespace gridroute::python

#endif
