/*
 * Keeps one routed drawing and serves it by the drawing file's own ids and text. Load parses
 * without calling Update, ApplyEdit takes one edit line, and Update passes the caller's progress
 * function on to the routing. The other calls read the same `routed` object.
 */
#include "session.h"

#include <utility>

namespace gridroute::js {

std::unique_ptr<Session> Session::Load(const std::string& text, std::string& error) {
    file::Drawing drawing;
    if (!file::ParseDrawing(text, drawing, error)) return nullptr;
    return std::unique_ptr<Session>(new Session(std::move(drawing)));
}

bool Session::ApplyEdit(const std::string& line, std::string& error) {
    file::DrawingEdit edit;
    // A line that cannot be read ends here, before Apply is called.
    if (!routed.ReadEdit(line, edit, error)) return false;
    const file::EditAnswer answer = routed.Apply(edit);
    if (answer.status != Status::Ok) error = answer.message;
    return answer.status == Status::Ok;
}

file::UpdateSummary Session::Update(const file::RoutingProgress& progress) {
    return routed.Update(progress);
}

int Session::Scale() const {
    const std::optional<file::DrawingUnits> units = routed.drawing().units;
    // A drawing without units answers 1, so the caller has no missing value to handle.
    return units ? units->scale : 1;
}

DrawingMeasures Session::Measures() const {
    return routed.Routes().summary.measures;
}

std::optional<NamedResult> Session::Result(const std::string& id) const {
    const StreamResult* result = routed.Result(id);
    if (result == nullptr) return std::nullopt;
    // Both dereferences below rely on the null check above: an id with a result must also have a
    // stream and a result in units.
    const file::StreamRequest request = *routed.Stream(id);
    return NamedResult{*result, request.from, request.to, *routed.ResultInUnits(id)};
}

std::vector<file::DrawingWarning> Session::Warnings() const {
    return routed.Warnings();
}

std::vector<std::pair<std::string, file::BlockLabel>> Session::BlockLabels() const {
    const file::Drawing drawing = routed.drawing();
    const std::vector<file::BlockLabel> labels = file::BlockLabels(drawing);
    std::vector<std::pair<std::string, file::BlockLabel>> named;
    // Labels are matched to ids by position alone, so label i must belong to block i.
    for (std::size_t i = 0; i < labels.size(); ++i)
        named.emplace_back(drawing.blocks[i].id, labels[i]);
    return named;
}

std::string Session::RoutesJson() const {
    return file::RoutesJson(routed.drawing(), routed.Routes());
}

std::string Session::Svg() const {
    return file::RoutesSvg(routed.drawing(), routed.Routes());
}

std::string Session::DrawingJson() const {
    return file::DrawingFileJson(routed.drawing());
}

}  // namespace gridroute::js
