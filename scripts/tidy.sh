#!/usr/bin/env bash
# clang-tidy with the project's .clang-tidy, warnings as errors.
#   scripts/tidy.sh [BUILD_DIR]        the source files of src/ changed by the
#                                      last commit or not yet committed
#   scripts/tidy.sh --all [BUILD_DIR]  every source file of src/ (about 10
#                                      minutes on two cores)
# BUILD_DIR (default build-test) must have been configured by CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
all=false
if [ "${1:-}" = "--all" ]; then
  all=true
  shift
fi
build="${1:-build-test}"

# clang cannot read GCC's precompiled headers: a copy of the compile
# commands without them
mkdir -p "$build/tidy"
python3 - "$build/compile_commands.json" "$build/tidy/compile_commands.json" <<'PY'
import json, re, sys
commands = json.load(open(sys.argv[1]))
for c in commands:
    c["command"] = re.sub(r"-include \S*cmake_pch\.hxx|-Winvalid-pch", "", c["command"])
json.dump(commands, open(sys.argv[2], "w"))
PY

if $all; then
  mapfile -t files < <(find src -name '*.cpp' | sort)
else
  mapfile -t files < <({
    git diff-tree --root --no-commit-id --name-only -r HEAD 2>/dev/null || true
    git diff --name-only HEAD 2>/dev/null || true
  } | grep -E '^src/.*\.cpp$' | sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "clang-tidy: brak zmienionych plików źródłowych."
  exit 0
fi
echo "clang-tidy: ${#files[@]} plik(ów)"
jobs="$(nproc)"
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 4 clang-tidy -p "$build/tidy" --quiet --warnings-as-errors='*'
