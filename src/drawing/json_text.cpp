#include "drawing/json_text.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace gridroute::drawing {

std::string JsonString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonNumber(double value) {
    return nlohmann::json(value).dump();
}

std::string IdArray(const std::vector<std::string>& ids) {
    std::string out = "[";
    for (std::size_t k = 0; k < ids.size(); ++k)
        out += (k > 0 ? ", " : "") + JsonString(ids[k]);
    return out + "]";
}

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

}  // namespace gridroute::drawing
