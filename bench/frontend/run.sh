#!/usr/bin/env bash
# Front-end measurements in one run: starts its own Xvfb (software rendering, no GPU), then
# bench_frontend report beside a bare SDL window. Builds nothing.
#
#   bench/frontend/run.sh [BUILD_DIR]     default build; needs BUILD_DIR/bench_frontend and sumsplash
set -euo pipefail

BUILD="${1:-build}"
BENCH="$BUILD/bench_frontend"
GAME="$BUILD/sumsplash"
[ -x "$BENCH" ] && [ -x "$GAME" ] || { echo "bench: build $BENCH and $GAME first" >&2; exit 1; }

# shellcheck source=scripts/xvfb.sh
. "$(dirname "$0")/../../scripts/xvfb.sh"
xvfb_start || exit 1
trap xvfb_stop EXIT

export SDL_AUDIODRIVER=dummy
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
"$BENCH" report --game "$GAME" --runs 11
