/*
 * Checks two sorts of pairs against the standard library; each pair carries its input position, so
 * equal keys that change places make the vectors differ.
 */
#include "lists/stable_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using Keyed = std::pair<int, int>;  // (key, place in the input)

// Leaves the position out, so pairs with equal keys tie and only stability settles their order.
bool ByKey(const Keyed& a, const Keyed& b) {
    return a.first < b.first;
}

// The sort through places against std::stable_sort, on lengths around the
// ones where std::sort changes method and keys with many ties.
TEST(StableSort, ThroughPlacesOrdersAsStdStableSort) {
    std::mt19937 random(23);
    for (const int length : {0, 1, 2, 3, 5, 6, 30, 31, 200, 1000}) {
        // With 1 key all values tie, and the input must come back unchanged.
        for (const int keys : {1, 3, 1000}) {
            std::vector<Keyed> values;
            for (int i = 0; i < length; ++i)
                values.emplace_back(static_cast<int>(random() % keys), i);
            std::vector<Keyed> expected = values;
            std::stable_sort(expected.begin(), expected.end(), ByKey);
            std::vector<Keyed> sorted = values;
            gridroute::SortThroughPlaces(sorted, ByKey);
            EXPECT_EQ(sorted, expected) << length << " values, " << keys << " keys";
            sorted = values;
            gridroute::StableSort(sorted, ByKey);
            EXPECT_EQ(sorted, expected) << length << " values, " << keys << " keys";
            // Whole pairs never tie, as positions differ; the order equals the stable one by key
            // because positions ascend in the input.
            std::sort(expected.begin(), expected.end());
            sorted = values;
            gridroute::StableSort(sorted);
            EXPECT_EQ(sorted, expected) << length << " values, " << keys << " keys";
        }
    }
}

}  // namespace
