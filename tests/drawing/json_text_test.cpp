// The JSON text the writers and the reader's messages write themselves,
// against the JSON library's own writer on many random inputs: strings of
// any bytes (bad UTF-8 becomes U+FFFD as the library replaces it), doubles
// of every magnitude, and parsed documents of every kind of value.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "drawing/json_fields.h"
#include "drawing/json_text.h"

namespace gridroute::drawing {
namespace {

// Compact output with characters beyond ASCII left as they are. The replace handler is needed
// because the library's default throws on bad UTF-8.
std::string LibraryString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(JsonText, StringsAsTheLibraryWritesThem) {
    // The NUL row passes its length, 10, or the string would end at the NUL. The bad sequences
    // include overlong forms, a code point above U+10FFFF, and ones cut short by the end, by a
    // letter or by a new lead byte.
    const std::string rows[] = {"",
                                "plain",
                                "quote \" and \\ back",
                                std::string("nul \0 byte", 10),
                                "\b\f\n\r\t\x01\x1F\x7F",
                                "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",  // two, three, four bytes
                                "\x80",
                                "\xC0\xAF",
                                "\xE0\x80\x80",
                                "\xED\xA0\x80",  // surrogate
                                "\xF4\x90\x80\x80",
                                "\xF0\x9F\x98",
                                "a\xE2\x82"
                                "b",
                                "\xFF\xFEz",
                                "\xE2\x82\xE2\x82\xAC"};
    for (const std::string& text : rows)
        EXPECT_EQ(JsonString(text), LibraryString(text)) << text;

    // Random bytes, weighted towards lead and continuation bytes.
    std::mt19937 random(23);
    // The values sit at the edges of UTF-8's ranges. After 0xE0 the next byte must be at least
    // 0xA0, after 0xED at most 0x9F, after 0xF0 at least 0x90 and after 0xF4 at most 0x8F.
    const unsigned char pool[] = {'a',  '"',  '\\', 0x00, 0x1F, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                  0xBF, 0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int trial = 0; trial < 20000; ++trial) {
        // Lengths 0 to 8, enough for two four-byte characters.
        std::string text(random() % 9, ' ');
        for (char& c : text)
            c = static_cast<char>(pool[random() % sizeof pool]);
        ASSERT_EQ(JsonString(text), LibraryString(text));
    }
}

TEST(JsonText, NumbersAsTheLibraryWritesThem) {
    // Includes the values with special forms: negative zero keeps its sign, whole numbers keep a
    // ".0", and infinity and NaN, which JSON lacks, become null.
    const double rows[] = {0.0,
                           -0.0,
                           1.0,
                           -2.5,
                           0.1,
                           1e21,
                           1e-7,
                           123456789012345680.0,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
    for (const double value : rows)
        EXPECT_EQ(JsonNumber(value), nlohmann::json(value).dump());

    std::mt19937_64 random(23);
    for (int trial = 0; trial < 20000; ++trial) {
        const std::uint64_t bits = random();
        double value;
        // Copying the bits reaches every kind of double, subnormals and NaN included, but few of
        // everyday size.
        std::memcpy(&value, &bits, sizeof value);
        // Every second trial uses an ordinary number instead: the shift leaves a signed 44-bit
        // integer, and dividing by 64 gives an exact fraction, such as 100 / 64 = 1.5625.
        if (trial % 2 == 1) value = static_cast<double>(static_cast<std::int64_t>(bits) >> 20) / 64;
        ASSERT_EQ(JsonNumber(value), nlohmann::json(value).dump());
    }
}

TEST(JsonText, ParsedValuesAsTheLibraryDumpsThem) {
    // The two long integers are the smallest signed and the largest unsigned 64-bit values. Object
    // keys come out sorted, so the last row is written with its empty key first.
    const char* rows[] = {"null",
                          "true",
                          "false",
                          "0",
                          "-9223372036854775808",
                          "18446744073709551615",
                          "1.5e3",
                          "4e2",
                          "\"a\\u0001\\\"\"",
                          "[]",
                          "{}",
                          "[1,[2,[]],{\"b\":null,\"a\":[true]}]",
                          "{\"z\":{\"y\":\"\\u00e9\"},\"\":-0.0}"};
    for (const char* text : rows) {
        const nlohmann::json value = nlohmann::json::parse(text);
        EXPECT_EQ(ValueText(value), value.dump()) << text;
    }
}

}  // namespace
}  // namespace gridroute::drawing
