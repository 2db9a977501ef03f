#!/usr/bin/env bash
# End-to-end check of the web build (built beforehand by scripts/web.sh --build-only) in headless
# Chromium: see scripts/web-e2e.mjs and scripts/web-e2e-keys.mjs for what they play and check.
#
#   scripts/web-e2e.sh [BUILD_DIR]     BUILD_DIR defaults to build-web
#   SHOTS_DIR=DIR                      where the screenshots go (default BUILD_DIR/shots)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build-web}"
[ -f "$BUILD/sumsplash.wasm" ] || { echo "web-e2e: FAIL: no web build in '$BUILD' (bash scripts/web.sh --build-only)" >&2; exit 1; }
export PUPPETEER_CORE
PUPPETEER_CORE="$(bash scripts/web-deps.sh --test-tools | tail -1)"
node scripts/web-e2e.mjs "$BUILD" "${SHOTS_DIR:-$BUILD/shots}"
# Then with no pointer: calm screens for reduced motion, a round of buckets that wait by two keys.
exec node scripts/web-e2e-keys.mjs "$BUILD" "${SHOTS_DIR:-$BUILD/shots}"
