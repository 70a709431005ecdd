#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# whole test suite under them; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BUILD_DIR:-build-sanitize}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DMP2M_SANITIZE=ON -DMP2M_WARNINGS_AS_ERRORS=ON \
  ${CMAKE_ARGS:-}
cmake --build "$build" -j"$(nproc)"
# No strict_string_checks: libxkbcommon-x11 strndup()s counted, unterminated X11 reply
# texts, which is correct C but reported in that mode.
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
# The sanitizer runtime intercepts dlopen, so a library's own RUNPATH ($ORIGIN) is not
# searched; the module and the host programs find their companions beside the module by
# its own path all the same, so no library path is set (one would stand in for a
# companion that a test leaves out on purpose).
unset LD_LIBRARY_PATH
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
