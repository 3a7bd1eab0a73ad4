/*
 * Checks the values of a parsed JSON document one at a time, and puts values and refusals into
 * words. The checks report through Fail and return its answer, so a caller can pass a failure
 * straight up and the first message survives. A member is looked up before its type is checked,
 * and its type before its range or content. Messages about a wrong type name the value through
 * Describe, which relies on ValueText for numbers, booleans and null.
 */
#include "drawing/json_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "drawing/json_text.h"
#include "drawing/message_text.h"
#include "gridroute/drawing/reader.h"

namespace gridroute::drawing {

namespace {

// How a value is named in "expected ..., got ..." messages. A whole number
// written with a fraction or an exponent (4e2, 400.0000000000000000001) is
// not shown as the double it was read as, which it may not equal.
std::string Describe(const nlohmann::json& value) {
    // Infinity equals its own truncation, so without the isfinite test it would pass for a whole
    // number. 400.0 is described in words here, while 2.5 goes on to be printed.
    if (value.is_number_float() && std::isfinite(value.get<double>()) &&
        value.get<double>() == std::trunc(value.get<double>())) {
        return "a number written with a fraction or an exponent";
    }
    // Strings, arrays and objects are named by type only ("a string", "an array", "an object"),
    // which keeps their content, of whatever length, out of the message.
    if (value.is_number() || value.is_boolean() || value.is_null()) return ValueText(value);
    return std::string("a") + (value.is_object() || value.is_array() ? "n " : " ") +
           value.type_name();
}

}  // namespace

// The constant false lets a check end in `return Fail(...)`. A later call while the failure is
// passed up does not replace the message.
bool JsonFields::Fail(const std::string& where, const std::string& what) {
    if (refusal.empty()) refusal = where.empty() ? what : ShortPath(where) + ": " + what;
    return false;
}

std::string ValueText(const nlohmann::json& value) {
    using nlohmann::json;
    // Recurses once per level of nesting, which ParseDocument bounds by kMaxJsonDepth for the
    // documents it makes.
    switch (value.type()) {
        case json::value_t::object: {
            std::string out = "{";
            // A length above 1 means that something already follows the opening brace, so a comma
            // is due: `{"a":1,"b":2}`. The array case counts the same way.
            for (const auto& [key, member] : value.get_ref<const json::object_t&>())
                out += (out.size() > 1 ? "," : "") + JsonString(key) + ":" + ValueText(member);
            return out + "}";
        }
        case json::value_t::array: {
            std::string out = "[";
            for (const json& element : value.get_ref<const json::array_t&>())
                out += (out.size() > 1 ? "," : "") + ValueText(element);
            return out + "]";
        }
        case json::value_t::string:
            return JsonString(value.get_ref<const std::string&>());
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        // Kept apart from the signed case, because a value above the signed 64-bit maximum would
        // come out negative there.
        case json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case json::value_t::number_float:
            return JsonNumber(value.get<double>());
        default:  // null; a parsed document holds no binary or discarded values
            return "null";
    }
}

std::string FieldPath(const std::string& parent, const char* key) {
    return parent.empty() ? std::string(key) : parent + "." + key;
}

std::string ElementPath(const std::string& parent, std::size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

bool JsonFields::ExpectObject(const nlohmann::json& value, const std::string& where,
                              std::initializer_list<const char*> allowed) {
    if (!value.is_object()) return Fail(where, "expected an object, got " + Describe(value));
    for (const auto& item : value.items()) {
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const char* key) { return item.key() == key; });
        if (known) continue;
        // An empty result means there is no word to suggest, and the message then ends after the
        // unknown key. Only the first unknown key is reported.
        const std::string closest =
            ClosestWord(item.key(), std::vector<std::string>(allowed.begin(), allowed.end()));
        return Fail(where, "unknown field " + Quoted(item.key()) +
                               (closest.empty() ? "" : "; did you mean " + Quoted(closest) + "?"));
    }
    return true;
}

bool JsonFields::ExpectArray(const nlohmann::json& value, const std::string& where) {
    return value.is_array() || Fail(where, "expected an array, got " + Describe(value));
}

const nlohmann::json* JsonFields::RequiredMember(const nlohmann::json& object,
                                                 const std::string& where, const char* key) {
    // A member whose value is null is still present: the caller gets a pointer to that null, not a
    // refusal.
    const nlohmann::json* member = OptionalMember(object, key);
    if (member == nullptr) Fail(FieldPath(where, key), "missing");
    return member;
}

const nlohmann::json* OptionalMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    // The pointer leads into the object itself, so it holds only while the document lives and the
    // member is not erased.
    return found == object.end() ? nullptr : &*found;
}

std::optional<int> JsonFields::ReadInt(const nlohmann::json& value, const std::string& where,
                                       int low, int high) {
    // True for signed and unsigned integers alike, but not for 4.0 or 4e0, which are refused
    // although their value is whole.
    if (!value.is_number_integer())
        return Refuse(where, "expected an integer, got " + Describe(value));
    // Read as signed, 18446744073709551615 would turn into -1 and could pass a range that starts
    // below zero. Such values are replaced by the signed 64-bit maximum, which exceeds any int
    // `high`, and the message still shows the number as given.
    const bool tooLarge = value.is_number_unsigned() &&
                          value.get<std::uint64_t>() >
                              static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::int64_t number =
        tooLarge ? std::numeric_limits<std::int64_t>::max() : value.get<std::int64_t>();
    if (number < low || number > high)
        return Refuse(where, "must be from " + std::to_string(low) + " to " + std::to_string(high) +
                                 ", got " + Excerpt(ValueText(value)));
    // The cast loses nothing, as the number lies between two ints by now.
    return static_cast<int>(number);
}

std::optional<std::string> JsonFields::ReadString(const nlohmann::json& value,
                                                  const std::string& where) {
    if (!value.is_string()) return Refuse(where, "expected a string, got " + Describe(value));
    return value.get_ref<const std::string&>();
}

std::optional<std::string> JsonFields::ReadName(const nlohmann::json& value,
                                                const std::string& where) {
    std::optional<std::string> name = ReadString(value, where);
    // If ReadString refused the value, `name` holds nothing and is returned as it is, with that
    // refusal already kept.
    if (name && name->empty()) return Refuse(where, "must not be empty");
    return name;
}

}  // namespace gridroute::drawing
