// One stable sort for the library's cold sorts (the port plan, measures,
// nesting, warnings, options, the drawing file's scale and SVG). Each
// std::sort or std::stable_sort instantiates its own code per element type
// and order. A file compiled for size (-Os, -Oz: the WebAssembly module's
// cold files) sorts places through one instantiation instead, so that the
// build carries it once, and moves the elements after: a pass and an array
// of places more, which a measure of a large diagram feels (a third
// slower), so a file compiled for speed sorts in place. Both give the same
// order. Header only, no state: the caller owns the vectors it passes.
#ifndef GRIDROUTE_SRC_LISTS_STABLE_SORT_H
#define GRIDROUTE_SRC_LISTS_STABLE_SORT_H

#include <algorithm>
#include <cstddef>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

namespace gridroute {

// Whether the element at place `a` goes before the one at place `b`, of the
// sequence `context` stands for.
using PlaceLess = bool (*)(const void* context, std::size_t a, std::size_t b);

// Sorts the places 0..count-1 of a sequence by `less`, equal elements in
// the order of their places, and returns them. Kept out of line: one copy
// serves every element type.
[[gnu::noinline]] inline std::vector<std::size_t> StableOrder(std::size_t count, PlaceLess less,
                                                              const void* context) {
    struct ByPlace {
        PlaceLess less;
        const void* context;
        bool operator()(std::size_t a, std::size_t b) const {
            if (less(context, a, b)) return true;
            return !less(context, b, a) && a < b;
        }
    };
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), ByPlace{less, context});
    return order;
}

// Sorts `values` by `less` (a strict weak order) through StableOrder,
// keeping equal elements in their order: what std::stable_sort gives.
template <class T, class Less>
void SortThroughPlaces(std::vector<T>& values, Less less) {
    if (values.size() < 2) return;
    struct Context {
        const std::vector<T>& values;
        Less& less;
    };
    const Context context{values, less};
    const std::vector<std::size_t> order = StableOrder(
        values.size(),
        [](const void* c, std::size_t a, std::size_t b) {
            const Context& in = *static_cast<const Context*>(c);
            return static_cast<bool>(in.less(in.values[a], in.values[b]));
        },
        &context);
    std::vector<T> sorted;
    sorted.reserve(values.size());
    for (const std::size_t place : order)
        sorted.push_back(std::move(values[place]));
    values = std::move(sorted);
}

// Sorts `values` by `less` (a strict weak order), keeping equal elements in
// their order: in place for speed, through the places for size.
template <class T, class Less>
void StableSort(std::vector<T>& values, Less less) {
#if defined(__OPTIMIZE_SIZE__)
    SortThroughPlaces(values, less);
#else
    std::stable_sort(values.begin(), values.end(), less);
#endif
}

// Sorts `values` by their operator<, as std::sort does: elements equal under
// it are alike, so the order among them does not show.
template <class T>
void StableSort(std::vector<T>& values) {
#if defined(__OPTIMIZE_SIZE__)
    SortThroughPlaces(values, std::less<T>());
#else
    std::sort(values.begin(), values.end());
#endif
}

}  // namespace gridroute

#endif
