#!/usr/bin/env bash
# Builds and runs a fuzzer (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer): the formula language or the employee filter
# language. Usage: tests/fuzz/run.sh [SECONDS] [formula|filter]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-120}"
target="${2:-formula}"
out="${FUZZ_BUILD:-/tmp/zelbor-fuzz}/$target"
mkdir -p "$out/corpus"
flags=(-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root/src")

case "$target" in
formula)
  cp "$here"/corpus/f* "$out/corpus/" 2>/dev/null || true
  clang++ "${flags[@]}" $(pkg-config --cflags Qt6Core) \
    "$here/formula_fuzz.cpp" "$root/src/payroll/formula.cpp" "$root/src/common/step_rounding.cpp" \
    "$root/src/common/interaction.cpp" "$root/src/common/error.cpp" \
    $(pkg-config --libs Qt6Core) -o "$out/fuzz"
  ;;
filter)
  cp "$here"/corpus/filter* "$out/corpus/" 2>/dev/null || true
  clang++ "${flags[@]}" $(pkg-config --cflags Qt6Core Qt6Sql) \
    "$here/filter_fuzz.cpp" "$root/src/personnel/employee_filter.cpp" "$root/src/common/error.cpp" \
    "$root/src/db/stored_values.cpp" \
    $(pkg-config --libs Qt6Core Qt6Sql) -o "$out/fuzz"
  ;;
*)
  echo "Nieznany cel: $target (formula albo filter)" >&2
  exit 2
  ;;
esac

"$out/fuzz" -max_total_time="$seconds" -max_len=2000 -timeout=5 "$out/corpus"
