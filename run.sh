#!/usr/bin/env bash
# Builds Zelbor (Release) and starts it with the template company DEMO. The
# program directory is $ZELBOR_HOME, or ~/.local/share/Zelbor. Without a
# display it runs a short demonstration through zelbor-cli instead.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
zelbor_ensure_packages

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELBOR_BUILD_TESTS=OFF -DZELBOR_BUILD_BENCH=OFF
cmake --build build

cli=build/src/zelbor-cli
"$cli" init

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/src/Zelbor "$@"
fi

echo "Brak ekranu graficznego - pokaz działania przez zelbor-cli."
echo "== Firmy"
"$cli" companies
if ! "$cli" companies | cut -f1 | grep -qx PRZYKLAD; then
  echo "== Nowa firma PRZYKLAD (kopia firmy wzorcowej DEMO)"
  "$cli" company-create PRZYKLAD "Firma przykładowa Sp. z o.o."
fi
echo "== Tabele firmy PRZYKLAD"
"$cli" --company PRZYKLAD tables | paste -sd " "
echo "== Pracownicy"
"$cli" --company PRZYKLAD sql 'SELECT PRACOWNI, Nazwisko, Imie, StalA AS "Płaca zasadnicza", Narachun FROM "KartaP.db" ORDER BY Nazwisko'
echo "== Definicje list płac"
"$cli" --company PRZYKLAD sql 'SELECT IdLista, Nazwa, MCkoszt, ROKkoszt, TypL FROM "TabListy.db"'
