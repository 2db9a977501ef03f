#!/usr/bin/env bash
# Screenshots of what a child sees, at the three window sizes we check by eye and in the languages
# whose texts run longest or in another script: rounds in grades 1 and 4, every tutorial panel
# (clicked through with real X input), the end screen before and after a name, with a high score
# and without, the menus, the grown-ups' corner's pages, and the pause card, the grown-ups' gate,
# the premium card and the quit question reached by the keyboard.
# Builds nothing; every picture must have content, and nothing may log an error. Each language and
# size is a pass of its own, on an X display of its own, several side by side; a screen is taken
# once it has changed and holds still, not after a fixed wait (the tutorial's panels, whose
# enemies come over time, keep theirs).
#
#   scripts/shots.sh [BINARY]    BINARY defaults to build/sumsplash
#   SHOTS_DIR=DIR                where they go (default build/shots), as shots-WxH-*.png in English
#                                and shots-LANG-WxH-*.png in the others
#   SHOTS_LANGS="en de ..."      the languages at every size (default "en de uk pseudo": the
#                                pseudo language has every text 40 % longer and accented)
#   SHOTS_MORE_LANGS="fr ..."    the languages at the first size only (default the other
#                                catalogues: fr es pt_BR it nl pl el; "" for none)
#   SHOTS_DISPLAYS="FROM TO"     the X display numbers it may take (default from 130; or
#                                $XVFB_FROM and $XVFB_TO, as every script takes them): five a pass
#   SHOTS_JOBS=N                 passes side by side (default twice the usable cores, at most 12)
#   SHOTS_TRACE=1                each pass's trace, with the seconds, in SHOTS_DIR/trace-*.log
set -euo pipefail

BIN="${1:-build/sumsplash}"
SHOTS_DIR="${SHOTS_DIR:-build/shots}"
SIZES="${SHOTS_SIZES:-540x960 360x640 1280x720}"
LANGS="${SHOTS_LANGS:-en de uk pseudo}"
# Every other catalogue too, at the first size alone: each language's letters and lengths seen.
MORE_LANGS="${SHOTS_MORE_LANGS-fr es pt_BR it nl pl el}"
export SDL_AUDIODRIVER=dummy

fail() {
  echo "shots: FAIL: $*" >&2
  exit 1
}
[ -x "$BIN" ] || fail "no executable at '$BIN' (build it first, or pass its path)"
for tool in Xvfb convert import xdotool; do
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
}
trap 'cleanup; jobs -rp | xargs -r kill 2>/dev/null; wait; rm -rf "$WORK"' EXIT
read -r DISPLAYS_FROM DISPLAYS_TO <<<"${SHOTS_DISPLAYS:-${XVFB_FROM:-130} ${XVFB_TO:-}}"

blank() { awk -v s="$(convert "$1" -format '%[fx:standard_deviation]' info:)" 'BEGIN { exit !(s <= 0.03) }'; }
not_blank() {
  [ -s "$1" ] || fail "no screenshot at $1"
  ! blank "$1" || fail "$1 looks blank (standard deviation $(convert "$1" -format '%[fx:standard_deviation]' info:))"
}
no_errors() { ! grep -q "^error:" "$1" || fail "$2 logged errors: $(grep '^error:' "$1" | head -3)"; }

# High-score tables of grade 1 addition, filled by the bot headless: one with room for any score
# and one full of scores that a round of nothing does not beat.
for rounds in 4 10; do
  timeout 120 "$BIN" --headless --autoplay --rounds "$rounds" --grade 1 --op add --name Sam --seed 3 \
    --data-dir "$WORK/table-$rounds" --log "$WORK/table-$rounds.log" >/dev/null 2>&1 &
done
for rounds in 4 10; do
  wait -n || fail "the bot could not fill a table (logs: $(tail -3 "$WORK"/table-*.log))"
done

# Starts the game in a window of $size with the given flags and waits for it ($WID).
open_window() {
  "$BIN" --size "$size" "$@" >/dev/null 2>&1 &
  GAME_PID=$!
  WID="$(timeout 20 xdotool search --sync --onlyvisible --name '^Sum Splash$' | head -1)" ||
    fail "the window did not appear at $size ($*)"
  rm -f "$PW/last.png"
}
close_window() {
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
}
grab() { timeout 10 import -window "$WID" "$1" 2>/dev/null || fail "no screenshot of the window into $1"; not_blank "$1"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
# Takes the window into $1 once it shows something other than the last screen taken (after what
# was just pressed; up to 5 s, as a press may change nothing) and then holds still between two
# looks (up to 10 s).
settled() {
  local last="$PW/last.png" now="$PW/now.png" prev="$PW/prev.png" deadline=$((SECONDS + 5))
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before $1"
  timeout 10 import -window "$WID" "$now" 2>/dev/null || fail "no screenshot of the window for $1"
  if [ -s "$last" ]; then
    while same "$now" "$last" && [ "$SECONDS" -lt "$deadline" ]; do
      sleep 0.1
      timeout 10 import -window "$WID" "$now" 2>/dev/null || fail "no screenshot of the window for $1"
    done
  fi
  deadline=$((SECONDS + 10))
  while :; do
    cp "$now" "$prev"
    sleep 0.15
    timeout 10 import -window "$WID" "$now" 2>/dev/null || fail "no screenshot of the window for $1"
    same "$now" "$prev" && ! blank "$now" && break
    [ "$SECONDS" -lt "$deadline" ] || break  # it moves for good: take it as it is
  done
  cp "$now" "$1"
  cp "$now" "$last"
  not_blank "$1"
}
# A press and release at a logical view point, held a moment as a finger would.
click() {
  local x y
  read -r x y <<<"$(to_window "$1" "$2")"
  xdotool mousemove --window "$WID" "$x" "$y" mousedown 1
  sleep 0.15
  xdotool mouseup 1
}

# A key, then the screen it leads to once it holds still (the focus moved, a card opened).
key() {
  xdotool key "$1"
  settled "$PW/key.png"
}
# N presses of Tab on one screen, a tenth of a second apart, then the focus where it lands.
tabs() {
  # shellcheck disable=SC2046
  xdotool key --delay 100 $(printf 'Tab %.0s' $(seq "$1"))
  settled "$PW/key.png"
}

# One language at one size, on a display of its own ($1 $2; $3: which of the passes, for the display).
shots_pass() {
  local lang="$1" size="$2"
  PW="$WORK/pass-$lang-$size"
  mkdir -p "$PW"
  XVFB_FROM=$((DISPLAYS_FROM + 5 * $3)) XVFB_TO=$((DISPLAYS_FROM + 5 * $3 + 4))
  [ -z "$DISPLAYS_TO" ] || [ "$XVFB_TO" -le "$DISPLAYS_TO" ] || fail "no room for pass $3 in the displays up to $DISPLAYS_TO"
  export LANGUAGE="$lang"  # the game follows the system's language
  W="${size%x*}" H="${size#*x}"
  out="$SHOTS_DIR/shots-$([ "$lang" = en ] || echo "$lang-")$size"
  # Logical view point (x, y) to window point, through the letterbox.
  to_window() {
    awk -v w="$W" -v h="$H" -v x="$1" -v y="$2" 'BEGIN {
      s = (w / 540 < h / 960) ? w / 540 : h / 960
      bw = int(540 * s + 0.5); bh = int(960 * s + 0.5)
      printf "%d %d", int((w - bw) / 2) + x * s, int((h - bh) / 2) + y * s }'
  }

  # The screens that run a number of frames and take themselves, on a display of their own beside
  # the one the clicks and keys go to (where one window is found by its name).
  (
    trap xvfb_stop EXIT
    XVFB_FROM=$((XVFB_TO - 1))
    xvfb_start "$PW/xvfb-frames.log" 1400x1100x24 || fail "no private X display (Xvfb)"
    # Rounds where grade 1's small buckets and grade 4's bigger numbers show, with the first enemies.
    for round in "1 add 130" "1 add 260" "4 mul 130" "4 div 420"; do
      read -r grade op frames <<<"$round"
      shot="$out-round-grade$grade-$op-$frames.png"
      timeout 60 "$BIN" --scene SampleScene --grade "$grade" --op "$op" --seed 42 --frames "$frames" --size "$size" \
        --data-dir "$PW/round" --log "$PW/round.log" --screenshot "$shot" >/dev/null 2>&1 ||
        fail "the round ($round) at $size did not run"
      not_blank "$shot"
      no_errors "$PW/round.log" "the round ($round) at $size"
    done

    # The menus as they open.
    for screen in "Menu" "GradeChoose" "OperationChoose --grade 4" "Credits"; do
      name="$(echo "${screen%% *}" | tr '[:upper:]' '[:lower:]')"
      # shellcheck disable=SC2086
      timeout 60 "$BIN" --scene $screen --seed 3 --frames 120 --size "$size" --data-dir "$PW/menus" \
        --log "$PW/menus.log" --screenshot "$out-$name.png" >/dev/null 2>&1 || fail "$screen at $size did not run"
      not_blank "$out-$name.png"
    done
    no_errors "$PW/menus.log" "the menus at $size"
    xvfb_stop
  ) &
  local frames_pid=$!
  XVFB_TO=$((XVFB_TO - 2))
  xvfb_start "$PW/xvfb.log" 1400x1100x24 || fail "no private X display (Xvfb)"

  # The tutorial, panel by panel, through its own buttons.
  open_window --scene Tutorial --seed 5 --data-dir "$PW/tutorial" --log "$PW/tutorial.log"
  sleep 1.2
  grab "$out-tutorial-0.png"
  for panel in 1 2 3 4; do
    click 377 838  # Next, at (1.12, -3.73) in the view
    sleep "$([ "$panel" -eq 4 ] && echo 1 || echo 2.5)"
    grab "$out-tutorial-$panel.png"
  done
  # Steer the brush into the buckets' way and keep it there: the first touch moves on.
  read -r x y <<<"$(to_window 270 451)"
  xdotool mousemove --window "$WID" "$x" "$y" mousedown 1
  sleep 3.5
  grab "$out-tutorial-5.png"
  xdotool mouseup 1
  click 377 838
  sleep 1
  click 270 571  # the middle answer bucket, the right one
  sleep 1.2
  grab "$out-tutorial-6.png"
  close_window
  no_errors "$PW/tutorial.log" "the tutorial at $size"

  # The end screen: the name field as it waits, then the table after a name, once with a high
  # score and once without.
  for table in 4 10; do
    kind="$([ "$table" -eq 4 ] && echo high-score || echo no-high-score)"
    rm -rf "$PW/end" && cp -r "$WORK/table-$table" "$PW/end"
    open_window --scene EndScoreScreen --grade 1 --op add --data-dir "$PW/end" --log "$PW/end.log"
    settled "$out-end-$kind-name.png"
    click 270 600  # the name field at (0, -1.25)
    settled "$PW/field.png"
    xdotool key --repeat 8 --delay 30 BackSpace  # the name this child typed last time
    xdotool type --delay 60 "Mia"
    xdotool key Return
    settled "$out-end-$kind-table.png"
    close_window
    no_errors "$PW/end.log" "the end screen ($kind) at $size"
    grep -qx "Mia" "$PW/end.log" || fail "the typed name did not reach the table at $size"
  done

  # The grown-ups' corner, page by page through its six tabs at x = -2.33 + 0.93 i and y = 3.35.
  rm -rf "$PW/corner" && cp -r "$WORK/table-4" "$PW/corner"
  open_window --scene GrownUps --data-dir "$PW/corner" --log "$PW/corner.log"
  settled "$out-corner-facts.png"
  for tab in "134 days" "225 settings" "315 voice" "405 practice" "495 children"; do
    read -r x page <<<"$tab"
    click "$x" 158
    settled "$out-corner-$page.png"
  done
  close_window
  no_errors "$PW/corner.log" "the corner at $size"

  # The cards over the menus and the round, by the keyboard: Tab shows the focus, Return presses.
  rm -rf "$PW/keys"
  open_window --seed 5 --data-dir "$PW/keys" --log "$PW/keys.log"
  settled "$PW/menu.png"
  key Tab
  key Return
  sleep 0.8
  grab "$out-first-name.png"
  xdotool type --delay 60 "Sam"
  key Return  # the first child's name
  key Tab
  key Return  # grade 1
  key Tab
  xdotool key Return  # addition
  sleep 1  # the round runs a moment before the pause
  xdotool key Escape
  settled "$out-pause.png"
  tabs 3
  key Return  # Go on, Again, Menu
  tabs 4
  xdotool key Return  # Play, How to play, Credits, For grown-ups
  settled "$out-gate.png"
  question="$(grep -o "ParentalGate: asks 'What is [0-9]*% of [0-9]*?'" "$PW/keys.log" | tail -1)" ||
    fail "the gate asked nothing at $size"
  xdotool type --delay 80 "$(echo "$question" | sed -E 's/.*is ([0-9]+)% of ([0-9]+).*/\1 \2/' | awk '{ print $1 * $2 / 100 }')"
  key Return  # the corner
  tabs 5
  key Return  # Back, the child picker, Facts, Days, Settings: the settings page
  tabs 14
  xdotool key Return  # past the Voice, Practice and Children tabs, the six settings' nine controls, Reset and Export: Premium
  settled "$out-premium.png"
  key Escape  # the card
  key Escape  # the corner
  xdotool key Escape
  settled "$out-quit.png"
  close_window
  no_errors "$PW/keys.log" "the keyboard's cards at $size"
  xvfb_stop
  wait "$frames_pid" || fail "the rounds or the menus at $size failed"
}

# The passes side by side, each logging to a file of its own, shown when it fails.
cores="$(nproc)"
jobs="${SHOTS_JOBS:-$((cores * 2 < 12 ? cores * 2 : 12))}"
n=0
declare -A PASS_OF=() LOG_OF=()
failed=""
wait_one() {
  local pid
  wait -n -p pid && rc=0 || rc=$?
  if [ "$rc" -ne 0 ]; then
    failed="$failed ${PASS_OF[$pid]}"
    cat "${LOG_OF[$pid]}" >&2
  fi
}
# Every size for the languages of $LANGS, the first size for the others.
for lang in $LANGS $MORE_LANGS; do
  sizes="$SIZES"
  case " $LANGS " in *" $lang "*) ;; *) sizes="${SIZES%% *}" ;; esac
  for size in $sizes; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait_one; done
    log="$WORK/$lang-$size.log"
    [ -z "${SHOTS_TRACE:-}" ] || log="$SHOTS_DIR/trace-$lang-$size.log"
    ( trap cleanup EXIT; [ -z "${SHOTS_TRACE:-}" ] || { PS4='+ $SECONDS '; set -x; }; shots_pass "$lang" "$size" "$n" ) >"$log" 2>&1 &
    PASS_OF[$!]="$lang-$size"
    LOG_OF[$!]="$log"
    n=$((n + 1))
  done
done
while [ -n "$(jobs -rp)" ]; do wait_one; done
[ -z "$failed" ] || fail "the passes$failed failed"
echo "shots: $(ls "$SHOTS_DIR"/shots-*.png | wc -l) screenshots in $SHOTS_DIR"
