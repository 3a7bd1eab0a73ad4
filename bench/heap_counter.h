// Peak heap use of one stretch of code in the benchmark binary. The binary
// replaces the global operator new and delete (heap_counter.cpp); while a
// HeapWindow is open they add up the bytes of every block taken and given
// back, the library's included, and keep the highest level reached.
#ifndef GRIDROUTE_BENCH_HEAP_COUNTER_H
#define GRIDROUTE_BENCH_HEAP_COUNTER_H

#include <cstddef>

namespace gridroute::bench {

// Counts from its construction; Peak() is the most the heap held above its
// level at that moment. One window at a time.
class HeapWindow {
  public:
    HeapWindow();
    ~HeapWindow();
    HeapWindow(const HeapWindow&) = delete;
    HeapWindow& operator=(const HeapWindow&) = delete;

    std::size_t Peak() const;
};

}  // namespace gridroute::bench

#endif
