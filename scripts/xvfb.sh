# shellcheck shell=bash
# Sourced by every script that needs a private X display (e2e, shots, the benchmarks):
#
#   . scripts/xvfb.sh
#   xvfb_start [LOG [SCREEN]] || exit 1   # then DISPLAY is exported and XVFB_PID is set
#   xvfb_stop                              # the caller stops it (in its EXIT trap)
#
# Takes the first display from $XVFB_FROM (default 99) to $XVFB_TO (default XVFB_FROM + 60) that
# has no socket and no lock, and moves on to the next when another run took it meanwhile. SCREEN is
# Xvfb's WxHxDEPTH (default 1280x1100x24); no TCP. On failure it says why on stderr and returns 1.
xvfb_start() {
  local log="${1:-/dev/null}" screen="${2:-1280x1100x24}" from="${XVFB_FROM:-99}" n
  local to="${XVFB_TO:-$((from + 60))}"
  XVFB_PID=""
  for n in $(seq "$from" "$to"); do
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >"$log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
    xvfb_stop
  done
  echo "xvfb: no X display from :$from to :$to could be started (last log: $(tail -1 "$log" 2>/dev/null))" >&2
  return 1
}

# Stops the display xvfb_start started, if any; safe to call twice.
xvfb_stop() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=""
}
