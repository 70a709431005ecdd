#include "thread_signals.h"

// Windows has no process-directed signals to hand to another thread.
namespace platform {

SignalsHeldForNewThread::SignalsHeldForNewThread() = default;

SignalsHeldForNewThread::~SignalsHeldForNewThread() = default;

} // namespace platform
