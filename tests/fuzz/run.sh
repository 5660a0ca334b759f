#!/usr/bin/env bash
# Builds and runs the formula fuzzer (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer). Usage: tests/fuzz/run.sh [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-120}"
out="${FUZZ_BUILD:-/tmp/zelbor-fuzz}"
mkdir -p "$out/corpus"
cp "$here"/corpus/* "$out/corpus/" 2>/dev/null || true

clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" $(pkg-config --cflags Qt6Core) \
  "$here/formula_fuzz.cpp" "$root/src/payroll/formula.cpp" "$root/src/common/step_rounding.cpp" \
  "$root/src/common/interaction.cpp" \
  $(pkg-config --libs Qt6Core) -o "$out/formula_fuzz"

"$out/formula_fuzz" -max_total_time="$seconds" -max_len=200 -timeout=5 "$out/corpus"
