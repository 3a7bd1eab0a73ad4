// The drawing-file component as the bindings use it: the drawing model, its
// reader, routing a drawing and the routes file and picture writers, under
// one short name.
#ifndef GRIDROUTE_JS_DRAWING_FILE_H
#define GRIDROUTE_JS_DRAWING_FILE_H

#include <gridroute/drawing/drawing.h>
#include <gridroute/drawing/json_writer.h>
#include <gridroute/drawing/reader.h>
#include <gridroute/drawing/route_drawing.h>
#include <gridroute/drawing/svg_writer.h>

namespace gridroute::js {

namespace file = ::gridroute::drawing;

}  // namespace gridroute::js

#endif
