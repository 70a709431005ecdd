// A thread that a library starts inside its host's process must not take the host's
// signals: a signal sent to the process goes to any one of its threads that does not
// block it, and a host waiting for one in its own thread (a timer, a stop request that
// interrupts a read) would never see it. Held while such a thread is created, this
// blocks every signal in the creating thread, so that the new thread starts with all of
// them blocked, and gives the creating thread its own mask back when it goes.
#ifndef MP2M_PLATFORM_THREAD_SIGNALS_H
#define MP2M_PLATFORM_THREAD_SIGNALS_H

namespace platform {

class SignalsHeldForNewThread {
public:
    SignalsHeldForNewThread();
    ~SignalsHeldForNewThread();
    SignalsHeldForNewThread(const SignalsHeldForNewThread&) = delete;
    SignalsHeldForNewThread& operator=(const SignalsHeldForNewThread&) = delete;

private:
    // The creating thread's mask (a sigset_t where there is one).
    alignas(8) unsigned char previous[128];
    bool held = false;
};

} // namespace platform

#endif
