#!/usr/bin/env bash
# End-to-end check of the web build (built beforehand by scripts/web.sh --build-only) in headless
# Chromium: see scripts/web-e2e.mjs for what it plays and checks.
#
#   scripts/web-e2e.sh [SITE_DIR]      SITE_DIR defaults to build-web/site
#   SHOTS_DIR=DIR                      where the screenshots go (default build-web/shots)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build-web/site}"
[ -f "$BUILD/sumsplash.wasm" ] || { echo "web-e2e: FAIL: no web build in '$BUILD' (bash scripts/web.sh --build-only)" >&2; exit 1; }
export PUPPETEER_CORE
PUPPETEER_CORE="$(bash scripts/web-deps.sh --test-tools | tail -1)"
exec node scripts/web-e2e.mjs "$BUILD" "${SHOTS_DIR:-build-web/shots}"
