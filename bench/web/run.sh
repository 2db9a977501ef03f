#!/usr/bin/env bash
# The web build's figures (bench/web/web-bench.mjs) beside the desktop build's busy round, in one
# run; see bench/README.md for what each means.
#
#   bench/web/run.sh      builds build-web/site/ and a Release desktop build in build-wbench/ when
#                         missing; prints JSON, then a table
#   XVFB_FROM=N           the first X display the desktop run may take (default 99)
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/site/sumsplash.wasm ] || bash scripts/web.sh --build-only >&2
export PUPPETEER_CORE
PUPPETEER_CORE="$(bash scripts/web-deps.sh --test-tools | tail -1)"
json="$(node bench/web/web-bench.mjs build-web/site)"
echo "$json"

# The desktop build's busy round, as bench/run.sh takes it: CPU of 660 frames minus 60, per frame.
# Release, as the web build is optimised too.
desktop=build-wbench
[ -x "$desktop/sumsplash" ] || {
  cmake -S . -B "$desktop" -DCMAKE_BUILD_TYPE=Release -DSUMSPLASH_TESTS=OFF -DSUMSPLASH_BENCH=OFF >/dev/null &&
    cmake --build "$desktop" -j6 --target sumsplash >&2
}
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
cpu_of() { # CPU seconds (user + system) of one windowed run of $1 frames
  /usr/bin/time -f "%U %S" -o "$data/t" env SDL_AUDIODRIVER=dummy xvfb-run -a -n "${XVFB_FROM:-99}" -s "-screen 0 1280x1024x24" \
    "$desktop/sumsplash" --renderer software --size 540x960 --seed 1 --data-dir "$data" --scene SampleScene \
    --grade 4 --op mul --autoplay --frames "$1" >/dev/null 2>&1
  awk '{ print $1 + $2 }' "$data/t"
}
long="$(cpu_of 660)"
short="$(cpu_of 60)"
perframe="$(awk -v l="$long" -v s="$short" 'BEGIN { printf "%.2f", (l - s) * 1000 / 600 }')"
node -e '
const r = JSON.parse(process.argv[1]), desktop = process.argv[2];
const f = (x, d = 0) => x.toFixed(d);
const files = Object.entries(r.transfer.files).map(([p, b]) => `${p.replace(/^\//, "")} ${f(b / 1024)} KiB`).join(", ");
console.log(`| first drawn frame after navigation, fresh (median of 7) | ${f(r.firstFrame.bare.fresh)} ms | ${f(r.firstFrame.game.fresh)} ms |`);
console.log(`| first drawn frame, second visit (offline copy) | ${f(r.firstFrame.bare.reload)} ms | ${f(r.firstFrame.game.reload)} ms |`);
console.log(`| first load, bytes transferred (gzip) | | ${f(r.transfer.totalBytes / 1048576, 2)} MiB: ${files} |`);
console.log(`| busy round, frames a second | ${f(r.busyRound.bare.fps, 1)} | ${f(r.busyRound.game.fps, 1)} |`);
console.log(`| busy round, main-thread CPU per frame (desktop build: ${desktop} ms) | ${f(r.busyRound.bare.cpuPerFrameMs, 2)} ms | ${f(r.busyRound.game.cpuPerFrameMs, 2)} ms |`);
' "$json" "$perframe"
