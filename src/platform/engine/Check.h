#pragma once
// KDV_CHECK(condition, message): an invariant of our own code, not a check of outside input
// (that gets a clear error and the failure path). On in the sanitizer builds, where a broken
// invariant aborts with its place and text; elsewhere the condition is type-checked only.
#include <cstdio>
#include <cstdlib>

#if defined(KDV_CHECKS)
#define KDV_CHECK(condition, message)                                                                            \
    do {                                                                                                         \
        if (!(condition)) {                                                                                      \
            std::fprintf(stderr, "%s:%d: invariant failed: %s (%s)\n", __FILE__, __LINE__, #condition, message); \
            std::abort();                                                                                        \
        }                                                                                                        \
    } while (false)
#else
#define KDV_CHECK(condition, message) \
    do {                              \
        (void)sizeof(!(condition));   \
    } while (false)
#endif
