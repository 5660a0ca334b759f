#!/usr/bin/env bash
# Formats every C++ source of the project in place (./test.sh checks it).
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i
