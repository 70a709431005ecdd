/*
 * Saves the calling thread's mask while blocking signals, then restores it on destruction, which
 * must happen in that same thread.
 */
#include "thread_signals.h"

#include <pthread.h>
#include <signal.h>

namespace platform {

SignalsHeldForNewThread::SignalsHeldForNewThread() {
    static_assert(sizeof(sigset_t) <= sizeof previous, "a signal mask fits the room kept for it");
    sigset_t all;
    sigfillset(&all);
    held = pthread_sigmask(SIG_BLOCK, &all, reinterpret_cast<sigset_t*>(previous)) == 0;
}

SignalsHeldForNewThread::~SignalsHeldForNewThread() {
    // If blocking failed, previous holds no mask to restore.
    if (held) {
        pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(previous), nullptr);
    }
}

} // namespace platform
