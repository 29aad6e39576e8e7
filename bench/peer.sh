#!/usr/bin/env bash
# Runs the engine benchmarks and their twin peer scenes side by side, a few
# rounds in one go, so their figures can be read as ratios taken on the same
# machine at the same time. The peer runtime is a Debian package (installed
# here when it is missing); it is for measuring only, never for the tests.
#   bench/peer.sh [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
ROUNDS=${1:-3}
PEERS=${HB_PEER_DIR:-../shared/peers/godot}
BUILD=${HB_BENCH_BUILD_DIR:-build/bench}
if ! command -v godot3-server >/dev/null; then
  apt-get install -y godot3-server >/dev/null
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHB_BUILD_TESTS=OFF -DHB_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" -j"${HB_BENCH_JOBS:-8}" --target bench_frame bench_ui >/dev/null
nproc
lscpu | grep -m1 'Model name' || true
for round in $(seq "$ROUNDS"); do
  echo "== round $round"
  bash "$PEERS/run.sh"
  bash "$PEERS/run-ui.sh"
  "$BUILD/bench/bench_frame" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    grep -E '_(median|stddev|cv) '
  "$BUILD/bench/bench_ui" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    grep -E '_(median|stddev|cv) '
done
