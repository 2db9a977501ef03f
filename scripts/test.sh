#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test: the unit and
# whole-flow tests through CTest, then the game end to end under Xvfb, then the web version built
# and played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export SDL_AUDIODRIVER=dummy
jobs="${JOBS:-$(nproc)}"

cmake --preset ci >/dev/null
cmake --build build-ci -j"$jobs"
ctest --test-dir build-ci --output-on-failure --timeout 120 -j"$jobs"
# No test may lean on another's leftovers: each executable again, shuffled, three times over.
shuffled=""
for t in build-ci/test_*; do
  [ -x "$t" ] || continue
  shuffled=yes
  "$t" --gtest_repeat=3 --gtest_shuffle >"build-ci/$(basename "$t").shuffled.log" 2>&1 ||
    { tail -20 "build-ci/$(basename "$t").shuffled.log"; echo "test: $t fails when shuffled and repeated" >&2; exit 1; }
done
[ -n "$shuffled" ] || { echo "test: no test executables in build-ci" >&2; exit 1; }

SHOTS_DIR="${SHOTS_DIR:-build-ci/shots}" bash scripts/e2e.sh build-ci/sumsplash
# Played with no pointer: keys and a virtual game controller at three sizes, buckets that wait by two keys.
SHOTS_DIR="${SHOTS_DIR:-build-ci/shots}" bash scripts/e2e-steer.sh build-ci/sumsplash
# The round, every tutorial panel and the end screen at 540x960, 360x640 and 1280x720, to look at.
SHOTS_DIR="${SHOTS_DIR:-build-ci/shots}" bash scripts/shots.sh build-ci/sumsplash

# The web version from the same sources (its libraries built once and cached outside the clone),
# played in headless Chromium; its screenshots go beside the desktop's.
bash scripts/web.sh --build-only
SHOTS_DIR="${SHOTS_DIR:-build-ci/shots}" bash scripts/web-e2e.sh build-web

# The same tests and a soak of 1000 rounds under the address, leak and undefined-behaviour
# sanitizers; then the stored-array readers fuzzed for a minute each.
bash scripts/sanitize.sh 1000
FUZZ_SECONDS="${FUZZ_SECONDS:-60}" bash fuzz/build_and_run.sh
