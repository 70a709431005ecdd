#!/usr/bin/env bash
# Builds the Qt-free part with ThreadSanitizer (clang) and runs the tests in which
# several threads load and save at once, and those of hosts whose dlopen is wrapped (as
# ThreadSanitizer wraps it); any report fails the run. A few minutes at most.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${BUILD_DIR:-build-tsan}
cc=$(command -v clang-14 || command -v clang)
cxx=$(command -v clang++-14 || command -v clang++)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMP2M_WITH_QT=OFF \
  -DMP2M_SANITIZE_THREAD=ON -DMP2M_WARNINGS_AS_ERRORS=ON -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" ${CMAKE_ARGS:-}
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target concurrency_tests wrapped_loader_tests \
  stream_module_copies stream_double_first dialog_double
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
# No library path: the module must find its companions beside itself under TSan's dlopen.
unset LD_LIBRARY_PATH
ctest --test-dir "$build" --output-on-failure -j"${JOBS:-$(nproc)}" \
  -R '^(Threads|InPlaceRace|WrappedLoader)\.'
