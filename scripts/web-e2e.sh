#!/usr/bin/env bash
# End-to-end check of the web build (built beforehand by scripts/web.sh --build-only) in headless
# Chromium and Firefox ESR (scripts/web-e2e.mjs says what it plays and checks), with no pointer in
# Chromium (scripts/web-e2e-keys.mjs), then in WebKit under a private X display at a device pixel
# ratio of 2 (scripts/web-e2e-webkit.mjs), where Debian's webkit2gtk-driver is installed.
#
#   scripts/web-e2e.sh [SITE_DIR]      SITE_DIR defaults to build-web/site
#   SHOTS_DIR=DIR                      where the screenshots go (default build-web/shots)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build-web/site}"
[ -f "$BUILD/sumsplash.wasm" ] || { echo "web-e2e: FAIL: no web build in '$BUILD' (bash scripts/web.sh --build-only)" >&2; exit 1; }
export PUPPETEER_CORE
PUPPETEER_CORE="$(bash scripts/web-deps.sh --test-tools | tail -1)"
SHOTS="${SHOTS_DIR:-build-web/shots}"
node scripts/web-e2e.mjs "$BUILD" "$SHOTS"
# Then with no pointer: calm screens for reduced motion, a round of buckets that wait by two keys.
node scripts/web-e2e-keys.mjs "$BUILD" "$SHOTS"
if ! command -v WebKitWebDriver >/dev/null; then
  echo "web-e2e: skipped: the WebKit run (WebKitWebDriver is not installed: apt-get install webkit2gtk-driver)"
  exit 0
fi
# shellcheck source=scripts/xvfb.sh
. scripts/xvfb.sh
work="$(mktemp -d)"
trap 'xvfb_stop; rm -rf "$work"' EXIT
xvfb_start "$work/xvfb.log" 1400x1100x24 || exit 1
GDK_SCALE=2 timeout 180 node scripts/web-e2e-webkit.mjs "$BUILD" "$SHOTS"
