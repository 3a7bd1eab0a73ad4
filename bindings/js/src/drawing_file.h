// The drawing-file component as the bindings use it: the drawing model, its
// reader, routing a drawing and the routes file and picture writers, under
// one short name.
#ifndef GRIDROUTE_JS_DRAWING_FILE_H
#define GRIDROUTE_JS_DRAWING_FILE_H

#include "drawing.h"
#include "json_writer.h"
#include "route_drawing.h"
#include "svg_writer.h"

namespace gridroute::js {

namespace file = ::gridroute::tool;

}  // namespace gridroute::js

#endif
