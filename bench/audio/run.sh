#!/usr/bin/env bash
# The sound's figures in one run, through SDL's disk audio driver (the mixer's real output, written
# to a file instead of a sound card). Builds nothing.
#   1. every clip's level (bench_audio clips);
#   2. the mixer at its busiest: every clip at once, then three seconds of shots five times a
#      second over enemy hits, bucket touches, splats and cues (bench_audio burst);
#   3. a whole round played by the bot in a window on a private Xvfb, from the round's first frame
#      until the game quits after the end-score screen: RMS of every second and of the whole,
#      peak, clipped samples (grades 1 and 2 hear the voice over it);
#   4. the voice in every language: how soon a text sounds, a new one cutting off the old, and
#      its peak and clipping in the mix (bench_audio voice);
#   5. the voice against the effects, mixed offline by the game's own mix: loudness per
#      language, energy above 11 kHz, frames of speech 10 dB clear of the effects, clicks at
#      cuts (bench_audio speech).
# About as long as the round (a grade-2 round runs two to five minutes of real time). Exits 3
# when a goal is missed.
#
#   bench/audio/run.sh [BUILD_DIR [GRADE OP [SEED]]]     default build 2 add 3
#   KEEP=DIR bench/audio/run.sh ...                      keeps the recordings (raw, stereo, 44100 Hz,
#                                                        32-bit float) and the game's log in DIR
#   XVFB_FROM=N bench/audio/run.sh ...                   the first X display number to try (99; scripts/xvfb.sh)
set -euo pipefail

BUILD="${1:-build}"
GRADE="${2:-2}"
OP="${3:-add}"
SEED="${4:-3}"
BENCH="$BUILD/bench_audio"
GAME="$BUILD/sumsplash"
[ -x "$BENCH" ] && [ -x "$GAME" ] || { echo "bench: build $BENCH and $GAME first" >&2; exit 1; }

WORK="$(mktemp -d /tmp/sumsplash-audio.XXXXXX)"
# shellcheck source=scripts/xvfb.sh
. "$(dirname "$0")/../../scripts/xvfb.sh"
trap 'xvfb_stop; rm -rf "$WORK"' EXIT
missed=0
step() {
  set +e
  "$@"
  local rc=$?
  set -e
  [ "$rc" -eq 0 ] && return 0
  [ "$rc" -eq 3 ] && { missed=1; return 0; }
  echo "bench: '$*' failed ($rc)" >&2
  exit 1
}

echo "== 1. the clips (44100 Hz)"
step "$BENCH" clips

echo "== 2. the mixer at its busiest (disk driver)"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/burst.raw" "$BENCH" burst 2>/dev/null
step "$BENCH" mix "$WORK/burst.raw"

echo "== 3. a grade-$GRADE $OP round played by the bot (seed $SEED, disk driver)"
xvfb_start "$WORK/xvfb.log" || exit 1
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/round.raw" timeout 900 \
  "$GAME" --scene SampleScene --autoplay --rounds 1 --grade "$GRADE" --op "$OP" --seed "$SEED" \
  --data-dir "$WORK/data" --log "$WORK/round.log" >/dev/null 2>&1 ||
  { echo "bench: the round did not play to its end: $(tail -3 "$WORK/round.log")" >&2; exit 1; }
grep -q "^sound: 44100 Hz, 2 channels, 32-bit float" "$WORK/round.log" ||
  { echo "bench: the game's sound did not open as 44100 Hz stereo float: $(grep '^sound' "$WORK/round.log")" >&2; exit 1; }
xvfb_stop
step "$BENCH" mix "$WORK/round.raw" --round

echo "== 4. the voice in every language (disk driver)"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/voice.raw" step "$BENCH" voice 2>/dev/null
step "$BENCH" mix "$WORK/voice.raw"

echo "== 5. the voice against the effects (offline)"
step "$BENCH" speech

if [ -n "${KEEP:-}" ]; then
  mkdir -p "$KEEP"
  cp "$WORK/burst.raw" "$WORK/round.raw" "$WORK/round.log" "$WORK/voice.raw" "$KEEP/"
fi
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); SDL $(pkg-config --modversion sdl2 2>/dev/null || echo '?'), libsamplerate $(pkg-config --modversion samplerate 2>/dev/null || echo '?'), libebur128 $(pkg-config --modversion libebur128 2>/dev/null || echo '?')"
[ "$missed" -eq 0 ] || { echo "bench: a goal was missed" >&2; exit 3; }
