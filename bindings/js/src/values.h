// Conversions between the drawing file's values and the diagram's, for the
// session.
#ifndef GRIDROUTE_JS_VALUES_H
#define GRIDROUTE_JS_VALUES_H

#include <gridroute/diagram/types.h>

#include <optional>
#include <string>
#include <vector>

#include "drawing_file.h"

namespace gridroute::js {

// A side named as in the file ("left", "right", "top", "bottom"); any other
// name reads as left, the reader having refused it before.
Side SideNamed(const std::string& name);

std::optional<Tag> TagOf(const std::optional<file::StreamTag>& tag);
std::vector<Point> PointsOf(const std::vector<file::Point>& points);
std::vector<file::Point> PointsOf(const std::vector<Point>& points);

// Why the diagram refused an edit, in a few words.
const char* StatusText(Status status);

}  // namespace gridroute::js

#endif
