// The drawing file's text parsed into a JSON document under the reader's
// rules for the text itself: it is JSON, no object repeats a key (a plain
// parse would keep the last value and drop the others without a word), and
// it holds at most kMaxJsonValues values nested at most kMaxJsonDepth deep,
// which bounds the memory the document takes.
#ifndef GRIDROUTE_DRAWING_JSON_DOCUMENT_H
#define GRIDROUTE_DRAWING_JSON_DOCUMENT_H

#include <nlohmann/json.hpp>

#include <string>

namespace gridroute::drawing {

// The deepest nesting of arrays and objects a drawing file may have (a
// drawing itself needs five levels). It bounds the recursion of
// ReleaseDocument.
constexpr int kMaxJsonDepth = 64;

// Fills `document` from `text` and returns true; otherwise sets `error` to
// one line (where the text is not JSON, or the path of the object that
// repeats a key) and returns false. Throws nothing but std::bad_alloc, and
// then leaves `document` empty.
bool ParseDocument(const std::string& text, nlohmann::json& document, std::string& error);

// Empties a document made by ParseDocument from its leaves up, taking no
// memory: the library's own destructor takes a copy of each array and
// object's elements, which fails when memory has run out.
void ReleaseDocument(nlohmann::json& document) noexcept;

// Parses `text` with ParseDocument and hands the document to `read`, which
// checks it and returns false, with the one-line message in its second
// argument, for a value it refuses; the document is released however
// reading ends. True when both went through; otherwise `error` holds the
// message. Throws nothing but std::bad_alloc.
// `read` is called as bool(nlohmann::json&, std::string&).
template <typename Read>
bool ReadDocument(const std::string& text, std::string& error, const Read& read) {
    nlohmann::json document;
    if (!ParseDocument(text, document, error)) return false;
    // Emptied without taking memory, however the reading ends.
    struct Release {
        nlohmann::json& document;
        ~Release() { ReleaseDocument(document); }
    } release{document};
    return read(document, error);
}

}  // namespace gridroute::drawing

#endif
