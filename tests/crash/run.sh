#!/usr/bin/env bash
# Kills generation, computation, the annual copy, the bank file, a restore,
# a KEDU set, a copy of the data and (with a server) a move of the company
# to the server and back with
# SIGKILL at random moments on a company of a few thousand employees, and
# after every kill checks the database's integrity and that each operation
# happened whole or not at all.
#
# Usage: tests/crash/run.sh ZELBOR_CLI ZELBOR_CHECK [EMPLOYEES] [KILLS]
# (KILLS per operation; CRASH_KILLS and CRASH_EMPLOYEES override).
set -euo pipefail
cli_bin="$1"
check_bin="$2"
employees="${CRASH_EMPLOYEES:-${3:-3000}}"
kills="${CRASH_KILLS:-${4:-3}}"

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
out="$home/pliki"
mkdir -p "$out"
cli() { "$cli_bin" --home "$home" "$@"; }
z() { cli --company CRASH --answer yes "$@"; }
value() { z sql "$1" | tail -n 1; }
failures=0
passed=0
fail() {
  echo "BŁĄD: $*" >&2
  failures=$((failures + 1))
}
expect() {  # NAME ACTUAL ALLOWED...
  local name="$1" actual="$2"
  shift 2
  for allowed in "$@"; do
    if [ "$actual" = "$allowed" ]; then
      passed=$((passed + 1))
      return 0
    fi
  done
  fail "$name: $actual (dozwolone: $*)"
}
integrity() {
  if "$check_bin" "$home/CRASH/firma.sqlite" >/dev/null; then
    passed=$((passed + 1))
  else
    fail "integralność bazy po przerwaniu: $1"
  fi
}

# Runs a command in the background and kills it after a random moment of
# up to MAX milliseconds (it may also finish first).
kill_during() {
  local max="$1"
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$(awk -v r="$RANDOM" -v m="$max" 'BEGIN { printf "%.3f", (r % m) / 1000 }')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

echo "== Firma z $employees pracownikami"
cli init >/dev/null
cli company-create CRASH "Test przerwań" >/dev/null 2>&1
z params set MCks=12 ROKks=2001 >/dev/null
columns=$(z sql "SELECT name FROM pragma_table_info('KartaP') WHERE name <> 'IDPrac'" | tail -n +2 | paste -sd,)
z sql "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $((employees - 6))) INSERT INTO KartaP ($columns) SELECT $columns FROM KartaP, n WHERE IDPrac = 1" >/dev/null 2>&1
z sql "INSERT INTO ListPrac (IDLISTA, IDPRAC) SELECT 1, IDPrac FROM KartaP WHERE IDPrac > 6" >/dev/null 2>&1
entry_columns=$(z sql "SELECT name FROM pragma_table_info('SKLADP') WHERE name NOT IN ('IDSP', 'IDPRAC')" | tail -n +2 | paste -sd,)
z sql "INSERT INTO SKLADP (IDPRAC, $entry_columns) SELECT K.IDPrac, $entry_columns FROM SKLADP S, KartaP K WHERE S.IDPRAC = 1 AND K.IDPrac > 6" >/dev/null 2>&1
on_list=$(value "SELECT COUNT(*) FROM ListPrac WHERE IDLISTA = 1")
template=$(value "SELECT COUNT(*) FROM SKLADP WHERE IDLISTA = 1")
echo "lista 1: $on_list pracowników, $template pozycji wzorca"

list_state() {  # totals rows, template entries, totals without net pay
  echo "$(value "SELECT COUNT(*) FROM PB200201 WHERE IDLISTA = 1") $(value "SELECT COUNT(*) FROM PL200201 WHERE IDLISTA = 1 AND COALESCE(TypSkl, '') NOT IN ('X', 'Y')") $(value "SELECT COUNT(*) FROM PB200201 WHERE IDLISTA = 1 AND NETTO IS NULL")"
}

echo "== Generowanie (z obliczeniem) przerwane $kills razy"
z generate 1 >/dev/null 2>&1
for ((k = 1; k <= kills; k++)); do
  kill_during 1300 "$cli_bin" --home "$home" --company CRASH --answer yes generate 1
  integrity "generowanie $k"
  expect "lista po przerwanym generowaniu $k" "$(list_state)" "$on_list $template 0"
done
computed=$(value "SELECT COUNT(*) FROM PL200201 WHERE IDLISTA = 1 AND TypSkl IN ('X', 'Y')")
net=$(value "SELECT ROUND(SUM(NETTO), 2) FROM PB200201 WHERE IDLISTA = 1")

echo "== Obliczanie przerwane $kills razy"
for ((k = 1; k <= kills; k++)); do
  kill_during 900 "$cli_bin" --home "$home" --company CRASH compute 2002-01 1
  integrity "obliczanie $k"
  expect "pozycje podatku i składek po przerwanym obliczaniu $k" \
    "$(value "SELECT COUNT(*) FROM PL200201 WHERE IDLISTA = 1 AND TypSkl IN ('X', 'Y')")" "$computed"
  expect "netto po przerwanym obliczaniu $k" "$(value "SELECT ROUND(SUM(NETTO), 2) FROM PB200201 WHERE IDLISTA = 1")" "$net"
done

echo "== Plik przelewów przerwany $kills razy"
# each kill is followed by a whole run: it settles the cut one first, then
# writes its own file; every transfer is then in exactly one file
for ((k = 1; k <= kills; k++)); do
  kill_during 900 "$cli_bin" --home "$home" --company CRASH bank-file 2002-01 --format elixir --list 1 --again \
    --out "$out/cut_$k.pl1"
  integrity "plik przelewów $k"
  z bank-file 2002-01 --format elixir --list 1 --again --out "$out/whole_$k.pl1" >/dev/null 2>&1 \
    || fail "plik przelewów po przerwaniu $k nie został zapisany"
  in_files=$(cat "$out"/*.pl1 | grep -c $'\r$' || true)
  expect "przelewy w plikach a zapisane jako wysłane ($k)" "$in_files" "$(value "SELECT COUNT(*) FROM PREMIT")"
  expect "przelewy przygotowane po zapisie ($k)" "$(value "SELECT COUNT(*) FROM PRGOT")" 0
  expect "zapisy pliku w toku ($k)" "$(value "SELECT COUNT(*) FROM PRZELPL WHERE Stan = 'Z'")" 0
done

echo "== Przepisanie do kartoteki rocznej przerwane $kills razy"
for ((k = 1; k <= kills; k++)); do
  kill_during 600 "$cli_bin" --home "$home" --company CRASH copy-annual 2002-01
  integrity "kartoteka roczna $k"
  rows=$(value "SELECT COUNT(*) FROM sqlite_master WHERE name = 'ROK2002'")
  if [ "$rows" = "1" ]; then
    rows=$(value "SELECT COUNT(*) FROM ROK2002 WHERE MCks = 1 AND ROKks = 2002")
  fi
  expect "wiersze kartoteki rocznej po przerwaniu $k" "$rows" 0 "$on_list"
done

echo "== Odtworzenie kopii przerwane $kills razy"
# the copy holds the annual register of January and the closed period
# 1/2002; the company then loses both: a restore cut short leaves either
# the one state or the other, never the data of one with the period of the
# other, and a company that opens
z copy-annual 2002-01 >/dev/null 2>&1
z backup --out "$out/kopia.zbk" >/dev/null
copied_rows=$(value "SELECT COUNT(*) FROM ROK2002")
restore_state() {  # rows of the annual register, the closed period
  echo "$(value "SELECT COUNT(*) FROM ROK2002") $(cli companies | awk -F'\t' '$1 == "CRASH" { print $3 "/" $4 }')"
}
for ((k = 1; k <= kills; k++)); do
  z sql "DELETE FROM ROK2002" >/dev/null
  z params set MCks=12 ROKks=2001 >/dev/null
  kill_during 900 "$cli_bin" --home "$home" --company CRASH --answer yes restore "$out/kopia.zbk"
  integrity "odtworzenie $k"
  expect "stan po przerwanym odtworzeniu $k" "$(restore_state)" "0 12/2001" "$copied_rows 1/2002"
done
z restore "$out/kopia.zbk" >/dev/null
expect "stan po pełnym odtworzeniu" "$(restore_state)" "$copied_rows 1/2002"
expect "katalogi robocze przerwanych kopii i odtworzeń" \
  "$(find "$home/archiwum" -maxdepth 1 -name '.kopia-*' -o -maxdepth 1 -name '.odtworzenie-*' | wc -l)" 0

echo "== Zestaw KEDU przerwany $kills razy"
# the set of the month is written whole with its closing frame, or the
# earlier file stays: never a set without its end under its name
mkdir -p "$out/kedu"
for ((k = 1; k <= kills; k++)); do
  kill_during 500 "$cli_bin" --home "$home" --company CRASH --answer yes kedu 2002-01 --docs DRA,RCA,RSA --set \
    --overwrite --out-dir "$out/kedu"
  for set in "$out"/kedu/*.kdu; do
    [ -e "$set" ] || continue
    expect "koniec zestawu KEDU po przerwaniu $k" "$(tail -c 9 "$set" | tr -d '\r\n')" "</KEDU>"
  done
done
z kedu 2002-01 --docs DRA,RCA,RSA --set --overwrite --out-dir "$out/kedu" >/dev/null 2>&1
expect "pliki w katalogu zestawu" "$(find "$out/kedu" -type f | wc -l)" 1

echo "== Kopia danych przerwana $kills razy"
for ((k = 1; k <= kills; k++)); do
  kill_during 700 "$cli_bin" --home "$home" --company CRASH backup
  # every copy under its final name is whole: the list reads each of them
  expect "kopie pod ostateczną nazwą po przerwaniu $k" \
    "$(find "$home/archiwum" -maxdepth 1 -name '*.zbk' | wc -l)" "$(cli backups | tail -n +2 | wc -l)"
done
z backup >/dev/null
expect "katalogi robocze po pełnej kopii" \
  "$(find "$home/archiwum" -maxdepth 1 -name '.kopia-*' -o -maxdepth 1 -name '.odtworzenie-*' | wc -l)" 0

echo "== Przeniesienie firmy na serwer i z powrotem przerwane $kills razy"
# a copy to the server is one transaction there; a copy to the files is
# written aside and takes its name with the company's row: after a kill
# the target has the company whole or not at all, and a new run succeeds
if [ -z "${ZELBOR_TEST_SERVER:-}" ]; then
  echo "POMINIĘTO: przeniesienie firmy (brak serwera PostgreSQL: ZELBOR_TEST_SERVER nie ustawione)"
else
  server="$ZELBOR_TEST_SERVER?schemat=crash$$_"
  home2="$home/druga"
  fingerprint() {  # HOME: employees, annual register rows, net pay of January
    local h="$1" q
    for q in "SELECT COUNT(*) FROM KartaP" "SELECT COUNT(*) FROM ROK2002" \
      "SELECT ROUND(SUM(NETTO) * 100) FROM PB200201"; do
      "$cli_bin" --home "$h" --company CRASH sql "$q" | tail -n 1
    done | paste -sd' '
  }
  held() { "$cli_bin" --home "$1" companies | awk -F'\t' '$1 == "CRASH"' | wc -l; }
  on_files=$(fingerprint "$home")
  cli store "$server" >/dev/null
  for ((k = 1; k <= kills; k++)); do
    kill_during 1500 "$cli_bin" --home "$home" --company CRASH migrate --to postgres
    echo "przerwanie $k: firma na serwerze: $(held "$home")"
    if [ "$(held "$home")" = 1 ]; then
      expect "firma na serwerze po przerwaniu $k" "$(fingerprint "$home")" "$on_files"
    else
      passed=$((passed + 1))
    fi
  done
  [ "$(held "$home")" = 1 ] || cli --company CRASH migrate --to postgres >/dev/null 2>&1 \
    || fail "przeniesienie na serwer po przerwaniach nie powiodło się"
  expect "firma na serwerze" "$(fingerprint "$home")" "$on_files"

  # the way back, into a program directory without the company
  "$cli_bin" --home "$home2" init >/dev/null
  "$cli_bin" --home "$home2" store "$server" >/dev/null
  for ((k = 1; k <= kills; k++)); do
    kill_during 1500 "$cli_bin" --home "$home2" --company CRASH migrate --to sqlite
    "$cli_bin" --home "$home2" store sqlite >/dev/null
    echo "przerwanie $k: firma w plikach: $(held "$home2")"
    if [ "$(held "$home2")" = 1 ]; then
      expect "firma w plikach po przerwaniu $k" "$(fingerprint "$home2")" "$on_files"
    else
      passed=$((passed + 1))
    fi
    "$cli_bin" --home "$home2" store "$server" >/dev/null
  done
  "$cli_bin" --home "$home2" store sqlite >/dev/null
  if [ "$(held "$home2")" != 1 ]; then
    "$cli_bin" --home "$home2" store "$server" >/dev/null
    "$cli_bin" --home "$home2" --company CRASH migrate --to sqlite >/dev/null 2>&1 \
      || fail "przeniesienie do plików po przerwaniach nie powiodło się"
    "$cli_bin" --home "$home2" store sqlite >/dev/null
  fi
  expect "firma w plikach" "$(fingerprint "$home2")" "$on_files"
  if "$check_bin" "$home2/CRASH/firma.sqlite" >/dev/null; then passed=$((passed + 1)); else fail "integralność bazy przeniesionej firmy"; fi
  expect "pliki robocze przeniesienia" "$(find "$home2" -name '*.nowa' | wc -l)" 0
  psql -q "$ZELBOR_TEST_SERVER" -c "DO \$\$ DECLARE s text; BEGIN FOR s IN SELECT nspname FROM pg_namespace WHERE nspname LIKE 'crash$$%' LOOP EXECUTE format('DROP SCHEMA %I CASCADE', s); END LOOP; END \$\$" >/dev/null 2>&1 || true
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
