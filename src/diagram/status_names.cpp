// The names of the diagram's answers and route statuses: the one table that
// the routes file, the command and the bindings spell them by.
#include "gridroute/diagram/types.h"

namespace gridroute {

// Every result is a string literal, so callers may keep the pointer and must not free it. The
// switch has no default, which lets a compiler warn when a new enumerator lacks a case here.
const char* ToString(Status status) {
    switch (status) {
        case Status::Ok:
            return "ok";
        case Status::UnknownBlock:
            return "unknown_block";
        case Status::UnknownLine:
            return "unknown_line";
        case Status::UnknownStream:
            return "unknown_stream";
        case Status::BlockOutsideGrid:
            return "block_outside_grid";
        case Status::BadLine:
            return "bad_line";
        case Status::BadEnd:
            return "bad_end";
        case Status::OrderOutOfRange:
            return "order_out_of_range";
        case Status::BadTag:
            return "bad_tag";
        case Status::BadShape:
            return "bad_shape";
        case Status::ParentNotContaining:
            return "parent_not_containing";
        case Status::NestingCycle:
            return "nesting_cycle";
    }
    // Reached only by a value that matches no case, such as an integer cast to Status; callers get
    // a word, never null.
    return "unknown";
}

// Overload picked by the argument's type. Besides streams not yet routed, "pending" can also name
// a search that stopped at its cost bound, since StatusOf in stream_search.cpp maps that end to
// Pending.
const char* ToString(RouteStatus status) {
    switch (status) {
        case RouteStatus::Pending:
            return "pending";
        case RouteStatus::Routed:
            return "routed";
        case RouteStatus::EndOutsideGrid:
            return "end_outside_grid";
        case RouteStatus::BothEndsFree:
            return "both_ends_free";
        case RouteStatus::NoWayOut:
            return "no_way_out";
        case RouteStatus::NoRoute:
            return "no_route";
        case RouteStatus::GaveUp:
            return "gave_up";
    }
    return "unknown";
}

}  // namespace gridroute
