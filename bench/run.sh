#!/usr/bin/env bash
# Release measurements in one run, each beside the bare window (bench_bare: a window that links
# SDL2 alone, set up as the game's software path is, one clear and present), once on every core
# and once pinned to two ($PIN_CORES, default 0,1). Each ratio is the median of the ratios of
# interleaved pairs (the game's run to the bare window's beside it), as the machine's load moves
# both:
#   1. launch to the first presented frame of the main menu, a returning player's (data and the
#      first screen's kept rasters there) and a new player's first (none), 11 runs of each
#   2. resident memory at the main menu once it has settled, against the bare window's
#   3. CPU while the main menu idles (after its pop-in animations), against a bare window that
#      waits for events and draws nothing (an idle program's floor is about zero)
#   4. CPU per frame of a busy round (grade 4 multiplication, the autoplay bot; 5 pairs),
#      against the bare window paced at 60 frames a second (a run of it before each pair)
#   5. a headless grade-4 round (round_bench)
#   6. the installed size of the game's own files
# Builds Release into its own folder (as scripts/package.sh does: /usr prefix, Debian's hardening
# flags, no source-tree assets), installs it with --strip into a temporary prefix and measures
# the installed game there, in windows on a private Xvfb (SDL's software renderer, 540x960,
# SDL_AUDIODRIVER=dummy). Prints a table at the end; exits 3 when a goal is missed.
#
#   bench/run.sh [BUILD_DIR]      default build-rbench
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
BUILD="${1:-$root/build-rbench}"
RUNS=11            # launches, for the median
SETTLE=2.5         # s after launch before the menu is sampled (its pop-ins take 0.3 s)
WINDOW=10          # s of sampling at the menu
ROUND_SHORT=60     # the busy round: CPU of a run of ROUND_LONG frames minus one of ROUND_SHORT,
ROUND_LONG=660     # so that start-up drops out
ROUND_PAIRS=5      # the median of this many such pairs: the bot plays in real time, so one round's
                   # frames differ from the next's (one pair spreads by about 15 %); the bare
                   # window's frame is taken as often, beside them, as the machine's load moves both
PIN_CORES="${PIN_CORES:-0,1}"  # the second pass runs on these two cores only

# shellcheck source=scripts/xvfb.sh
. "$root/scripts/xvfb.sh"
WORK="$(mktemp -d /tmp/sumsplash-rbench.XXXXXX)"
CHILD=""
cleanup() {
  [ -n "$CHILD" ] && kill "$CHILD" 2>/dev/null && wait "$CHILD" 2>/dev/null
  xvfb_stop
  rm -rf "$WORK"
  return 0
}
trap cleanup EXIT

# ---- build and install -------------------------------------------------------------------------
echo "== build (Release) in $BUILD" >&2
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset release -B "$BUILD" -DSUMSPLASH_BENCH=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
targets=(sumsplash bench_frontend bench_bare sumsplash_packaging_files)
have_round_bench=0
if cmake --build "$BUILD" --target help | grep '\bround_bench\b' >/dev/null; then
  targets+=(round_bench)
  have_round_bench=1
else
  echo "bench: no round_bench (install libbenchmark-dev); its row stays empty" >&2
fi
cmake --build "$BUILD" -j"${JOBS:-$(nproc)}" --target "${targets[@]}" >"$WORK/build.log" 2>&1 ||
  { tail -30 "$WORK/build.log" >&2; echo "bench: the build failed" >&2; exit 1; }

PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" --strip >/dev/null
GAME="$PREFIX/games/sumsplash"
BENCH="$BUILD/bench_frontend"
BARE="$BUILD/bench_bare"
# The installed game finds its assets beside itself; said outright in case a package is installed
# on this machine too. Settings, config, high scores and the first screen's kept rasters stay in
# this run's folder (so the first launch makes them, and the others read them, as a player's do).
export SUMSPLASH_ASSETS="$PREFIX/share/sumsplash/assets"
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/share" XDG_CACHE_HOME="$WORK/cache"
DATA="$WORK/data"
"$GAME" --version >/dev/null

# ---- a private X display -------------------------------------------------------------------------
xvfb_start || exit 1
export SDL_AUDIODRIVER=dummy

calc() { awk "BEGIN { printf \"%.${2:-1}f\", $1 }"; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime of every thread
kib() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
HZ="$(getconf CLK_TCK)"

# Samples the process $1 from $SETTLE s after its start for $WINDOW s: sets IDLE (% of one core,
# utime+stime from /proc/PID/stat), RSS (median VmRSS, MiB, every 0.5 s) and HWM (peak, MiB).
sample() {
  local pid="$1" t0="$2" c1 c2 w1 w2 rss=()
  sleep "$(calc "$SETTLE - ($(date +%s.%N) - $t0)" 3 | sed 's/^-.*/0/')"
  c1="$(ticks "$pid")" w1="$(date +%s.%N)"
  for _ in $(seq 1 $((WINDOW * 2))); do
    sleep 0.5
    rss+=("$(kib "$pid" VmRSS)")
  done
  c2="$(ticks "$pid")" w2="$(date +%s.%N)"
  HWM="$(calc "$(kib "$pid" VmHWM) / 1024")"
  IDLE="$(calc "100 * ($c2 - $c1) / $HZ / ($w2 - $w1)" 2)"
  RSS="$(calc "$(printf '%s\n' "${rss[@]}" | median) / 1024")"
}

# User plus system CPU (s) of a whole command, all its threads, from bash's own accounting.
cpu_of() {
  local TIMEFORMAT='%3U %3S' out
  out="$({ time "$@" >/dev/null 2>&1; } 2>&1)" || { echo "bench: failed: $*" >&2; exit 1; }
  awk '{ print $1 + $2 }' <<<"$out"
}

# "median min max" of the numbers on stdin, to $2 decimals.
spread() { sort -n | awk -v d="${1:-2}" '{ v[NR] = $1 } END { f = "%." d "f"; printf f " " f " " f "\n", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

# Measurements 1 to 4, the bare window and the game side by side, with the command prefix $PIN
# (empty, or taskset to two cores). Sets the figures with the suffix $1.
measure() {
  local s="$1"
  echo "== [$s] 1. launch to the main menu's first frame ($RUNS runs of each)" >&2
  $PIN "$BENCH" launch --game "$GAME" --runs "$RUNS" >"$WORK/launch.txt"
  field() { awk -v k="$1" -v c="$2" '$1 == k { print $c }' "$WORK/launch.txt"; }
  printf -v "BARE_LAUNCH_$s" %s "$(field bare_first_present 2)"
  printf -v "GAME_LAUNCH_$s" %s "$(field game_first_present 2)"
  printf -v "NEW_LAUNCH_$s" %s "$(field new_first_present 2)"
  printf -v "GAME_LAUNCH_RANGE_$s" %s "$(field game_first_present 3)–$(field game_first_present 4)"
  printf -v "WARM_RATIO_$s" %s "$(field warm_ratio 2)"
  printf -v "WARM_SPREAD_$s" %s "$(field warm_ratio 3)–$(field warm_ratio 6)"
  printf -v "NEW_RATIO_$s" %s "$(field new_ratio 2)"
  printf -v "NEW_SPREAD_$s" %s "$(field new_ratio 3)–$(field new_ratio 6)"
  printf -v "BARE_EXIT_$s" %s "$(field bare_exit_after_1_frame 2)"
  printf -v "GAME_EXIT_$s" %s "$(field game_exit_after_1_frame 2)"

  local frames t0 seconds
  frames=$(calc "($SETTLE + $WINDOW + 1.5) * 60" 0)
  seconds=$(calc "$SETTLE + $WINDOW + 1.5" 1)
  echo "== [$s] 2, 3. the bare window, waiting for events, for $seconds s" >&2
  t0="$(date +%s.%N)"
  $PIN "$BARE" idle --seconds "$seconds" &
  CHILD=$!
  sample "$CHILD" "$t0"
  wait "$CHILD"
  CHILD=""
  printf -v "BARE_IDLE_$s" %s "$IDLE"
  printf -v "BARE_RSS_$s" %s "$RSS"
  printf -v "BARE_HWM_$s" %s "$HWM"

  echo "== [$s] 2, 3. the game at the main menu, for $frames frames" >&2
  t0="$(date +%s.%N)"
  $PIN "$GAME" --renderer software --size 540x960 --seed 1 --data-dir "$DATA" --frames "$frames" >"$WORK/menu.log" 2>&1 &
  CHILD=$!
  sample "$CHILD" "$t0"
  # A still menu steps less often than 60 times a second, so its frames run out later: asked to
  # quit, as a window manager would.
  kill -TERM "$CHILD"
  wait "$CHILD" || { echo "bench: the menu run failed: $(tail -3 "$WORK/menu.log")" >&2; exit 1; }
  CHILD=""
  printf -v "MENU_IDLE_$s" %s "$IDLE"
  printf -v "MENU_RSS_$s" %s "$RSS"
  printf -v "MENU_HWM_$s" %s "$HWM"

  echo "== [$s] 4. a busy round: $ROUND_LONG and $ROUND_SHORT frames, $ROUND_PAIRS times" >&2
  round() {
    cpu_of $PIN "$GAME" --renderer software --size 540x960 --seed 1 --data-dir "$DATA" --scene SampleScene --grade 4 \
      --op mul --autoplay --frames "$1"
  }
  local cpu_long cpu_short b p per=() whole=() bare=() ratio=()
  for _ in $(seq 1 "$ROUND_PAIRS"); do
    b="$($PIN "$BARE" frames --frames "$ROUND_LONG")"  # CPU per frame after a 60-frame warm-up
    cpu_long="$(round "$ROUND_LONG")"
    cpu_short="$(round "$ROUND_SHORT")"
    p="$(calc "1000 * ($cpu_long - $cpu_short) / ($ROUND_LONG - $ROUND_SHORT)" 3)"
    bare+=("$b") per+=("$p") ratio+=("$(calc "$p / $b" 3)")
    whole+=("$(calc "1000 * $cpu_long / $ROUND_LONG" 3)")
  done
  printf -v "BARE_FRAME_$s" %s "$(calc "$(printf '%s\n' "${bare[@]}" | median)" 2)"
  printf -v "ROUND_FRAME_$s" %s "$(calc "$(printf '%s\n' "${per[@]}" | median)" 2)"
  printf -v "ROUND_WHOLE_$s" %s "$(calc "$(printf '%s\n' "${whole[@]}" | median)" 2)"
  read -r "FRAME_RATIO_$s" lo hi < <(printf '%s\n' "${ratio[@]}" | spread 2)
  printf -v "FRAME_SPREAD_$s" %s "$lo–$hi"
}

PIN="" measure all
PIN="taskset -c $PIN_CORES" measure pinned

HEADLESS_ADD="" HEADLESS_MUL=""
if [ "$have_round_bench" = 1 ]; then
  echo "== 5. headless grade-4 rounds (round_bench, medians of 3)" >&2
  "$BUILD/round_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=csv \
    2>/dev/null >"$WORK/round_bench.csv"
  # name,iterations,real_time,cpu_time,time_unit,...; CPU in ms (the benchmark's unit)
  # (the median's name is "BM_Grade4Round/N/process_time_median" or "BM_Grade4Round/N_median")
  rb() { awk -F, -v n="^\"BM_Grade4Round/$1[/_].*median\"$" '$1 ~ n { printf "%.1f", $4 }' "$WORK/round_bench.csv"; }
  HEADLESS_ADD="$(rb 0)" HEADLESS_MUL="$(rb 1)"
fi

echo "== 6. installed size" >&2
SIZE_KIB="$(du -sk "$PREFIX" | cut -f1)"
SIZE="$(calc "$SIZE_KIB / 1024" 2)"
SIZE_BYTES="$(calc "$(du -sb "$PREFIX" | cut -f1) / 1048576" 2)"
BIN_SIZE="$(calc "$(stat -c %s "$GAME") / 1048576" 2)"
ASSETS_SIZE="$(calc "$(du -sk "$PREFIX/share/sumsplash" | cut -f1) / 1024" 2)"

# ---- the table -----------------------------------------------------------------------------------
# verdict VALUE GOAL UNIT: "met", or "MISSED by" the gap.
verdict() {
  if awk "BEGIN { exit !($1 <= $2) }"; then echo "met"
  else echo "**MISSED** by $(calc "$1 - $2" 2) $3 ($(calc "$1 / $2" 2)x)"; fi
}
# The goals of 1 to 4 are set against the bare window of the same run, so that they hold on a
# slower or busier machine as on a faster one; idle is absolute, as the bare window's is about 0.
LAUNCH_RATIO=1.3 NEW_RATIO=1.5 FRAME_RATIO=2 RSS_EXTRA=12 IDLE_MAX=0.1
MISSED=""
# ratio_verdict RATIO GOAL: "met", or "MISSED by" how much the ratio is over.
ratio_verdict() {
  if awk "BEGIN { exit !($1 <= $2) }"; then echo "met"
  else echo "**MISSED** ($1x against ${2}x)"; fi
}
# rows SUFFIX: the table of measurements 1 to 4 for one run.
rows() {
  local s="$1" v
  local -n bl="BARE_LAUNCH_$s" gl="GAME_LAUNCH_$s" nl="NEW_LAUNCH_$s" gr="GAME_LAUNCH_RANGE_$s" \
    wr="WARM_RATIO_$s" ws="WARM_SPREAD_$s" nr="NEW_RATIO_$s" ns="NEW_SPREAD_$s" be="BARE_EXIT_$s" ge="GAME_EXIT_$s" \
    br="BARE_RSS_$s" bh="BARE_HWM_$s" mr="MENU_RSS_$s" mh="MENU_HWM_$s" bi="BARE_IDLE_$s" mi="MENU_IDLE_$s" \
    bf="BARE_FRAME_$s" rf="ROUND_FRAME_$s" rw="ROUND_WHOLE_$s" fr="FRAME_RATIO_$s" fs="FRAME_SPREAD_$s"
  local g2
  g2="$(calc "$br + $RSS_EXTRA" 1)"
  v="$(ratio_verdict "$wr" "$LAUNCH_RATIO")"; MISSED="$MISSED$v"
  echo "| 1. launch to the main menu's first presented frame, warm (medians of $RUNS; ratio: median of the per-run ratios, their range) | $bl ms | $gl ms ($gr) | **${wr}x** ($ws) | <= ${LAUNCH_RATIO}x | $v |"
  v="$(ratio_verdict "$nr" "$NEW_RATIO")"; MISSED="$MISSED$v"
  echo "| a new player's first launch (no data, no kept rasters) | $bl ms | $nl ms | **${nr}x** ($ns) | <= ${NEW_RATIO}x | $v |"
  echo "| launch to exit after 1 frame, warm | $be ms | $ge ms | | | |"
  v="$(verdict "$mr" "$g2" MiB)"; MISSED="$MISSED$v"
  echo "| 2. resident memory at the main menu (VmRSS median over ${WINDOW} s from ${SETTLE} s; peak VmHWM) | $br MiB (peak $bh) | $mr MiB (peak $mh) | +$(calc "$mr - $br" 1) MiB | <= bare + $RSS_EXTRA MiB = $g2 MiB | $v |"
  v="$(verdict "$mi" "$IDLE_MAX" "% of a core")"; MISSED="$MISSED$v"
  echo "| 3. CPU idling at the main menu (utime+stime over ${WINDOW} s from ${SETTLE} s; bare: waiting for events) | $bi % | $mi % | | <= $IDLE_MAX % of a core | $v |"
  v="$(ratio_verdict "$fr" "$FRAME_RATIO")"; MISSED="$MISSED$v"
  echo "| 4. CPU per frame, busy round (grade 4 mul, autoplay; frames $((ROUND_SHORT + 1))–$ROUND_LONG; $ROUND_PAIRS pairs) | $bf ms | $rf ms ($rw ms with start-up) | **${fr}x** ($fs) | <= ${FRAME_RATIO}x | $v |"
}
v5="(not built)"
if [ -n "$HEADLESS_MUL" ]; then
  worst="$(awk "BEGIN { print ($HEADLESS_ADD > $HEADLESS_MUL) ? $HEADLESS_ADD : $HEADLESS_MUL }")"
  v5="$(verdict "$worst" 60 ms)"
fi
v6="$(verdict "$SIZE" 3 MiB)"

echo
echo "Taken $(date -u "+%Y-%m-%d %H:%M UTC") on a machine with \`nproc\` $(nproc), CPU \"$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')\","
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end; Release (Debian's hardening flags), installed with \`--strip\`;"
echo "SDL $(pkg-config --modversion sdl2 2>/dev/null || echo '?'), GCC $(gcc -dumpfullversion 2>/dev/null || echo '?'); Xvfb, software renderer, 540x960, \`SDL_AUDIODRIVER=dummy\`."
echo "Command: \`bench/run.sh\`."
echo
echo "| measurement | bare SDL2 window | Sum Splash | ratio | goal | |"
echo "|---|---|---|---|---|---|"
rows all
echo "| 5. headless grade-4 round, CPU (round_bench median of 3: add / mul) | | ${HEADLESS_ADD:-–} / ${HEADLESS_MUL:-–} ms | | <= 60 ms | $v5 |"
echo "| 6. installed size (\`du\` of the stripped install: binary $BIN_SIZE MiB, assets $ASSETS_SIZE MiB; $SIZE_BYTES MiB of bytes) | | $SIZE MiB | | <= 3 MiB | $v6 |"
echo
echo "Pinned to two cores (\`taskset -c $PIN_CORES\`, bare window and game alike), where start-up threads compete:"
echo
echo "| measurement | bare SDL2 window | Sum Splash | ratio | goal | |"
echo "|---|---|---|---|---|---|"
rows pinned
case "$MISSED$v5$v6" in *MISSED*) exit 3 ;; esac
