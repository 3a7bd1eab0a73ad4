// The drawing-file component as the bindings use it: the drawing model, its
// reader and the reader of edit lines, a drawing routed by the diagram
// layer, its streams in the drawing's units, and the routes file, picture
// and drawing file writers, under one short name.
#ifndef GRIDROUTE_JS_DRAWING_FILE_H
#define GRIDROUTE_JS_DRAWING_FILE_H

#include <gridroute/drawing/drawing.h>
#include <gridroute/drawing/drawing_writer.h>
#include <gridroute/drawing/edits.h>
#include <gridroute/drawing/json_writer.h>
#include <gridroute/drawing/reader.h>
#include <gridroute/drawing/routed_drawing.h>
#include <gridroute/drawing/stream_units.h>
#include <gridroute/drawing/svg_writer.h>

namespace gridroute::js {

namespace file = ::gridroute::drawing;

}  // namespace gridroute::js

#endif
