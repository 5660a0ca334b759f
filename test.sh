#!/usr/bin/env bash
# Builds Zelbor and runs the whole test suite (offscreen, no display needed).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
zelbor_ensure_packages

echo "== Formatowanie (clang-format)"
mapfile -t sources < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror "${sources[@]}"

echo "== Kierunek zależności"
python3 scripts/check_dependencies.py

echo "== Budowanie (ostrzeżenia są błędami)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELBOR_WERROR=ON
cmake --build build-test

echo "== clang-tidy (pliki zmienione ostatnio; całość: scripts/tidy.sh --all)"
scripts/tidy.sh build-test

echo "== Serwer PostgreSQL do testów wspólnej bazy"
if address=$(scripts/test_postgres.sh start | tail -n 1) && [[ "$address" == postgres://* ]]; then
  # only the *_postgres entries take it (tests/on_postgres.sh)
  export ZELBOR_TEST_SERVER="$address"
  trap 'scripts/test_postgres.sh stop "$ZELBOR_TEST_SERVER"' EXIT
  echo "baza testowa: $ZELBOR_TEST_SERVER"
else
  echo "Testy na PostgreSQL zostaną pominięte (powód powyżej)."
fi

echo "== Testy"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure --timeout 600 -j2
