// What the library does when a size passes what it can hold (a bitmap beyond
// INT_MAX bytes, the last handle of a kind used): the same as when memory
// runs out. With exceptions that is std::bad_alloc; in a build without them
// (the WebAssembly module, whose allocator then aborts too) the program
// aborts.
#ifndef GRIDROUTE_SRC_NUMERIC_OUT_OF_MEMORY_H
#define GRIDROUTE_SRC_NUMERIC_OUT_OF_MEMORY_H

#include <cstdlib>
#include <new>

namespace gridroute {

// Throws std::bad_alloc [no exceptions: aborts].
[[noreturn]] inline void OutOfMemory() {
#if defined(__cpp_exceptions)
    throw std::bad_alloc();
#else
    std::abort();
#endif
}

}  // namespace gridroute

#endif
