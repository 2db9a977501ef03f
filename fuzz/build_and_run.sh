#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer under the address and undefined-behaviour
# sanitizers (the stored score arrays, the config file, the command line, the store's open and
# repair, a kept raster) and runs them side by side, each for $FUZZ_SECONDS seconds (default 60),
# so the whole run takes about that long. A crash, a sanitizer report or a failed check gives a
# non-zero status; the input that caused it is left in $FUZZ_OUT/artifacts.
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

seed options help '--help'
seed options grade '--grade\0003\000--op\000mul'
seed options setting '--setting\000relaxed=on'
seed options size '--size=540x960\000--seed\00042'
seed config good 'ad_game_id = 1234567\npremium_package_id = org.example.name\n'
seed config bad '# note\nad_game_id=12\nwhat\n\xef\xbb\xbfkey=value\n'
mkdir -p "$out/corpus/store" "$out/corpus/raster"
cp fuzz/seeds/store/* "$out/corpus/store/"
seed raster short 'SSR2\020\000\000\000\014\000\000\000'

targets=(IntArray TextArray Config Options Store Raster)
echo "fuzz: building the targets (preset fuzz) in $out"
cmake --preset fuzz -B "$out" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$out" -j"${JOBS:-$(nproc)}" --target "${targets[@]/%/Fuzz}"

corpus_of() {
  case "$1" in IntArray) echo int ;; TextArray) echo text ;; *) echo "$1" | tr '[:upper:]' '[:lower:]' ;; esac
}
dict_of() {
  case "$1" in IntArray | TextArray) echo "-dict=fuzz/StoredArrays.dict" ;; Raster) echo "-dict=fuzz/Raster.dict" ;; esac
}
# Files the targets write go to a folder of this run's own, on tmpfs where there is one.
scratch="$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}" )/sumsplash-fuzz-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
pids=()
for target in "${targets[@]}"; do
  echo "fuzz: running $target for ${seconds}s"
  (
    TMPDIR="$scratch" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
      "$out/${target}Fuzz" -max_total_time="$seconds" -max_len=32768 $(dict_of "$target") \
      -artifact_prefix="$out/artifacts/${target}-" -print_final_stats=1 "$out/corpus/$(corpus_of "$target")" \
      >"$out/$target.log" 2>&1
  ) &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${targets[$i]} passed ($(grep -m1 -o 'Done [0-9]* runs' "$out/${targets[$i]}.log" || true))"
  else
    tail -40 "$out/${targets[$i]}.log" >&2
    echo "fuzz: ${targets[$i]} FAILED; the input is in $out/artifacts, the log in $out/${targets[$i]}.log" >&2
    status=1
  fi
done
exit "$status"
