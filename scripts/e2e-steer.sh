#!/usr/bin/env bash
# End-to-end check of playing without a pointer (the game built beforehand; this builds nothing):
#
#   scripts/e2e-steer.sh [BINARY]   BINARY defaults to build/sumsplash
#   SHOTS_DIR=DIR                   where the screenshots go (default build/shots)
#
# At 540x960, 360x640 and 1280x720, a whole game with no pointer at all, once by the keyboard
# (real X key presses: Tab and Enter through the menus, Left/Right and A/D held to steer the
# brush through a whole round, the name typed) and once by a game controller (SDL's virtual
# joystick, fed from a script file: the pad and A through the menus, the stick and the pad to
# steer, A for the name's OK, B back and to the quit question). Each round must end, leave answer
# records (the brush reached buckets) and the table; each game must quit cleanly with no errors.
# Then, at 540x960, a round of buckets that wait played by two keys alone (Space steps the
# highlight, Enter chooses), from the menus (Space shows the focus, then presses) to the table.
set -euo pipefail

BIN="${1:-build/sumsplash}"
SHOTS_DIR="${SHOTS_DIR:-build/shots}"
export SDL_AUDIODRIVER=dummy
export SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1

fail() {
  echo "e2e-steer: FAIL: $*" >&2
  exit 1
}
pass() { echo "e2e-steer: ok: $*"; }

[ -x "$BIN" ] || fail "no executable at '$BIN' (build it first, or pass its path)"
for tool in Xvfb convert xdotool; do
  command -v "$tool" >/dev/null || fail "'$tool' is not installed (scripts/deps.sh installs it)"
done
mkdir -p "$SHOTS_DIR"

WORK="$(mktemp -d)"
GAME_PID=""
# shellcheck source=scripts/xvfb.sh
. "$(dirname "$0")/xvfb.sh"
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill "$GAME_PID" 2>/dev/null || true; fi
  xvfb_stop
  rm -rf "$WORK"
}
trap cleanup EXIT
xvfb_start "$WORK/xvfb.log" || fail "no private X display (Xvfb)"

PROBE_MENU="120 400 53 182 83;120 540 47 128 237"
PROBE_GRADE="200 400 242 137 42;470 380 57 134 237"
PROBE_OPERATION="60 380 62 185 91;315 380 242 142 52"
PROBE_ROUND="200 110 241 197 143;200 175 156 91 42"
PROBE_NAME="180 735 53 182 83;440 600 255 255 255"
PROBE_TABLE="120 540 255 250 240;210 840 47 128 237;470 840 240 88 143"
PROBE_QUIT="200 445 53 182 83;200 560 242 137 42"

to_window() {
  awk -v w="$W" -v h="$H" -v x="$1" -v y="$2" 'BEGIN {
    s = (w / 540 < h / 960) ? w / 540 : h / 960
    bw = int(540 * s + 0.5); bh = int(960 * s + 0.5)
    printf "%d %d", int((w - bw) / 2) + x * s, int((h - bh) / 2) + y * s }'
}
alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "$RUN: the game ended early while $1 (log: $(tail -3 "$GAME_LOG"))"; }
grab() { timeout 10 import -window "$WID" "$1" 2>/dev/null || fail "$RUN: no screenshot of the window into $1"; }
shows() {
  local x y r g b wx wy got
  while read -r x y r g b; do
    read -r wx wy <<<"$(to_window "$x" "$y")"
    got="$(convert "$1" -format "%[fx:int(255*p{$wx,$wy}.r+0.5)] %[fx:int(255*p{$wx,$wy}.g+0.5)] %[fx:int(255*p{$wx,$wy}.b+0.5)]" info:)"
    awk -v got="$got" -v r="$r" -v g="$g" -v b="$b" 'BEGIN { split(got, c, " ")
      d1 = c[1] - r; d2 = c[2] - g; d3 = c[3] - b
      exit !(d1 * d1 <= 100 && d2 * d2 <= 100 && d3 * d3 <= 100) }' || return 1
  done <<<"${2//;/$'\n'}"
}
# Waits up to $3 s for the screen $2 and keeps a screenshot of it as $SHOTS_DIR/$1.
screen_is() {
  local deadline=$((SECONDS + $3))
  while :; do
    alive "waiting for ${1%.png}"
    grab "$WORK/poll.png"
    shows "$WORK/poll.png" "$2" && break
    [ "$SECONDS" -lt "$deadline" ] || { cp "$WORK/poll.png" "$SHOTS_DIR/$1"; fail "$RUN: ${1%.png} did not show within $3 s (last screen: $SHOTS_DIR/$1)"; }
    sleep 0.2
  done
  cp "$WORK/poll.png" "$SHOTS_DIR/$1"
}
game_ends() {
  for _ in $(seq 1 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "$RUN: Quit did not end the game within 10 s"
  set +e
  wait "$GAME_PID"
  local rc=$?
  set -e
  GAME_PID=""
  [ "$rc" -eq 0 ] || fail "$RUN: the game quit with $rc (log: $(tail -3 "$GAME_LOG"))"
  ! grep -q "^error:" "$GAME_LOG" || fail "$RUN: errors were logged: $(grep '^error:' "$GAME_LOG" | head -3)"
}
round_played() {
  local records
  records="$("$BIN" --print-records --data-dir "$1" | wc -l)"
  [ "$records" -gt 1 ] || fail "$RUN: the round left no answer record: the brush never reached a bucket"
  "$BIN" --print-scores --data-dir "$1" | grep -qP "^1\tAddition\t[0-9]+\t$2\t" ||
    fail "$RUN: the table holds no row for '$2': $("$BIN" --print-scores --data-dir "$1" | head -3)"
}
# Steers until the round is over: $1 and $2 start and stop steering one way, $3 and $4 the other.
steer_round() {
  local deadline=$((SECONDS + 240)) n=0
  until grep -q "did the if statement" "$GAME_LOG"; do
    alive "playing the round"
    [ "$SECONDS" -lt "$deadline" ] || fail "$RUN: the round did not end within 240 s"
    if [ $((n % 2)) -eq 0 ]; then $1; sleep 0.35; $2; else $3; sleep 0.35; $4; fi
    n=$((n + 1))
    sleep 0.5
    if [ "$n" -eq 6 ]; then grab "$SHOTS_DIR/$RUN-round.png"; fi
  done
}
start_game() {
  xdotool mousemove 1279 1099  # the pointer off the window: no mouse hovers over the brush
  GAME_LOG="$WORK/$RUN.log"
  # As the child Kim (a profile of one): Play goes straight on, and the end screen holds the name.
  "$BIN" --seed 13 --size "$W"x"$H" --data-dir "$WORK/$RUN" --log "$GAME_LOG" --profile Kim "$@" 2>/dev/null &
  GAME_PID=$!
  WID="$(timeout 20 xdotool search --sync --onlyvisible --name '^Sum Splash$' | head -1)" || fail "$RUN: the window did not appear"
}

SIZES="${STEER_SIZES:-540x960 360x640 1280x720}"  # fewer, and STEER_ONLY=keys|pad, while working on it
key() {
  xdotool key "$1"
  sleep 0.25
}
for size in $SIZES; do
  [ "${STEER_ONLY:-keys}" = keys ] || break
  W=${size%x*} H=${size#*x} RUN="steer-keys-$size"
  start_game
  screen_is "$RUN-1-menu.png" "$PROBE_MENU" 20
  key Tab; key Return
  screen_is "$RUN-2-grade.png" "$PROBE_GRADE" 10
  key Tab; key Return
  screen_is "$RUN-3-operation.png" "$PROBE_OPERATION" 10
  key Tab; key Return
  screen_is "$RUN-4-round.png" "$PROBE_ROUND" 10
  steer_round "xdotool keydown Right" "xdotool keyup Right" "xdotool keydown a" "xdotool keyup a"
  screen_is "$RUN-5-end.png" "$PROBE_NAME" 10
  xdotool key --repeat 3 --delay 60 BackSpace  # the child's own name, there already
  xdotool type --delay 60 "Kim"
  key Return
  screen_is "$RUN-6-table.png" "$PROBE_TABLE" 10
  key Escape
  screen_is "$RUN-7-menu.png" "$PROBE_MENU" 10
  key Escape
  screen_is "$RUN-8-quit.png" "$PROBE_QUIT" 10
  key Tab; key Tab; key Return
  game_ends
  round_played "$WORK/$RUN" Kim
  pass "a whole game by the keyboard alone at $size, steering with Left/Right and A/D ($SHOTS_DIR/$RUN-*.png)"
done

for size in $SIZES; do
  [ "${STEER_ONLY:-pad}" = pad ] || break
  W=${size%x*} H=${size#*x} RUN="steer-pad-$size"
  PAD="$WORK/$RUN.pad"
  : >"$PAD"
  pad() {
    echo "$*" >>"$PAD"
    sleep 0.25
  }
  tap() { pad press "$1"; pad release "$1"; }
  start_game --virtual-gamepad "$PAD"
  screen_is "$RUN-1-menu.png" "$PROBE_MENU" 20
  tap a; tap a  # the first shows the focus, on Play; the second presses
  screen_is "$RUN-2-grade.png" "$PROBE_GRADE" 10
  tap a; tap a
  screen_is "$RUN-3-operation.png" "$PROBE_OPERATION" 10
  tap a; tap a
  screen_is "$RUN-4-round.png" "$PROBE_ROUND" 10
  steer_round "pad axis leftx 1" "pad axis leftx 0" "pad press left" "pad release left"
  screen_is "$RUN-5-end.png" "$PROBE_NAME" 10
  tap a  # the name field takes it as Enter: no name typed
  screen_is "$RUN-6-table.png" "$PROBE_TABLE" 10
  tap b
  screen_is "$RUN-7-menu.png" "$PROBE_MENU" 10
  tap b
  screen_is "$RUN-8-quit.png" "$PROBE_QUIT" 10
  tap a; tap down; tap a  # Keep playing, then Quit under it
  game_ends
  grep -q "virtual gamepad: attached" "$GAME_LOG" || fail "$RUN: the virtual gamepad was not attached"
  round_played "$WORK/$RUN" ""
  pass "a whole game by a game controller alone at $size (SDL's virtual joystick), steering with the stick and the pad ($SHOTS_DIR/$RUN-*.png)"
done
# ---- buckets that wait, played by two keys only: Space steps, Enter chooses ------------------
if [ "${STEER_ONLY:-wait}" = wait ]; then
  W=540 H=960 RUN="steer-wait"
  start_game --setting waiting_buckets=on --setting relaxed_equations=10
  screen_is "$RUN-1-menu.png" "$PROBE_MENU" 20
  for probe in "$PROBE_GRADE" "$PROBE_OPERATION" "$PROBE_ROUND"; do
    key space; key space  # the first shows the focus, the second presses
    screen_is "$RUN-poll.png" "$probe" 10
  done
  deadline=$((SECONDS + 240)) n=0
  until grep -q "did the if statement" "$GAME_LOG"; do
    alive "playing the round"
    [ "$SECONDS" -lt "$deadline" ] || fail "$RUN: the round did not end within 240 s"
    sleep 1.2
    for _ in $(seq 1 $((n % 3))); do key space; done
    [ "$n" -eq 1 ] && grab "$SHOTS_DIR/$RUN-2-waiting.png"
    # Not once the round is over: that Return would confirm the end screen's name unseen.
    grep -q "did the if statement" "$GAME_LOG" && break
    key Return
    n=$((n + 1))
  done
  screen_is "$RUN-3-end.png" "$PROBE_NAME" 10
  key Return
  screen_is "$RUN-4-table.png" "$PROBE_TABLE" 10
  key Escape
  screen_is "$RUN-5-menu.png" "$PROBE_MENU" 10
  key Escape
  screen_is "$RUN-6-quit.png" "$PROBE_QUIT" 10
  key Tab; key Tab; key Return
  game_ends
  answers="$("$BIN" --print-records --data-dir "$WORK/$RUN" | awk 'NR > 1' | wc -l)"
  [ "$answers" -eq 10 ] || fail "$RUN: the relaxed round of 10 sums left $answers answer records"
  pass "buckets that wait: a round of 10 sums by Space and Enter alone, in $n presses of Enter ($SHOTS_DIR/$RUN-*.png)"
fi
echo "e2e-steer: all checks passed; screenshots in $SHOTS_DIR"
