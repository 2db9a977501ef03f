#!/usr/bin/env bash
# Builds the web version into build-web/ and serves its site, build-web/site/, on this machine.
#
#   bash scripts/web.sh [--build-only] [--port N]
#
# Installs what is missing and builds the libraries once (scripts/web-deps.sh, cached outside
# the clone), then the game with emscripten. build-web/site/ then holds everything the page needs,
# and only that, and can be copied to any static host as it is (no special headers); the build's
# own files stay in build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
port=8160
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port="$2"; shift ;;
    *) echo "web: unknown option '$1' (--build-only, --port N)" >&2; exit 2 ;;
  esac
  shift
done

prefix="$(bash scripts/web-deps.sh | tail -1)"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" >/dev/null
cmake --build build-web -j"${WEB_JOBS:-6}"
echo "web: the site is build-web/site/ ($(du -sh build-web/site/sumsplash.wasm | cut -f1) of game code)"

[ "$build_only" = 1 ] && exit 0
exec node scripts/web-serve.mjs build-web/site "$port"
