#include "drawing/json_document.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "drawing/json_fields.h"
#include "drawing/json_syntax.h"
#include "drawing/message_text.h"
#include "gridroute/drawing/reader.h"

namespace gridroute::drawing {

namespace {

using nlohmann::json;

// A key as a step of a path: plain (`.grid`) when it is a short word, else
// quoted and cut short (`["a b"]`), as a key the format does not know may be.
std::string KeyStep(const std::string& path, const std::string& key) {
    const bool word = !key.empty() &&
                      key.size() <= static_cast<std::size_t>(kMaxQuotedCharacters) &&
                      key.find_first_not_of(
                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                          "0123456789_") == std::string::npos;
    return word ? FieldPath(path, key.c_str()) : path + "[" + Quoted(key) + "]";
}

// Builds the document from the parser's events, as the library's own
// builder would, and stops the parse at the first broken rule.
class DocumentBuilder : public nlohmann::json_sax<json> {
  public:
    DocumentBuilder(const std::string& text, json& document) : text(text), document(document) {}

    const std::string& Error() const { return error; }

    bool null() override { return Add(nullptr) != nullptr; }
    bool boolean(bool value) override { return Add(value) != nullptr; }
    bool number_integer(number_integer_t value) override { return Add(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return Add(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override {
        return Add(value) != nullptr;
    }
    bool string(string_t& value) override { return Add(std::move(value)) != nullptr; }
    // Only the library's binary formats have binary values, JSON text none.
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return Open(json(json::value_t::object)); }
    bool start_array(std::size_t) override { return Open(json(json::value_t::array)); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& key) override {
        Level& object = open.back();
        const auto [member, added] =
            object.container->get_ref<json::object_t&>().emplace(key, nullptr);
        if (!added) return Refuse(PathOf(open.size()), "duplicate field " + Quoted(key));
        object.member = &member->second;
        object.key = std::move(key);
        return true;
    }

    // The message is made of the parser's own words, in the forms of its 3.x
    // versions that tests/drawing/json_syntax_test.cpp lists.
    static_assert(NLOHMANN_JSON_VERSION_MAJOR == 3, "syntax messages read nlohmann/json 3 texts");
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& e) override {
        // A syntax error is placed at its last byte read; a number too large
        // for a double, which the parser reports once it is read whole, at
        // its first.
        const bool overflow = e.id / 100 == 4;  // out_of_range
        const std::size_t at = overflow ? position - std::min(position, lastToken.size())
                                        : (position > 0 ? position - 1 : 0);
        error = SyntaxMessage(text, at, e.what());
        return false;
    }

  private:
    // An object or array being read, and where its next value goes.
    struct Level {
        json* container;
        json* member = nullptr;  // of an object: the value of the key just read
        std::string key;         // of an object: that key
    };

    // Places `value` in the document; null once the document is too large.
    json* Add(json&& value) {
        if (++values > static_cast<std::size_t>(kMaxJsonValues)) {
            Refuse("", "more than the limit of " + std::to_string(kMaxJsonValues) + " JSON values");
            return nullptr;
        }
        if (open.empty()) {
            document = std::move(value);
            return &document;
        }
        Level& level = open.back();
        if (level.container->is_array()) {
            json::array_t& array = level.container->get_ref<json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        *level.member = std::move(value);
        return level.member;
    }

    bool Open(json&& container) {
        if (open.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            return Refuse(PathOf(open.size()), "nested more than " + std::to_string(kMaxJsonDepth) +
                                                   " arrays and objects deep");
        }
        json* placed = Add(std::move(container));
        if (placed == nullptr) return false;
        open.push_back({placed, nullptr, {}});
        return true;
    }

    bool Close() {
        open.pop_back();
        return true;
    }

    // The path of the value that the open level `depth` holds, such as
    // `streams[2].from` (the document itself for 0).
    std::string PathOf(std::size_t depth) const {
        std::string path;
        for (std::size_t i = 0; i + 1 < depth; ++i) {
            const Level& outer = open[i];
            path = outer.container->is_array() ? ElementPath(path, outer.container->size() - 1)
                                               : KeyStep(path, outer.key);
        }
        return path;
    }

    bool Refuse(const std::string& where, const std::string& what) {
        error = where.empty() ? what : ShortPath(where) + ": " + what;
        return false;
    }

    const std::string& text;
    json& document;
    std::vector<Level> open;  // outermost first
    std::size_t values = 0;
    std::string error;
};

}  // namespace

bool ParseDocument(const std::string& text, json& document, std::string& error) {
    // The parser stops at a NUL byte as at the end of the text, so what
    // follows one would go unread.
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        error = NulByteMessage(text, nul);
        return false;
    }
    DocumentBuilder builder(text, document);
    // Emptied unless the parse goes through, also when memory runs out.
    struct ReleaseUnlessParsed {
        json& document;
        bool parsed = false;
        ~ReleaseUnlessParsed() {
            if (!parsed) ReleaseDocument(document);
        }
    } guard{document};
    guard.parsed = json::sax_parse(text, &builder);
    if (guard.parsed) return true;
    error = builder.Error().empty() ? "not valid JSON" : builder.Error();
    return false;
}

void ReleaseDocument(json& document) noexcept {
    if (document.is_array()) {
        json::array_t& array = document.get_ref<json::array_t&>();
        while (!array.empty()) {
            ReleaseDocument(array.back());
            array.pop_back();
        }
    } else if (document.is_object()) {
        json::object_t& object = document.get_ref<json::object_t&>();
        while (!object.empty()) {
            const auto last = std::prev(object.end());
            ReleaseDocument(last->second);
            object.erase(last);
        }
    }
    document = nullptr;
}

}  // namespace gridroute::drawing
