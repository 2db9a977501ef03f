#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset play >/dev/null
cmake --build build -j"$(nproc)" --target sumsplash
exec build/sumsplash "$@"
