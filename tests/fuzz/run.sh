#!/usr/bin/env bash
# Builds and runs a fuzzer (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer): the formula language, the employee filter
# language or the RTF reader with the template filler. The targets are built by CMake from the same core library as
# the program. Usage: tests/fuzz/run.sh [SECONDS] [formula|filter|rtf]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-120}"
target="${2:-formula}"
case "$target" in
formula) seeds=("$here"/corpus/f[0-9]*) ;;
filter) seeds=("$here"/corpus/filter*) ;;
rtf) seeds=("$here"/corpus/rtf*) ;;
*)
  echo "Nieznany cel: $target (formula, filter albo rtf)" >&2
  exit 2
  ;;
esac
build="${FUZZ_BUILD:-/tmp/zelbor-fuzz}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELBOR_FUZZ=ON -DZELBOR_LIBFUZZER=ON -DZELBOR_SANITIZE=ON -DZELBOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${target}_fuzz"
mkdir -p "$build/corpus-$target"
cp "${seeds[@]}" "$build/corpus-$target/"
"$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=2000 -timeout=5 "$build/corpus-$target"
