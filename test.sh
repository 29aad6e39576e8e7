#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers on, runs every test.
# Options go to ctest, e.g. ./test.sh -R Decimal
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
BUILD=${HB_TEST_BUILD_DIR:-build/test}
SAN=${HB_SANITIZE:-ON}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHB_SANITIZE="$SAN" -DHB_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
