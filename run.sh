#!/usr/bin/env bash
# Installs what is missing, builds, starts the local back-end and the game.
# Options go to the game, e.g. ./run.sh --headless --frames 600 --screenshot out/lobby.png
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
BUILD=${HB_RUN_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHB_BUILD_TESTS=OFF -DHB_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
exec bash scripts/play.sh "$BUILD" "$@"
