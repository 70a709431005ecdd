// One number per thread, kept by a library that a host may unload while the threads that
// used it live on. On Windows a C++ thread_local in a library with its own copy of the
// run time is kept by that copy's threads library, which takes a TLS index and a record
// of the thread (with a handle) on first use and gives none of them back at unload: a
// host that loaded and unloaded the module a thousand times from one thread ran out of
// TLS indexes. This one takes its slot when the library is loaded and gives it back when
// the library is unloaded, and allocates nothing per thread.
#ifndef MP2M_PLATFORM_THREAD_NUMBER_H
#define MP2M_PLATFORM_THREAD_NUMBER_H

#include <cstdint>

namespace platform {

// A static object of the library. A thread that never set it reads 0; when the system has
// no slot left, every thread reads 0 and setting it does nothing.
class ThreadNumber {
public:
    ThreadNumber();
    ~ThreadNumber();
    ThreadNumber(const ThreadNumber&) = delete;
    ThreadNumber& operator=(const ThreadNumber&) = delete;

    intptr_t get() const;
    void set(intptr_t value) const;

private:
    uintptr_t slot = 0;
    bool taken = false;
};

} // namespace platform

#endif
