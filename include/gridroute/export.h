// The visibility macro of the library. Everything is built with hidden
// visibility; only classes and functions marked GRIDROUTE_API are exported.
// CMake defines gridroute_EXPORTS while it builds the shared library; a host
// that links the static library defines GRIDROUTE_STATIC (or its own
// GRIDROUTE_API) before including any gridroute header.
#ifndef GRIDROUTE_EXPORT_H
#define GRIDROUTE_EXPORT_H

#ifndef GRIDROUTE_API
#if defined(GRIDROUTE_STATIC)
#define GRIDROUTE_API
#elif defined(_WIN32)
#if defined(gridroute_EXPORTS)
#define GRIDROUTE_API __declspec(dllexport)
#else
#define GRIDROUTE_API __declspec(dllimport)
#endif
#else
#define GRIDROUTE_API __attribute__((visibility("default")))
#endif
#endif

#endif
