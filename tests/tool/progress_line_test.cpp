// The progress line: the first and the last count always shown, the line
// erased when it goes, and nothing at all when it is disabled.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "command/progress_line.h"

namespace gridroute::tool {
namespace {

// What a progress line on a scratch file wrote while it lived.
std::string Written(bool enabled, int total) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return {};
    {
        ProgressLine progress(file, enabled);
        for (int done = 1; done <= total; ++done)
            progress.Update(done, total);
    }
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
}

TEST(ProgressLine, ShowsTheFirstAndLastCountAndErasesItself) {
    // The counts between come only a few times a second, so a quick run
    // may or may not show them; the first and the last are always there.
    const std::string text = Written(true, 500);
    EXPECT_EQ(text.rfind("\rrouting: 1 of 500 streams", 0), 0u) << text;
    const std::string end = "\rrouting: 500 of 500 streams\r\033[K";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST(ProgressLine, WritesNothingWhenDisabled) {
    EXPECT_EQ(Written(false, 3), "");
    EXPECT_EQ(Written(true, 0), "");
}

}  // namespace
}  // namespace gridroute::tool
