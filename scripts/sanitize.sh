#!/usr/bin/env bash
# The sanitizer pass: every test, then the soak of many rounds through the menus, in a build with
# the address, leak and undefined-behaviour sanitizers. Any report fails the run.
#   scripts/sanitize.sh [ROUNDS]      (default 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-1000}"
build=build-asan
cmake --preset sanitize >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
# A small quarantine keeps freed memory from looking like growth in the soak's memory check.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:quarantine_size_mb=4"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure --timeout 300 -j"${JOBS:-$(nproc)}"
"$build/soak" "$rounds"
