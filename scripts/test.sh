#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test: the unit and
# whole-flow tests through CTest, the game end to end under Xvfb and its screenshots, the web
# version built and played in headless Chromium, the tests and a soak under the sanitizers, and
# the fuzz targets.
#
# The game and the web version are built side by side first; then two lanes side by side: the
# checks that play the game in real time, and the ones that only take CPU (the sanitizer build
# and its tests, the fuzz targets). With six cores or more, the desktop's, the screenshots' and
# the browser's checks run side by side too, and so do the sanitizers and the fuzzers. Each
# step's output goes to build-ci/steps/STEP.log, shown when it fails; every step's time is
# printed at the end.
#   JOBS=N     compile jobs (default: the usable cores; the web build beside the game's takes half)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export SDL_AUDIODRIVER=dummy
jobs="${JOBS:-$(nproc)}"
export JOBS="$jobs"
logs=build-ci/steps
mkdir -p "$logs"
rm -f "$logs"/*.time
started=$SECONDS

# step NAME COMMAND...: runs it with its output in $logs/NAME.log and its time in $logs/NAME.time;
# on failure shows the log's end.
step() {
  local name="$1" t0=$SECONDS rc=0
  shift
  "$@" >"$logs/$name.log" 2>&1 || rc=$?
  echo "$name $((SECONDS - t0)) $rc" >"$logs/$name.time"
  if [ "$rc" -ne 0 ]; then
    tail -60 "$logs/$name.log" >&2
    echo "test: step '$name' failed ($rc); the whole log is $logs/$name.log" >&2
  else
    echo "test: $name passed in $((SECONDS - t0)) s"
  fi
  return "$rc"
}

# No test may lean on another's leftovers: each executable again, shuffled, three times over.
shuffled() {
  local found
  found="$(find build-ci -maxdepth 1 -name 'test_*' -type f -executable | sort)"
  [ -n "$found" ] || { echo "test: no test executables in build-ci" >&2; return 1; }
  # shellcheck disable=SC2016
  echo "$found" | xargs -P "$jobs" -I{} sh -c '"$1" --gtest_repeat=3 --gtest_shuffle >"$1.shuffled.log" 2>&1 ||
    { tail -20 "$1.shuffled.log"; echo "test: $1 fails when shuffled and repeated" >&2; exit 1; }' sh {}
}

build_ci() { cmake --preset ci >/dev/null && cmake --build build-ci -j"$jobs"; }
build_asan() { cmake --preset sanitize >/dev/null && cmake --build build-asan -j"$jobs"; }
build_fuzz() {
  cmake --preset fuzz -B build-fuzz >/dev/null && cmake --build build-fuzz -j"$jobs" --target IntArrayFuzz TextArrayFuzz ConfigFuzz OptionsFuzz StoreFuzz RasterFuzz
}
# The web version from the same sources (its libraries built once and cached outside the clone).
build_web() { WEB_JOBS="$(((jobs + 1) / 2))" bash scripts/web.sh --build-only; }
ctest_ci() { ctest --test-dir build-ci --output-on-failure --timeout 120 -j"$jobs"; }
shots_dir="${SHOTS_DIR:-build-ci/shots}"
e2e() { SHOTS_DIR="$shots_dir" bash scripts/e2e.sh build-ci/sumsplash; }
# Played with no pointer: keys and a virtual game controller at three sizes, buckets that wait by two keys.
e2e_steer() { SHOTS_DIR="$shots_dir" bash scripts/e2e-steer.sh build-ci/sumsplash; }
# The round, every tutorial panel, the end screen, the menus and the cards at three sizes.
shots() { SHOTS_DIR="$shots_dir" bash scripts/shots.sh build-ci/sumsplash; }
# Played in headless Chromium; its screenshots go beside the desktop's.
web_e2e() { SHOTS_DIR="$shots_dir" bash scripts/web-e2e.sh build-web/site; }
# The same tests and a soak of 1000 rounds under the address, leak and undefined-behaviour
# sanitizers (built above); then every fuzz target for a minute, side by side.
sanitize() { bash scripts/sanitize.sh 1000; }
fuzz() { FUZZ_SECONDS="${FUZZ_SECONDS:-60}" bash fuzz/build_and_run.sh; }

# Runs the given functions side by side (each as a step named after it); fails when any fails.
side_by_side() {
  local pids=() f rc=0
  for f in "$@"; do
    step "${f//_/-}" "$f" &
    pids+=($!)
  done
  for f in "${pids[@]}"; do wait "$f" || rc=1; done
  return "$rc"
}
real_time() {
  step ctest ctest_ci && step shuffled shuffled || return 1
  if [ "$jobs" -ge 6 ]; then
    side_by_side e2e e2e_steer shots web_e2e
  else
    step e2e e2e && step e2e-steer e2e_steer && step shots shots && step web-e2e web_e2e
  fi
}
sanitizers() { step build-asan build_asan && step sanitize sanitize; }
fuzzers() { step build-fuzz build_fuzz && step fuzz fuzz; }
cpu_only() {
  if [ "$jobs" -ge 6 ]; then
    local a b rc=0
    sanitizers &
    a=$!
    fuzzers &
    b=$!
    wait "$a" || rc=1
    wait "$b" || rc=1
    return "$rc"
  fi
  sanitizers && fuzzers
}

report() {
  local rc=$?
  echo "test: the steps' times (seconds; build-ci/steps/ has their logs):"
  cat "$logs"/*.time 2>/dev/null | sort -k2,2nr | awk '{ printf "  %-12s %5d s%s\n", $1, $2, ($3 == 0 ? "" : "  FAILED") }'
  echo "test: $((SECONDS - started)) s in all"
  exit "$rc"
}
trap report EXIT

side_by_side build_ci build_web
lanes=()
real_time &
lanes+=($!)
cpu_only &
lanes+=($!)
rc=0
for p in "${lanes[@]}"; do wait "$p" || rc=1; done
[ "$rc" -eq 0 ] || { echo "test: FAILED" >&2; exit 1; }
echo "test: every check passed"
