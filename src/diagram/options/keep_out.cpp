/*
 * Gives streams that cross a block or lack a route one more search over the whole grid, keeping
 * `work`'s marks in step with the results.
 */
#include "diagram/options/keep_out.h"

namespace gridroute {

void RouteAroundBlocks(RouteWork& work, std::vector<PassStream>& streams) {
    for (PassStream& stream : streams) {
        StreamResult& result = *stream.result;
        const bool failed =
            result.status == RouteStatus::NoRoute || result.status == RouteStatus::GaveUp;
        if (!failed && !(stream.Routed() && !work.Blocks().Crossed(result.points).empty())) {
            continue;
        }
        if (!failed) work.Unmark(result.points);
        std::optional<std::vector<Point>> found = work.FindAcrossGrid(stream);
        if (found && work.Blocks().Crossed(*found).empty()) {
            result.points = std::move(*found);
            result.status = RouteStatus::Routed;
        }
        // Marks the new route, or puts back the old one when a routed stream found nothing better;
        // a stream still failed has nothing to mark.
        if (result.status == RouteStatus::Routed) work.Mark(result.points);
    }
}

}  // namespace gridroute
