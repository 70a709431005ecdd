// The number lives in the slot itself: a TLS index holds a pointer-sized value.
#include "thread_number.h"

#include <windows.h>

#include <cstring>

namespace platform {

ThreadNumber::ThreadNumber() {
    const DWORD index = TlsAlloc();
    if (index != TLS_OUT_OF_INDEXES) {
        slot = index;
        taken = true;
    }
}

ThreadNumber::~ThreadNumber() {
    if (taken) {
        TlsFree(static_cast<DWORD>(slot));
        taken = false;
    }
}

intptr_t ThreadNumber::get() const {
    if (!taken) {
        return 0;
    }
    return reinterpret_cast<intptr_t>(TlsGetValue(static_cast<DWORD>(slot)));
}

void ThreadNumber::set(intptr_t value) const {
    if (taken) {
        // Copied, not cast: the number is never used as an address.
        void* stored = nullptr;
        static_assert(sizeof stored == sizeof value, "a number fills the slot");
        std::memcpy(&stored, &value, sizeof stored);
        TlsSetValue(static_cast<DWORD>(slot), stored);
    }
}

} // namespace platform
