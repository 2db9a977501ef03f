#!/usr/bin/env bash
# End-to-end check of the real game executable (built beforehand; this script builds nothing).
#
#   scripts/e2e.sh [BINARY]      BINARY defaults to build/sumsplash
#   SHOTS_DIR=DIR                where the screenshots go (default build/shots)
#   E2E_DISPLAYS="FROM TO"       the X display numbers it may take (default from 99; or
#                                $XVFB_FROM and $XVFB_TO, as every script takes them)
#
# Checks the command line, a headless run, then the game in real windows on a private Xvfb: the
# voice heard in the sound device's output (SDL's disk driver),
# screenshots of the game's first screen and of a round that are not blank, the front end's demo
# scene, letterbox bars, the advert card, one error per bad sprite, and real mouse clicks and
# typing reaching the demo's button and name field; then the whole game driven by real X input:
# the menus clicked, a round played by the bot, a name typed into the high-score table, the game
# left with Escape (which asks first) and the table read back from the store; every menu screen
# at 540x960, 360x640 and 1280x720; and at each of those sizes the keyboard alone through the
# menus, a round's pause, the grown-ups' gate (answered as a grown-up would, from its question),
# the grown-ups' corner behind it and the card there that says where the premium edition is, to
# the quit question. Everything it
# starts (Xvfb, the game) is stopped on exit. Exits non-zero with a clear line on failure.
set -euo pipefail

BIN="${1:-build/sumsplash}"
SHOTS_DIR="${SHOTS_DIR:-build/shots}"
export SDL_AUDIODRIVER=dummy

fail() {
  echo "e2e: FAIL: $*" >&2
  exit 1
}
pass() { echo "e2e: ok: $*"; }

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

# Runs the game; the exit code lands in $RC, never aborting the script.
run() {
  set +e
  timeout 60 "$BIN" "$@"
  RC=$?
  set -e
}

# ---- command line -------------------------------------------------------------------------
run --help >"$WORK/help.txt"
[ "$RC" -eq 0 ] && grep -q -- "--headless" "$WORK/help.txt" || fail "--help should print the flags and exit 0 (got $RC)"
run --version >"$WORK/version.txt"
[ "$RC" -eq 0 ] && grep -q "^sumsplash [0-9]" "$WORK/version.txt" || fail "--version should print 'sumsplash X.Y.Z' and exit 0"
for bad in "--no-such-flag" "--frames abc" "--frames 0" "--seed -1" "--renderer metal" "--size 10x10" \
  "--screenshot $WORK/x.png" "--scene NoSuchScene --headless --data-dir $WORK/cli" "--setting volume=200" \
  "--setting colour=red" "--setting relaxed_round=yes"; do
  # shellcheck disable=SC2086
  run $bad 2>"$WORK/err.txt" >/dev/null
  [ "$RC" -eq 2 ] || fail "'$bad' should exit 2, exited $RC"
  [ "$(wc -l <"$WORK/err.txt")" -eq 1 ] || fail "'$bad' should print exactly one line on stderr"
  flag="${bad%% *}"
  grep -q -- "$flag" "$WORK/err.txt" || fail "the message for '$bad' should name $flag: $(cat "$WORK/err.txt")"
done
pass "command line (--help, --version, bad flags and values exit 2 with one line)"

# ---- headless -----------------------------------------------------------------------------
run --headless --frames 600 --seed 7 --data-dir "$WORK/headless" 2>/dev/null
[ "$RC" -eq 0 ] || fail "--headless --frames 600 exited $RC"
run --headless --frames 600 --scene Demo --seed 7 --data-dir "$WORK/headless" --log "$WORK/headless.log" 2>/dev/null
[ "$RC" -eq 0 ] || fail "--headless --frames 600 --scene Demo exited $RC"
grep -q "demo: goodbye" "$WORK/headless.log" || fail "headless run: the quit hooks did not run"
run --dump-settings --data-dir "$WORK/headless" >"$WORK/dump.txt"
[ "$RC" -eq 0 ] || fail "--dump-settings exited $RC"
if [ -s "$WORK/dump.txt" ]; then
  awk -F'\t' 'NF != 3 || ($2 != "int" && $2 != "float" && $2 != "text") { exit 1 }' "$WORK/dump.txt" ||
    fail "--dump-settings lines must be key<TAB>int|float|text<TAB>value"
  sort -c -t$'\t' -k1,1 "$WORK/dump.txt" 2>/dev/null || fail "--dump-settings must be sorted by key"
fi
pass "headless run of 600 frames, settings dump"

# ---- a private X display --------------------------------------------------------------------
read -r XVFB_FROM XVFB_TO <<<"${E2E_DISPLAYS:-${XVFB_FROM:-99} ${XVFB_TO:-}}"
xvfb_start "$WORK/xvfb.log" || fail "no private X display (Xvfb)"

# Fails unless the PNG exists and has real content (not one flat colour).
not_blank() {
  [ -s "$1" ] || fail "no screenshot at $1"
  local sd
  sd="$(convert "$1" -format '%[fx:standard_deviation]' info:)"
  awk -v s="$sd" 'BEGIN { exit !(s > 0.03) }' || fail "$1 looks blank (standard deviation $sd)"
}
# The brightest channel value (0..1) in a region WxH+X+Y of a PNG.
region_max() { convert "$1" -crop "$2" +repage -format '%[fx:maxima]' info:; }
errors_in() { grep -c "^error:" "$1" || true; }

# ---- the game as it starts, and a round -----------------------------------------------------
run --frames 90 --seed 1 --data-dir "$WORK/win" --log "$WORK/game.log" --screenshot "$SHOTS_DIR/game.png" 2>/dev/null
[ "$RC" -eq 0 ] || fail "the game's first screen exited $RC: $(tail -3 "$WORK/game.log")"
not_blank "$SHOTS_DIR/game.png"
[ "$(errors_in "$WORK/game.log")" -eq 0 ] || fail "the game's first screen logged errors: $(grep '^error:' "$WORK/game.log" | head -3)"
[ "$(identify -format '%wx%h' "$SHOTS_DIR/game.png")" = "540x960" ] || fail "the default window should be 540x960"
run --frames 150 --seed 1 --scene SampleScene --grade 2 --op add --data-dir "$WORK/win" --log "$WORK/round.log" \
  --screenshot "$SHOTS_DIR/round.png" 2>/dev/null
[ "$RC" -eq 0 ] || fail "a round exited $RC: $(tail -3 "$WORK/round.log")"
not_blank "$SHOTS_DIR/round.png"
[ "$(errors_in "$WORK/round.log")" -eq 0 ] || fail "a round logged errors: $(grep '^error:' "$WORK/round.log" | head -3)"
pass "the game's first screen and a round in a window ($SHOTS_DIR/game.png, round.png)"

# ---- the voice through the sound device ------------------------------------------------------
# SDL's disk driver writes the mix as a sound card would get it (32-bit float). With the sound
# effects off, whatever sounds in a grade-1 round is the voice; with the voice off too, nothing.
peak_of() { od -An -v -f "$1" | awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { printf "%.3f", m + 0 }'; }
for voice in on off; do
  rm -rf "$WORK/voice"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/voice.raw" run --frames 480 --seed 3 --scene SampleScene --grade 1 --op add \
    --autoplay --speak-log --setting sound=off --setting read_aloud_grades_1_2="$voice" --data-dir "$WORK/voice" \
    --log "$WORK/voice-$voice.log" 2>/dev/null
  [ "$RC" -eq 0 ] || fail "a round with the voice $voice exited $RC: $(tail -3 "$WORK/voice-$voice.log")"
  [ -s "$WORK/voice.raw" ] || fail "the disk sound driver wrote nothing (voice $voice)"
  printf -v "PEAK_$voice" %s "$(peak_of "$WORK/voice.raw")"
done
grep -q "^.*say: en: " "$WORK/voice-on.log" || fail "a grade-1 round said nothing (no 'say:' line)"
awk -v p="$PEAK_on" 'BEGIN { exit !(p > 0.1) }' || fail "the voice was not heard: the mix peaked at $PEAK_on with only the voice on"
awk -v p="$PEAK_off" 'BEGIN { exit !(p == 0) }' || fail "with the voice and the effects off the mix should be silent (peak $PEAK_off)"
pass "the voice sounds through the sound device (peak $PEAK_on; silent without it)"

# ---- the front end's demo scene -----------------------------------------------------------
run --frames 120 --seed 1 --scene Demo --data-dir "$WORK/win" --log "$WORK/demo.log" --screenshot "$SHOTS_DIR/demo.png" 2>/dev/null
[ "$RC" -eq 0 ] || fail "demo run exited $RC: $(tail -3 "$WORK/demo.log")"
not_blank "$SHOTS_DIR/demo.png"
[ "$(errors_in "$WORK/demo.log")" -eq 0 ] || fail "demo run logged errors: $(grep '^error:' "$WORK/demo.log" | head -3)"
grep -q "demo: goodbye" "$WORK/demo.log" || fail "demo run: the quit hooks did not run after --frames"
pass "demo scene in a window ($SHOTS_DIR/demo.png)"

# ---- letterbox: a landscape window keeps the 9:16 view with black bars ------------------------
run --frames 30 --size 900x600 --renderer software --scene Demo --data-dir "$WORK/win" --screenshot "$SHOTS_DIR/letterbox.png" 2>/dev/null
[ "$RC" -eq 0 ] || fail "letterbox run exited $RC"
not_blank "$SHOTS_DIR/letterbox.png"
# The view is 338x600 in the middle: x 281..618.
[ "$(region_max "$SHOTS_DIR/letterbox.png" 270x600+0+0)" = "0" ] || fail "the left bar of a wide window is not black"
[ "$(region_max "$SHOTS_DIR/letterbox.png" 270x600+630+0)" = "0" ] || fail "the right bar of a wide window is not black"
pass "letterbox bars ($SHOTS_DIR/letterbox.png)"

# ---- the house advert card ----------------------------------------------------------------
run --frames 240 --scene DemoAdvert --data-dir "$WORK/win" --screenshot "$SHOTS_DIR/advert.png" 2>/dev/null
[ "$RC" -eq 0 ] || fail "advert run exited $RC"
not_blank "$SHOTS_DIR/advert.png"
pass "advert card ($SHOTS_DIR/advert.png)"

# ---- bad art: one error line per asset, placeholders drawn, the game goes on ----------------
mkdir -p "$WORK/badart/sprites"
echo "<svg this is broken" >"$WORK/badart/sprites/brush.svg"
run --frames 20 --scene Demo --assets "$WORK/badart" --data-dir "$WORK/win" --log "$WORK/badart.log" --screenshot "$SHOTS_DIR/badart.png" 2>/dev/null
[ "$RC" -eq 0 ] || fail "a run with missing and broken sprites exited $RC"
not_blank "$SHOTS_DIR/badart.png"
grep "^error: sprites:" "$WORK/badart.log" | grep -o "sprites/[a-z_]*\.svg" | sort | uniq -d >"$WORK/dupes.txt"
[ ! -s "$WORK/dupes.txt" ] || fail "an asset logged more than one error: $(cat "$WORK/dupes.txt")"
grep -q "sprites/brush.svg' is not a usable SVG" "$WORK/badart.log" || fail "a broken SVG was not reported"
grep -q "sprites/button.svg'; showing a placeholder" "$WORK/badart.log" || fail "a missing SVG was not reported"
pass "missing and broken sprites: one error each, placeholders ($SHOTS_DIR/badart.png)"

# ---- real input: a click on the button and a typed name, in a window that is not 9:16 --------
W=600 H=1000
"$BIN" --frames 900 --size "${W}x${H}" --scene Demo --data-dir "$WORK/win" --log "$WORK/input.log" 2>/dev/null &
GAME_PID=$!
WID="$(timeout 20 xdotool search --sync --onlyvisible --name '^Sum Splash$' | head -1)" || fail "the game window did not appear"
sleep 0.5
# Logical view point (x, y) to window point, through the letterbox.
to_window() {
  awk -v w="$W" -v h="$H" -v x="$1" -v y="$2" 'BEGIN {
    s = (w / 540 < h / 960) ? w / 540 : h / 960
    bw = int(540 * s + 0.5); bh = int(960 * s + 0.5)
    printf "%d %d", int((w - bw) / 2) + x * s, int((h - bh) / 2) + y * s }'
}
# The demo's button is at logical (270, 725), its name field at (270, 816).
read -r BX BY <<<"$(to_window 270 725)"
read -r FX FY <<<"$(to_window 270 816)"
xdotool mousemove --window "$WID" "$BX" "$BY" click 1
sleep 0.3
xdotool mousemove --window "$WID" "$FX" "$FY" click 1
sleep 0.3
xdotool type --delay 60 "Ana"
xdotool key Return
for _ in $(seq 1 40); do
  grep -q "demo: hello Ana" "$WORK/input.log" 2>/dev/null && break
  sleep 0.1
done
kill "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""
grep -q "demo: tapped 1" "$WORK/input.log" || fail "a click on the button did not reach it (log: $(tail -3 "$WORK/input.log"))"
grep -q "demo: hello Ana" "$WORK/input.log" || fail "typing into the name field did not reach it (log: $(tail -3 "$WORK/input.log"))"
pass "mouse click and typed text reach the game through the letterbox"

# ---- the whole game by real input: menus, a round, the name, the table, the store ------------
# The bot steers only inside the round (--autoplay-round); every menu press, the name and the keys
# come from xdotool. Each screen is told by flat colours at known points (logical px, as drawn):
# "x y r g b" probes, all of which must match within 10 per channel.
W=540 H=960
PROBE_MENU="120 400 53 182 83;120 540 47 128 237"         # Play green, How to play blue
PROBE_GRADE="200 400 242 137 42;470 380 57 134 237"       # Grade 1 orange, Grade 2 blue
PROBE_OPERATION="60 380 62 185 91;315 380 242 142 52"     # Add green, Take away orange
PROBE_ROUND="200 110 241 197 143;200 175 156 91 42"     # the board's plank, clear of its slots
PROBE_NAME="180 735 53 182 83;440 600 255 255 255"        # OK green, the white name field
PROBE_TABLE="120 540 255 250 240;210 840 47 128 237;470 840 240 88 143" # card, Menu blue, Again pink
PROBE_QUIT="200 445 53 182 83;200 560 242 137 42"        # Keep playing green, Quit orange
PROBE_PAUSE="200 345 53 182 83;200 470 47 128 237"       # Go on green, Again blue
PROBE_GATE="100 250 255 250 240;330 372 255 255 255"      # the gate's card, its white answer box
PROBE_CARD="100 480 255 250 240;200 555 53 182 83"       # the premium card, its OK
PROBE_FOCUS="270 309 255 209 102"                        # the focus ring's top edge around Play
GAME_DIR="$WORK/whole"
GAME_LOG="$WORK/whole.log"
"$BIN" --seed 11 --autoplay-round --grade 1 --op add --data-dir "$GAME_DIR" --log "$GAME_LOG" 2>/dev/null &
GAME_PID=$!
WID="$(timeout 20 xdotool search --sync --onlyvisible --name '^Sum Splash$' | head -1)" || fail "whole game: the window did not appear"
[ "$(xdotool getwindowgeometry "$WID" | awk '/Geometry:/ { print $2 }')" = "${W}x${H}" ] ||
  fail "whole game: the window should be ${W}x${H}"

alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "whole game: the game ended early while $1 (log: $(tail -3 "$GAME_LOG"))"; }
# The window's pixels into a PNG (a timeout, as import waits forever for a window that went away).
grab() { timeout 10 import -window "$WID" "$1" 2>/dev/null || fail "whole game: no screenshot of the window into $1"; }
# True when every probe of $2 matches the PNG $1.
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
# Waits (up to $3 s) until the window shows the screen $2 (probes), lets it settle for $4 s and
# keeps a screenshot of it as $SHOTS_DIR/$1, which must show that screen still.
screen_shot() {
  local name="$1" probes="$2" what="${1%.png}"
  local deadline=$((SECONDS + $3))
  while :; do
    alive "waiting for $what"
    grab "$WORK/poll.png"
    shows "$WORK/poll.png" "$probes" && break
    [ "$SECONDS" -lt "$deadline" ] || { cp "$WORK/poll.png" "$SHOTS_DIR/$name"; fail "whole game: $what did not show within $3 s (last screen: $SHOTS_DIR/$name)"; }
    sleep 0.2
  done
  sleep "$4"
  alive "settling on $what"
  grab "$SHOTS_DIR/$name"
  not_blank "$SHOTS_DIR/$name"
  shows "$SHOTS_DIR/$name" "$probes" ||
    fail "whole game: $what did not stay on screen for $4 s with nothing pressed (now: $SHOTS_DIR/$name)"
}
# Quit was pressed: the game must end within 10 s, with 0 and no errors logged.
game_ends() {
  for _ in $(seq 1 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "$1: Quit in the quit question did not end the game within 10 s"
  set +e
  wait "$GAME_PID"
  RC=$?
  set -e
  GAME_PID=""
  [ "$RC" -eq 0 ] || fail "$1: the game quit with $RC (log: $(tail -3 "$GAME_LOG"))"
  [ "$(errors_in "$GAME_LOG")" -eq 0 ] || fail "$1: errors were logged: $(grep '^error:' "$GAME_LOG" | head -3)"
}
click_at() {
  local wx wy
  read -r wx wy <<<"$(to_window "$1" "$2")"
  xdotool mousemove --window "$WID" "$wx" "$wy" click 1
}

# 1. The main menu; nothing may leave it before the player presses Play.
screen_shot e2e-1-menu.png "$PROBE_MENU" 20 2
grep -qx "0" "$GAME_LOG" || fail "whole game: the boot did not log the round counter 0 of a fresh store (log: $(head -3 "$GAME_LOG"))"
click_at 270 384  # Button.Play at (0, 1.0)
# 1b. A new device asks the first child's name once; it is typed and confirmed.
sleep 1
grab "$SHOTS_DIR/e2e-1b-first-name.png"
not_blank "$SHOTS_DIR/e2e-1b-first-name.png"
xdotool type --delay 60 "Mia"
xdotool key Return
# 2. The grade screen.
screen_shot e2e-2-grade.png "$PROBE_GRADE" 10 0.5
click_at 140 379  # Button.Grade1 at (-1.35, 1.05)
# 3. The operation screen.
screen_shot e2e-3-operation.png "$PROBE_OPERATION" 10 0.5
click_at 140 379  # Button.Add at (-1.35, 1.05)
# 4. The round: the bot plays it to the end (60 s of game time, more for every enemy shot).
screen_shot e2e-4-round.png "$PROBE_ROUND" 10 3
sleep 20
alive "playing the round"
grab "$SHOTS_DIR/e2e-5-round-later.png"
not_blank "$SHOTS_DIR/e2e-5-round-later.png"
shows "$SHOTS_DIR/e2e-5-round-later.png" "$PROBE_ROUND" || fail "whole game: the round left the screen too early ($SHOTS_DIR/e2e-5-round-later.png)"
ae="$(compare -metric AE "$SHOTS_DIR/e2e-4-round.png" "$SHOTS_DIR/e2e-5-round-later.png" null: 2>&1)" || true
[[ "$ae" =~ ^[0-9.e+]+$ ]] || fail "whole game: cannot compare the round's screenshots: $ae"
[ "$ae" != "0" ] ||
  fail "whole game: the round did not move in 20 s (e2e-4-round.png and e2e-5-round-later.png are the same)"
deadline=$((SECONDS + 240))
until grep -q "did the if statement" "$GAME_LOG"; do
  alive "playing the round"
  [ "$SECONDS" -lt "$deadline" ] || fail "whole game: the round did not end within 240 s (log: $(tail -3 "$GAME_LOG"))"
  sleep 1
done
# 5. The end screen: its table is grade 1 addition; the name is typed into the field.
screen_shot e2e-6-end.png "$PROBE_NAME" 10 1
grep -qx "1add" "$GAME_LOG" || fail "whole game: the end screen did not pick the grade 1 addition table (log: $(tail -3 "$GAME_LOG"))"
click_at 270 600  # the name field at (0, -1.25)
sleep 0.3
xdotool type --delay 60 "Mia"
sleep 0.5
grab "$SHOTS_DIR/e2e-7-name.png"
not_blank "$SHOTS_DIR/e2e-7-name.png"
xdotool key Return
screen_shot e2e-8-table.png "$PROBE_TABLE" 10 0.5
grep -qx "Mia" "$GAME_LOG" || fail "whole game: the typed name did not reach the table (log: $(tail -5 "$GAME_LOG"))"
# 6. Escape goes back to the main menu; Escape there asks, Quit quits, and the quit hooks store
# the counter.
xdotool key Escape
screen_shot e2e-9-back-to-menu.png "$PROBE_MENU" 10 0.5
xdotool key Escape
screen_shot e2e-10-quit-question.png "$PROBE_QUIT" 10 0.3
click_at 270 552  # Button.Quit at (0, -0.75)
game_ends "whole game"
run --print-scores --data-dir "$GAME_DIR" >"$WORK/scores.txt"
[ "$RC" -eq 0 ] || fail "--print-scores exited $RC"
grep -qP '^1\tAddition\t1\tMia\t[1-9][0-9]*$' "$WORK/scores.txt" && [ "$(wc -l <"$WORK/scores.txt")" -eq 1 ] ||
  fail "whole game: the store should hold one row 'grade 1, Addition, rank 1, Mia, a score above 0', holds: $(head -5 "$WORK/scores.txt")"
run --dump-settings --data-dir "$GAME_DIR" >"$WORK/whole-settings.txt"
grep -qP '^counter\tint\t1$' "$WORK/whole-settings.txt" || fail "whole game: the quit should store the round counter 1: $(grep counter "$WORK/whole-settings.txt")"
run --print-records --data-dir "$GAME_DIR" >"$WORK/records.txt"
[ "$RC" -eq 0 ] || fail "--print-records exited $RC"
[ "$(head -1 "$WORK/records.txt")" = "$(printf 'time\tgrade\toperation\tfirst\tsecond\tanswer\tright\tseconds\tthink_seconds\ttravel_seconds\toutcome\tprofile')" ] ||
  fail "--print-records: the header row is wrong: $(head -1 "$WORK/records.txt")"
[ "$(wc -l <"$WORK/records.txt")" -gt 1 ] || fail "whole game: the round left no answer record"
awk -F'\t' 'NR > 1 && (NF != 12 || $2 != 1 || $3 != "add" ||
  ($11 == "passed" ? $6 != "" || $7 != "" : $7 != ($4 + $5 == $6 ? 1 : 0) || $11 != ($7 ? "right" : "wrong"))) { exit 1 }' "$WORK/records.txt" ||
  fail "whole game: an answer record is not a grade 1 addition true to its sum: $(sed -n 2,4p "$WORK/records.txt")"
run --frames 40 --seed 1 --scene GrownUps --data-dir "$GAME_DIR" --log "$WORK/corner.log" --screenshot "$SHOTS_DIR/corner.png" 2>/dev/null
[ "$RC" -eq 0 ] || fail "the grown-ups' corner exited $RC: $(tail -3 "$WORK/corner.log")"
not_blank "$SHOTS_DIR/corner.png"
[ "$(errors_in "$WORK/corner.log")" -eq 0 ] || fail "the grown-ups' corner logged errors: $(grep '^error:' "$WORK/corner.log" | head -3)"
pass "the whole game by real input: menus, a round, the name Mia, the table, Escape, the store, the answer record, the corner ($SHOTS_DIR/e2e-*.png, corner.png)"

# ---- every menu screen and the corner at three window sizes (scripts/shots.sh takes the rounds, ----
# ---- the tutorial and the end screen) -------------------------------------------------------
SIZES="540x960 360x640 1280x720"
for size in $SIZES; do
  for screen in "Menu" "GradeChoose" "OperationChoose --grade 1" "OperationChoose --grade 4" "Credits" "GrownUps"; do
    name="$(echo "$screen" | tr -d '-' | tr ' ' '-')"
    # shellcheck disable=SC2086
    run --frames 120 --seed 3 --size "$size" --scene $screen --data-dir "$WORK/sizes" --log "$WORK/sizes.log" \
      --screenshot "$SHOTS_DIR/screen-$name-$size.png" 2>/dev/null
    [ "$RC" -eq 0 ] || fail "$screen at $size exited $RC: $(tail -3 "$WORK/sizes.log")"
    not_blank "$SHOTS_DIR/screen-$name-$size.png"
    [ "$(identify -format '%wx%h' "$SHOTS_DIR/screen-$name-$size.png")" = "$size" ] || fail "$screen: the window should be $size"
  done
done
[ "$(errors_in "$WORK/sizes.log")" -eq 0 ] || fail "the screens logged errors: $(grep '^error:' "$WORK/sizes.log" | head -3)"
pass "every menu screen and the corner at $SIZES ($SHOTS_DIR/screen-*.png)"

# ---- the keyboard alone, at each size: menus, pause, the gate, the corner, the premium card, the quit question
# Each screen is told by the same probes as above, through the letterbox of that size.
key() {
  xdotool key "$1"
  sleep 0.25
}
for size in $SIZES; do
  W=${size%x*} H=${size#*x}
  GAME_LOG="$WORK/keys-$size.log"
  "$BIN" --seed 5 --size "$size" --data-dir "$WORK/keys-$size" --log "$GAME_LOG" 2>/dev/null &
  GAME_PID=$!
  WID="$(timeout 20 xdotool search --sync --onlyvisible --name '^Sum Splash$' | head -1)" || fail "keys $size: the window did not appear"
  screen_shot "keys-$size-1-menu.png" "$PROBE_MENU" 20 1
  key Tab  # the first key shows the focus, on Play
  screen_shot "keys-$size-2-menu-focus.png" "$PROBE_FOCUS" 5 0.2
  key Return
  # The first child's name, by keys alone.
  sleep 0.8
  grab "$SHOTS_DIR/keys-$size-2b-first-name.png"
  xdotool type --delay 60 "Kim"
  key Return
  screen_shot "keys-$size-3-grade.png" "$PROBE_GRADE" 10 0.3
  key Tab
  key Return  # grade 1
  screen_shot "keys-$size-4-operation.png" "$PROBE_OPERATION" 10 0.3
  key Tab
  key Return  # addition
  screen_shot "keys-$size-5-round.png" "$PROBE_ROUND" 10 1
  key Escape
  screen_shot "keys-$size-6-pause.png" "$PROBE_PAUSE" 10 0.3
  key Tab
  key Tab
  key Tab
  key Return  # Go on, Again, Menu
  screen_shot "keys-$size-7-back-in-menu.png" "$PROBE_MENU" 10 0.5
  key Tab
  key Tab
  key Tab
  key Tab
  key Return  # Play, How to play, Credits, For grown-ups
  screen_shot "keys-$size-8-gate.png" "$PROBE_GATE" 10 0.3
  # A grown-up reads the question and types the answer.
  question="$(grep -o "ParentalGate: asks 'What is [0-9]*% of [0-9]*?'" "$GAME_LOG" | tail -1)" ||
    fail "keys $size: the gate asked nothing (log: $(tail -3 "$GAME_LOG"))"
  answer="$(echo "$question" | sed -E 's/.*is ([0-9]+)% of ([0-9]+).*/\1 \2/' | awk '{ print $1 * $2 / 100 }')"
  xdotool type --delay 80 "$answer"
  sleep 0.3
  grab "$SHOTS_DIR/keys-$size-9-gate-answered.png"
  key Return
  sleep 0.5
  grab "$SHOTS_DIR/keys-$size-10-corner.png"
  key Tab
  key Tab
  key Tab
  key Tab
  key Tab
  key Return  # Back, the child picker, Facts, Days, Settings: the settings page
  for _ in $(seq 15); do key Tab; done
  key Return  # past the Voice, Practice and Children tabs, the six settings' nine controls, Reset and Export: Premium
  screen_shot "keys-$size-11-premium-card.png" "$PROBE_CARD" 10 0.3
  grep -q "PremiumVersion: this platform cannot open market://details?id=org.sumsplash.premium; showing where to find it" \
    "$GAME_LOG" || fail "keys $size: the corner's Premium did not lead to the premium card (log: $(tail -3 "$GAME_LOG"))"
  key Escape  # the card
  key Escape  # the corner
  screen_shot "keys-$size-12-menu.png" "$PROBE_MENU" 10 0.3
  key Escape
  screen_shot "keys-$size-13-quit-question.png" "$PROBE_QUIT" 10 0.3
  key Tab
  key Tab
  key Return  # Keep playing, Quit
  game_ends "keys $size"
done
# Two children on the device: Play shows their pictures and nicknames; keys alone pick one.
for size in $SIZES; do
  W=${size%x*} H=${size#*x}
  for child in Ann Bo; do
    "$BIN" --headless --frames 1 --data-dir "$WORK/pick-$size" --profile "$child" >/dev/null 2>&1 ||
      fail "picker $size: --profile $child did not make a profile"
  done
  run --print-profiles --data-dir "$WORK/pick-$size" >"$WORK/pick-$size.txt"
  [ "$(cut -f2 "$WORK/pick-$size.txt" | tr '\n' ' ')" = "nickname Ann Bo " ] ||
    fail "picker $size: --print-profiles lists $(cat "$WORK/pick-$size.txt")"
  GAME_LOG="$WORK/pick-$size.log"
  "$BIN" --seed 5 --size "$size" --data-dir "$WORK/pick-$size" --log "$GAME_LOG" 2>/dev/null &
  GAME_PID=$!
  WID="$(timeout 20 xdotool search --sync --onlyvisible --name '^Sum Splash$' | head -1)" || fail "picker $size: the window did not appear"
  screen_shot "pick-$size-1-menu.png" "$PROBE_MENU" 20 1
  key Tab
  key Return  # Play
  sleep 0.8
  grab "$SHOTS_DIR/pick-$size-2-who-is-playing.png"
  not_blank "$SHOTS_DIR/pick-$size-2-who-is-playing.png"
  key Tab
  key Tab
  key Return  # Ann, Bo
  screen_shot "pick-$size-3-grade.png" "$PROBE_GRADE" 10 0.3
  grep -q "profiles: 2 plays" "$GAME_LOG" || fail "picker $size: Bo was not chosen (log: $(tail -3 "$GAME_LOG"))"
  kill "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
  # The corner's children's page, and its picker at the top going on to the next child; in
  # German at the smallest size.
  lang=en
  [ "$size" = 360x640 ] && lang=de
  GAME_LOG="$WORK/pick-corner-$size.log"
  "$BIN" --seed 5 --size "$size" --scene GrownUps --lang "$lang" --data-dir "$WORK/pick-$size" --log "$GAME_LOG" 2>/dev/null &
  GAME_PID=$!
  WID="$(timeout 20 xdotool search --sync --onlyvisible --name '^Sum Splash$' | head -1)" || fail "corner $size: the window did not appear"
  sleep 1.5
  click_at 490 145  # the Children tab at (2.2, 3.35)
  sleep 0.6
  grab "$SHOTS_DIR/pick-$size-4-corner-children-$lang.png"
  not_blank "$SHOTS_DIR/pick-$size-4-corner-children-$lang.png"
  click_at 485 48  # the child picker at (2.15, 4.32)
  sleep 0.8
  grab "$SHOTS_DIR/pick-$size-5-corner-next-child-$lang.png"
  kill "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
  [ "$(errors_in "$GAME_LOG")" -eq 0 ] || fail "corner $size: errors were logged: $(grep '^error:' "$GAME_LOG" | head -3)"
done
pass "the keyboard alone at $SIZES: menus, pause, the grown-ups' gate, the corner, the premium card, the quit question ($SHOTS_DIR/keys-*.png)"

echo "e2e: all checks passed; screenshots in $SHOTS_DIR"
