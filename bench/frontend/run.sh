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

n=""
for d in $(seq 99 160); do
  if [ ! -e "/tmp/.X11-unix/X$d" ] && [ ! -e "/tmp/.X$d-lock" ]; then n="$d"; break; fi
done
[ -n "$n" ] || { echo "bench: no free X display" >&2; exit 1; }
Xvfb ":$n" -screen 0 1280x1100x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill "$XVFB" 2>/dev/null || true; wait "$XVFB" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done

export DISPLAY=":$n" SDL_AUDIODRIVER=dummy
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
"$BENCH" report --game "$GAME" --runs 11
