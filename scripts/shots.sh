#!/usr/bin/env bash
# Screenshots of what a child sees, at the three window sizes we check by eye and in the languages
# whose texts run longest or in another script: rounds in grades 1 and 4, every tutorial panel
# (clicked through with real X input), the end screen before and after a name, with a high score
# and without, the menus, the grown-ups' corner's pages, and the pause card, the grown-ups' gate,
# the premium card and the quit question reached by the keyboard.
# Builds nothing; every picture must have content, and nothing may log an error.
#
#   scripts/shots.sh [BINARY]    BINARY defaults to build/sumsplash
#   SHOTS_DIR=DIR                where they go (default build/shots), as shots-WxH-*.png in English
#                                and shots-LANG-WxH-*.png in the others
#   SHOTS_LANGS="en de ..."      the languages (default "en de uk pseudo": the pseudo language has
#                                every text 40 % longer and accented)
#   SHOTS_DISPLAYS="FROM TO"     the X display numbers it may take (default from 130; or
#                                $XVFB_FROM and $XVFB_TO, as every script takes them)
set -euo pipefail

BIN="${1:-build/sumsplash}"
SHOTS_DIR="${SHOTS_DIR:-build/shots}"
SIZES="${SHOTS_SIZES:-540x960 360x640 1280x720}"
LANGS="${SHOTS_LANGS:-en de uk pseudo}"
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
  rm -rf "$WORK"
}
trap cleanup EXIT

read -r XVFB_FROM XVFB_TO <<<"${SHOTS_DISPLAYS:-${XVFB_FROM:-130} ${XVFB_TO:-}}"
xvfb_start "$WORK/xvfb.log" 1400x1100x24 || fail "no private X display (Xvfb)"

not_blank() {
  [ -s "$1" ] || fail "no screenshot at $1"
  local sd
  sd="$(convert "$1" -format '%[fx:standard_deviation]' info:)"
  awk -v s="$sd" 'BEGIN { exit !(s > 0.03) }' || fail "$1 looks blank (standard deviation $sd)"
}
no_errors() { ! grep -q "^error:" "$1" || fail "$2 logged errors: $(grep '^error:' "$1" | head -3)"; }

# High-score tables of grade 1 addition, filled by the bot headless: one with room for any score
# and one full of scores that a round of nothing does not beat.
for rounds in 4 10; do
  timeout 120 "$BIN" --headless --autoplay --rounds "$rounds" --grade 1 --op add --name Sam --seed 3 \
    --data-dir "$WORK/table-$rounds" --log "$WORK/table.log" >/dev/null 2>&1 ||
    fail "the bot could not fill a table (log: $(tail -3 "$WORK/table.log"))"
done

# Starts the game in a window of $size with the given flags and waits for it ($WID).
open_window() {
  "$BIN" --size "$size" "$@" >/dev/null 2>&1 &
  GAME_PID=$!
  WID="$(timeout 20 xdotool search --sync --onlyvisible --name '^Sum Splash$' | head -1)" ||
    fail "the window did not appear at $size ($*)"
}
close_window() {
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
}
grab() { timeout 10 import -window "$WID" "$1" 2>/dev/null || fail "no screenshot of the window into $1"; not_blank "$1"; }
# A press and release at a logical view point, held a moment as a finger would.
click() {
  local x y
  read -r x y <<<"$(to_window "$1" "$2")"
  xdotool mousemove --window "$WID" "$x" "$y" mousedown 1
  sleep 0.15
  xdotool mouseup 1
}

key() {
  xdotool key "$1"
  sleep 0.4
}

for lang in $LANGS; do
export LANGUAGE="$lang"  # the game follows the system's language
for size in $SIZES; do
  W="${size%x*}" H="${size#*x}"
  out="$SHOTS_DIR/shots-$([ "$lang" = en ] || echo "$lang-")$size"
  # Logical view point (x, y) to window point, through the letterbox.
  to_window() {
    awk -v w="$W" -v h="$H" -v x="$1" -v y="$2" 'BEGIN {
      s = (w / 540 < h / 960) ? w / 540 : h / 960
      bw = int(540 * s + 0.5); bh = int(960 * s + 0.5)
      printf "%d %d", int((w - bw) / 2) + x * s, int((h - bh) / 2) + y * s }'
  }

  # Rounds where grade 1's small buckets and grade 4's bigger numbers show, with the first enemies.
  for round in "1 add 130" "1 add 260" "4 mul 130" "4 div 420"; do
    read -r grade op frames <<<"$round"
    shot="$out-round-grade$grade-$op-$frames.png"
    timeout 60 "$BIN" --scene SampleScene --grade "$grade" --op "$op" --seed 42 --frames "$frames" --size "$size" \
      --data-dir "$WORK/round" --log "$WORK/round.log" --screenshot "$shot" >/dev/null 2>&1 ||
      fail "the round ($round) at $size did not run"
    not_blank "$shot"
    no_errors "$WORK/round.log" "the round ($round) at $size"
  done

  # The tutorial, panel by panel, through its own buttons.
  open_window --scene Tutorial --seed 5 --data-dir "$WORK/tutorial" --log "$WORK/tutorial.log"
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
  no_errors "$WORK/tutorial.log" "the tutorial at $size"

  # The end screen: the name field as it waits, then the table after a name, once with a high
  # score and once without.
  for table in 4 10; do
    kind="$([ "$table" -eq 4 ] && echo high-score || echo no-high-score)"
    rm -rf "$WORK/end" && cp -r "$WORK/table-$table" "$WORK/end"
    open_window --scene EndScoreScreen --grade 1 --op add --data-dir "$WORK/end" --log "$WORK/end.log"
    sleep 1.2
    grab "$out-end-$kind-name.png"
    click 270 600  # the name field at (0, -1.25)
    sleep 0.3
    xdotool key --repeat 8 --delay 30 BackSpace  # the name this child typed last time
    xdotool type --delay 60 "Mia"
    xdotool key Return
    sleep 1.2
    grab "$out-end-$kind-table.png"
    close_window
    no_errors "$WORK/end.log" "the end screen ($kind) at $size"
    grep -qx "Mia" "$WORK/end.log" || fail "the typed name did not reach the table at $size"
  done

  # The menus as they open.
  for screen in "Menu" "GradeChoose" "OperationChoose --grade 4" "Credits"; do
    name="$(echo "${screen%% *}" | tr '[:upper:]' '[:lower:]')"
    # shellcheck disable=SC2086
    timeout 60 "$BIN" --scene $screen --seed 3 --frames 120 --size "$size" --data-dir "$WORK/menus" \
      --log "$WORK/menus.log" --screenshot "$out-$name.png" >/dev/null 2>&1 || fail "$screen at $size did not run"
    not_blank "$out-$name.png"
  done
  no_errors "$WORK/menus.log" "the menus at $size"

  # The grown-ups' corner, page by page through its tabs at x = -2.2, -1.1, 0, 1.1, 2.2 and y = 3.35.
  rm -rf "$WORK/corner" && cp -r "$WORK/table-4" "$WORK/corner"
  open_window --scene GrownUps --data-dir "$WORK/corner" --log "$WORK/corner.log"
  sleep 1.2
  grab "$out-corner-facts.png"
  for tab in "160 days" "270 settings" "380 voice" "490 children"; do
    read -r x page <<<"$tab"
    click "$x" 158
    sleep 0.5
    grab "$out-corner-$page.png"
  done
  close_window
  no_errors "$WORK/corner.log" "the corner at $size"

  # The cards over the menus and the round, by the keyboard: Tab shows the focus, Return presses.
  rm -rf "$WORK/keys"
  open_window --seed 5 --data-dir "$WORK/keys" --log "$WORK/keys.log"
  sleep 1.2
  key Tab
  key Return
  sleep 0.8
  grab "$out-first-name.png"
  xdotool type --delay 60 "Sam"
  key Return  # the first child's name
  key Tab
  key Return  # grade 1
  key Tab
  key Return  # addition
  sleep 1
  key Escape
  grab "$out-pause.png"
  for _ in 1 2 3; do key Tab; done
  key Return  # Go on, Again, Menu
  sleep 0.6
  for _ in 1 2 3 4; do key Tab; done
  key Return  # Play, How to play, Credits, For grown-ups
  grab "$out-gate.png"
  question="$(grep -o "ParentalGate: asks 'What is [0-9]*% of [0-9]*?'" "$WORK/keys.log" | tail -1)" ||
    fail "the gate asked nothing at $size"
  xdotool type --delay 80 "$(echo "$question" | sed -E 's/.*is ([0-9]+)% of ([0-9]+).*/\1 \2/' | awk '{ print $1 * $2 / 100 }')"
  key Return  # the corner
  for _ in 1 2 3 4 5; do key Tab; done
  key Return  # Back, the child picker, Facts, Days, Settings: the settings page
  for _ in $(seq 14); do key Tab; done
  key Return  # past the Voice and Children tabs, the six settings' nine controls, Reset and Export: Premium
  grab "$out-premium.png"
  key Escape  # the card
  key Escape  # the corner
  key Escape
  grab "$out-quit.png"
  close_window
  no_errors "$WORK/keys.log" "the keyboard's cards at $size"
done
done
echo "shots: $(ls "$SHOTS_DIR"/shots-*.png | wc -l) screenshots in $SHOTS_DIR"
