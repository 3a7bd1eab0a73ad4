/*
 * Copies points and tags field by field between the drawing file's types and the diagram's, and
 * maps side names to enum values and edit statuses to text. The functions share no state, and the
 * converted points and tags are separate values from those passed in.
 */
#include "values.h"

namespace gridroute::js {

Side SideNamed(const std::string& name) {
    if (name == "right") return Side::Right;
    if (name == "top") return Side::Top;
    if (name == "bottom") return Side::Bottom;
    // Names are compared exactly, so "Right" with a capital also ends up here.
    return Side::Left;
}

std::optional<Tag> TagOf(const std::optional<file::StreamTag>& tag) {
    if (!tag) return std::nullopt;
    return Tag{tag->text, tag->size};
}

std::vector<Point> PointsOf(const std::vector<file::Point>& points) {
    std::vector<Point> out;
    out.reserve(points.size());
    for (const file::Point& p : points)
        out.push_back({p.x, p.y});
    return out;
}

std::vector<file::Point> PointsOf(const std::vector<Point>& points) {
    std::vector<file::Point> out;
    out.reserve(points.size());
    for (const Point& p : points)
        out.push_back({p.x, p.y});
    return out;
}

const char* StatusText(Status status) {
    switch (status) {
        case Status::Ok:
            return "done";
        case Status::UnknownBlock:
            return "no such block";
        case Status::UnknownLine:
            return "no such existing stream";
        case Status::UnknownStream:
            return "no such stream";
        case Status::BlockOutsideGrid:
            return "the block would reach outside the grid";
        case Status::BadLine:
            return "the line leaves the grid or has a slanted segment";
        case Status::BadEnd:
            return "an end names no side or an offset off its side";
        case Status::OrderOutOfRange:
            return "the place lies outside the order";
    }
    // Reached for a value outside the listed cases. Without a default label, a compiler that
    // checks switches can report a newly added status.
    return "refused";
}

}  // namespace gridroute::js
