#!/usr/bin/env bash
# Builds the two fuzz targets for the stored score arrays with clang's libFuzzer under the address
# and undefined-behaviour sanitizers, and runs each for $FUZZ_SECONDS seconds (default 60).
# A crash, a sanitizer report or a failed round-trip check stops the run with a non-zero status;
# the input that caused it is left in $FUZZ_OUT/artifacts.
#
#   FUZZ_SECONDS=10 fuzz/build_and_run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

bash scripts/deps.sh  # clang-14 and libclang-rt-14-dev come from there

seconds="${FUZZ_SECONDS:-60}"
out="${FUZZ_OUT:-$root/build-fuzz}"
cxx="${FUZZ_CXX:-clang++-14}"
mkdir -p "$out/artifacts"

# Seeds: the known stored forms and a few damaged ones, one file each.
seed() {  # dir name text
  mkdir -p "$out/corpus/$1"
  printf '%b' "$3" >"$out/corpus/$1/$2"
}
seed int empty 'AQ=='
seed int two 'ASoAAAAHAAAA'
seed int minus 'Af////8='
seed int six 'AQIDBAUG'
seed int wrongtype 'AwAAAAA='
seed text empty 'Aw==|'
seed text two 'AwMC|AnnBo'
seed text bar 'AwAE|Al|x'
seed text grin 'AwID|\xf0\x9f\x98\x80Z\xc3\xa9o'
seed text short 'AwU=|abcd'
seed text split 'AwE=|\xf0\x9f\x98\x80'

echo "fuzz: building the targets (preset fuzz) in $out"
cmake --preset fuzz -B "$out" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$out" -j"${JOBS:-$(nproc)}" --target IntArrayFuzz TextArrayFuzz

status=0
for target in IntArray TextArray; do
  bin="$out/${target}Fuzz"
  corpus="$out/corpus/$( [ "$target" = IntArray ] && echo int || echo text )"
  echo "fuzz: running $target for ${seconds}s"
  if ! ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
      "$bin" -max_total_time="$seconds" -max_len=2048 -dict="fuzz/StoredArrays.dict" \
      -artifact_prefix="$out/artifacts/${target}-" -print_final_stats=1 "$corpus"; then
    echo "fuzz: $target FAILED; the input is in $out/artifacts" >&2
    status=1
  fi
done
exit "$status"
