#include "session.h"

#include <algorithm>
#include <utility>

namespace gridroute::js {

std::unique_ptr<Session> Session::Load(const std::string& text, std::string& error) {
    file::Drawing drawing;
    if (!file::ParseDrawing(text, drawing, error)) return nullptr;
    return std::unique_ptr<Session>(new Session(std::move(drawing)));
}

bool Session::ApplyEdit(const std::string& line, std::string& error) {
    file::DrawingEdit edit;
    if (!file::ParseEdit(line, routed_.drawing(), edit, error)) return false;
    const Status status = routed_.Apply(edit);
    if (status != Status::Ok) {
        error = std::string("the diagram refused the edit (") + ToString(status) + ")";
        return false;
    }
    return true;
}

file::UpdateSummary Session::Update() {
    return routed_.Update();
}

std::optional<NamedResult> Session::Result(const std::string& id) const {
    const std::optional<StreamResult> result = routed_.Result(id);
    if (!result) return std::nullopt;
    const std::vector<file::StreamRequest>& streams = routed_.drawing().streams;
    const file::StreamRequest& request = *std::find_if(
        streams.begin(), streams.end(), [&id](const file::StreamRequest& s) { return s.id == id; });
    return NamedResult{*result, request.from, request.to};
}

std::vector<file::DrawingWarning> Session::Warnings() const {
    return routed_.Warnings();
}

std::string Session::RoutesJson() const {
    return file::RoutesJson(routed_.drawing(), routed_.Routes());
}

std::string Session::Svg() const {
    return file::RoutesSvg(routed_.drawing(), routed_.Routes());
}

std::string Session::DrawingJson() const {
    return file::DrawingFileJson(routed_.drawing());
}

}  // namespace gridroute::js
