// Times a dialog open without a person: notes when the first modal dialog of the running
// application has been exposed and painted, then rejects it so that exec() returns.
#ifndef MP2M_BENCH_EXPOSURE_PROBE_H
#define MP2M_BENCH_EXPOSURE_PROBE_H

#include <chrono>

using BenchClock = std::chrono::steady_clock;

// Watches every application constructed from now on, including one that a module
// creates inside its own call.
void armExposureProbe();

// When the last watched dialog had been painted; the epoch when none was.
BenchClock::time_point lastDialogPainted();

#endif
