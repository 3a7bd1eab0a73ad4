// The progress line: the first and the last count of each pass always
// shown, the rounds of improvement told apart from the routing, the line
// erased when it goes, and nothing at all when it is disabled.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command/progress_line.h"

namespace gridroute::tool {
namespace {

// What a progress line on a scratch file wrote while it lived, given the
// totals of the passes of each update: each pass counts from 1 to its total.
std::string Written(bool enabled, const std::vector<std::vector<int>>& updates) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return {};
    {
        ProgressLine progress(file, enabled);
        for (const std::vector<int>& passes : updates) {
            progress.StartUpdate();
            for (const int total : passes) {
                for (int done = 1; done <= total; ++done)
                    progress.Update(done, total);
            }
        }
    }
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
}

std::string Written(bool enabled, int total) {
    return Written(enabled, {{total}});
}

TEST(ProgressLine, ShowsTheFirstAndLastCountAndErasesItself) {
    // The counts between come only a few times a second, so a quick run
    // may or may not show them; the first and the last are always there.
    const std::string text = Written(true, 500);
    EXPECT_EQ(text.rfind("\rrouting: 1 of 500 streams\033[K", 0), 0u) << text;
    const std::string end = "\rrouting: 500 of 500 streams\033[K\r\033[K";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

// The rounds of --improve follow the routing, each counting the streams
// again from 1 (a single stream too); the next update begins with its
// routing again.
TEST(ProgressLine, ShowsEachRoundOfImprovement) {
    const std::string text = Written(true, {{300, 300, 300}, {1, 1}});
    for (const char* count :
         {"\rrouting: 1 of 300 streams\033[K", "\rrouting: 300 of 300 streams\033[K",
          "\rimproving, round 1: 1 of 300 streams\033[K",
          "\rimproving, round 1: 300 of 300 streams\033[K",
          "\rimproving, round 2: 300 of 300 streams\033[K\rrouting: 1 of 1 streams\033[K"
          "\rimproving, round 1: 1 of 1 streams\033[K\r\033[K"}) {
        EXPECT_NE(text.find(count), std::string::npos) << count;
    }
    EXPECT_EQ(text.find("round 3"), std::string::npos);
}

TEST(ProgressLine, WritesNothingWhenDisabled) {
    EXPECT_EQ(Written(false, 3), "");
    EXPECT_EQ(Written(true, 0), "");
}

}  // namespace
}  // namespace gridroute::tool
