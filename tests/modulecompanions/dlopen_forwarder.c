/* A dlopen wrapper of the kind tracing tools and sanitizer runtimes put in front of the
 * system's: preloaded, it becomes the caller the dynamic loader sees, so the RUNPATH
 * searched for a bare name is its own (none), not that of the library asking. */
#define _GNU_SOURCE
#include <dlfcn.h>

typedef void* (*OpenFn)(const char* file, int mode);

__attribute__((visibility("default"))) int dlopenForwarderCalls = 0;

__attribute__((visibility("default"))) void* dlopen(const char* file, int mode) {
    static OpenFn next = 0;
    if (next == 0) {
        next = (OpenFn)dlsym(RTLD_NEXT, "dlopen");
    }
    /* Not a tail call: the loader takes the caller from the return address. */
    void* handle = next(file, mode);
    ++dlopenForwarderCalls;
    return handle;
}
