// The number lives in the key's value itself, so a thread's end has nothing to free.
#include "thread_number.h"

#include <pthread.h>

#include <cstring>

namespace platform {

namespace {

pthread_key_t keyOf(uintptr_t slot) {
    pthread_key_t key;
    std::memcpy(&key, &slot, sizeof key);
    return key;
}

} // namespace

static_assert(sizeof(pthread_key_t) <= sizeof(uintptr_t), "a key fits the slot");

ThreadNumber::ThreadNumber() {
    pthread_key_t key;
    if (pthread_key_create(&key, nullptr) == 0) {
        std::memcpy(&slot, &key, sizeof key);
        taken = true;
    }
}

ThreadNumber::~ThreadNumber() {
    if (taken) {
        pthread_key_delete(keyOf(slot));
        taken = false;
    }
}

intptr_t ThreadNumber::get() const {
    if (!taken) {
        return 0;
    }
    return reinterpret_cast<intptr_t>(pthread_getspecific(keyOf(slot)));
}

void ThreadNumber::set(intptr_t value) const {
    if (taken) {
        // Copied, not cast: the number is never used as an address.
        void* stored = nullptr;
        static_assert(sizeof stored == sizeof value, "a number fills the slot");
        std::memcpy(&stored, &value, sizeof stored);
        pthread_setspecific(keyOf(slot), stored);
    }
}

} // namespace platform
