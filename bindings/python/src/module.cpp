// The gridroute Python module (gridroute._gridroute): the diagram layer and
// the drawing-file component, as gridroute/__init__.py re-exports them.
#include <gridroute/version.h>

#include "bindings.h"

PYBIND11_MODULE(_gridroute, m) {
    m.doc() = "Orthogonal routing of the streams of block diagrams.";
    m.attr("__version__") = GRIDROUTE_VERSION_STRING;
    // The classes are gridroute's, as the package re-exports them: they take
    // the module's name when bound, and help() and the signatures show it.
    const pybind11::object name = m.attr("__name__");
    m.attr("__name__") = "gridroute";
    gridroute::python::BindValues(m);
    gridroute::python::BindDiagram(m);
    gridroute::python::BindDrawing(m);
    m.attr("__name__") = name;
}
