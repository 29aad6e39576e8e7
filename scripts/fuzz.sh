#!/usr/bin/env bash
# Real fuzzing of one target: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   TARGET   a name under fuzz/targets/ (question_file, sync_answer, ...)
#   SECONDS  how long to fuzz
# Builds the target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build/fuzz, then fuzzes it on one core starting from fuzz/corpus/TARGET.
# New inputs go to build/fuzz/work/TARGET (the committed seeds stay small);
# every finding is written to fuzz/crashers/TARGET/ for the replay test.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  ls fuzz/targets | sed 's/\.cpp$//; s/^/  /' >&2
  exit 2
fi
TARGET=$1
SECONDS_TO_RUN=$2
shift 2
if [ ! -f "fuzz/targets/$TARGET.cpp" ]; then
  echo "fuzz.sh: no target $TARGET" >&2
  exit 2
fi

bash scripts/deps.sh
# clang and its libFuzzer runtime are only needed here.
need=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

BUILD=${HB_FUZZ_BUILD_DIR:-build/fuzz}
JOBS=${HB_FUZZ_JOBS:-4}
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DHB_FUZZ=ON -DHB_SANITIZE=OFF -DHB_BUILD_TESTS=OFF -DHB_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD" -j"$JOBS" --target "fuzz_$TARGET"

WORK="$BUILD/work/$TARGET"
CRASHERS="fuzz/crashers/$TARGET"
mkdir -p "$WORK" "$CRASHERS" "fuzz/corpus/$TARGET"
DICT=()
[ -f "fuzz/dict/$TARGET.dict" ] && DICT=(-dict="fuzz/dict/$TARGET.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# -timeout: an input that takes over a second is a finding; -max_len: 64 KB inputs.
# Findings do not stop the run (-fork with -ignore_crashes), so one bug does
# not hide the next; each lands in the crashers folder.
exec "$BUILD/fuzz/fuzz_$TARGET" "$WORK" "fuzz/corpus/$TARGET" "${DICT[@]}" \
  -max_total_time="$SECONDS_TO_RUN" -timeout=1 -max_len=65536 -rss_limit_mb=2048 \
  -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -artifact_prefix="$CRASHERS/" -print_final_stats=1 "$@"
