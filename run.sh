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
  # the template's data (tax scale, contribution caps) are those of 2002:
  # the demonstration starts with January 2002
  "$cli" --company PRZYKLAD params set MCks=12 ROKks=2001 >/dev/null
fi
echo "== Tabele firmy PRZYKLAD"
"$cli" --company PRZYKLAD tables | paste -sd " "
echo "== Pracownicy"
"$cli" --company PRZYKLAD sql 'SELECT PRACOWNI, Nazwisko, Imie, StalA AS "Płaca zasadnicza", Narachun FROM "KartaP.db" ORDER BY Nazwisko'
echo "== Definicje list płac"
"$cli" --company PRZYKLAD sql 'SELECT IdLista, Nazwa, MCkoszt, ROKkoszt, TypL FROM "TabListy.db"'
# the lists are generated for the month after the company's settlement period
closed=$("$cli" companies | awk -F'\t' '$1 == "PRZYKLAD" { print $3, $4 }')
read -r closed_month closed_year <<<"$closed"
if [ "$closed_month" -eq 12 ]; then
  month=1
  year=$((closed_year + 1))
else
  month=$((closed_month + 1))
  year=$closed_year
fi
echo "== Listy płac za $month/$year: generowanie i obliczenie"
"$cli" --company PRZYKLAD --answer yes sql "UPDATE \"TabListy.db\" SET MCkoszt = $month, ROKkoszt = $year, MCpl = $month, ROKpl = $year" >/dev/null
"$cli" --company PRZYKLAD --answer yes generate 1 || true
"$cli" --company PRZYKLAD --answer yes generate 2 || true
period=$(printf '%04d-%02d' "$year" "$month")
"$cli" --company PRZYKLAD compute "$period" all
echo "== Wydruki listy 1 (PDF)"
mkdir -p build/wydruki
"$cli" --company PRZYKLAD print list "$period" 1 --pdf build/wydruki/lista_plac.pdf
"$cli" --company PRZYKLAD print extended-list "$period" 1 --pdf build/wydruki/lista_plac_rozszerzona.pdf
"$cli" --company PRZYKLAD print cash-list "$period" 1 --pdf build/wydruki/wyplaty_z_kasy.pdf
"$cli" --company PRZYKLAD print payslips "$period" 1 --pdf build/wydruki/odcinki.pdf
"$cli" --company PRZYKLAD print payslips-summary "$period" 1 --pdf build/wydruki/odcinki_z_podsumowaniami.pdf
echo "== Przelewy do banku (lista 1)"
"$cli" --company PRZYKLAD print bank-list "$period" --list 1 --pdf build/wydruki/zestawienie_dla_banku.pdf
"$cli" --company PRZYKLAD print transfer-orders "$period" --list 1 --pdf build/wydruki/polecenia_przelewu.pdf
"$cli" --company PRZYKLAD bank-file "$period" --format elixir --list 1 --out build/wydruki/przelewy_elixir.pl1
# closing moves the period and the list definitions on to the next month;
# the copy into the annual register then marks this month as settled, so
# the next month's lists may be generated
echo "== Zamknięcie okresu i kartoteka roczna za $month/$year"
"$cli" --company PRZYKLAD close-period
"$cli" --company PRZYKLAD copy-annual "$period"
"$cli" --company PRZYKLAD sql "SELECT COUNT(*) AS \"Wiersze ROK$year\" FROM \"ROK$year\""
echo "== Dokumenty KEDU dla Płatnika za $month/$year (DRA i RCA, osobno i jako zestaw)"
mkdir -p build/kedu
"$cli" --company PRZYKLAD kedu "$period" --docs DRA,RCA --date "$(date +%Y-%m-%d)" --out-dir build/kedu
"$cli" --company PRZYKLAD kedu "$period" --docs DRA,RCA --set --overwrite --date "$(date +%Y-%m-%d)" \
  --out-dir build/kedu | grep '^plik:'
build/src/kedu_export --company PRZYKLAD --year "$year" --month "$(printf '%02d' "$month")" --template ZUSRCA \
  --out build/kedu/kedu_export_ZUSRCA.kdu > /dev/null
ls -1 build/kedu
following=$("$cli" --company PRZYKLAD sql "SELECT MCkoszt, ROKkoszt FROM \"TabListy.db\" WHERE IdLista = 1" | tail -1)
period2=$(printf '%04d-%02d' "$(echo "$following" | cut -f2)" "$(echo "$following" | cut -f1)")
echo "== Listy płac za $period2: generowanie i obliczenie"
"$cli" --company PRZYKLAD --answer yes generate 1
"$cli" --company PRZYKLAD --answer yes generate 2
"$cli" --company PRZYKLAD compute "$period2" all
"$cli" --company PRZYKLAD print list "$period2" 1 --pdf "build/wydruki/lista_plac_$period2.pdf"
echo "== PIT-11 pierwszego pracownika za $year (po dwóch miesiącach w kartotece rocznej)"
"$cli" --company PRZYKLAD close-period
"$cli" --company PRZYKLAD copy-annual "$period2"
first=$("$cli" --company PRZYKLAD sql "SELECT MIN(IDPrac) FROM KartaP" | tail -1)
"$cli" --company PRZYKLAD pit "$year" | sed -n 1,3p
"$cli" --company PRZYKLAD print pit11 "$year" --employee "$first" --pdf "build/wydruki/pit11_$year.pdf"
"$cli" --company PRZYKLAD print pit8b "$year" --pdf "build/wydruki/pit8b_$year.pdf"
echo "== Dane dla programów PIT (DanePIT.DBF), PIT-4 i podatek wg urzędów skarbowych za $period"
"$cli" --company PRZYKLAD pit "$year" --export build/wydruki > /dev/null
echo "== Formularze IPS: definicja wydruku PIT-11 na danych DanePIT i wydruk zastępczy (bez programu Formularze IPS)"
"$cli" --company PRZYKLAD pit "$year" --export-company > /dev/null
if ! "$cli" --company PRZYKLAD ips-definitions | cut -f2 | grep -qx "PIT-11 pracowników"; then
  "$cli" --company PRZYKLAD ips-definition-save new "nazwa=PIT-11 pracowników" symbol=PIT11 nPola1=NAZWISKO \
    nPola2=IMIE pNazwisko=NAZWISKO pImie=IMIE pPrzychod=BRUTTO pKoszty=KU pZaliczka=ZALICZKA > /dev/null
fi
ipsdef=$("$cli" --company PRZYKLAD ips-definitions | awk -F'\t' '$2 == "PIT-11 pracowników" { print $1 }')
"$cli" --company PRZYKLAD ips-records "$ipsdef" | head -4
"$cli" --company PRZYKLAD ips-print "$ipsdef" --record 0 --pdf build/wydruki/formularz_ips.pdf
"$cli" --company PRZYKLAD print pit4 "$period" --pdf "build/wydruki/pit4_$period.pdf"
"$cli" --company PRZYKLAD print tax-offices "$period" --fund os --pdf "build/wydruki/us_zestawienie_$period.pdf"
"$cli" --company PRZYKLAD print tax-office-transfers "$period" --fund os \
  --pdf "build/wydruki/us_przelewy_$period.pdf"
"$cli" --company PRZYKLAD print pay-record "$year" --employee "$first" --pdf "build/wydruki/kartoteka_$year.pdf"
"$cli" --company PRZYKLAD print year-components "$year" --pdf "build/wydruki/raport_roczny_$year.pdf"
echo "== Dekretowanie list i polecenia księgowania za $period (format KG, katalog build/ksiegowosc)"
mkdir -p build/ksiegowosc
"$cli" --company PRZYKLAD params set "FKKat=$(pwd)/build/ksiegowosc" SymFK=PR A2=N > /dev/null
"$cli" --company PRZYKLAD post "$period" | grep -E '^(Lista płac|Zakończono|.*brak symbolu)' | head -8
# into the company's own file of the accounting program (supplied with the company)
"$cli" --company PRZYKLAD posting-export "$period" --format KG
"$cli" --company PRZYKLAD postings "$period" | sed -n 1,7p
"$cli" --company PRZYKLAD posting-text "$period" --out "build/ksiegowosc/PQ${period/-/}.txt"
echo "== Zestawienia miesięczne za $period: listy, składniki, drzewo wynagrodzeń"
"$cli" --company PRZYKLAD summary lists "$period" | cut -f1-4
"$cli" --company PRZYKLAD summary components "$period" | head -6
"$cli" --company PRZYKLAD tree month "$period" | sed -n 1,8p
"$cli" --company PRZYKLAD print lists-summary "$period" --pdf "build/wydruki/podsumowanie_list_$period.pdf"
echo "== Wynagrodzenia wg grup za $year (od miesiąca kosztów) i przewidywane wynagrodzenia"
"$cli" --company PRZYKLAD groups "$year" --by-month | cut -f1-8 | head -5
"$cli" --company PRZYKLAD groups "$year" --export build/wydruki/AlaMA.XLS
"$cli" --company PRZYKLAD print expected-pay --pdf build/wydruki/przewidywane_wynagrodzenia.pdf
echo "== Stan zatrudnienia na dzień $(date +%Y-%m-%d)"
"$cli" --company PRZYKLAD staff "$(date +%Y-%m-%d)" | cut -f2-5 | head -4
following=$("$cli" --company PRZYKLAD sql "SELECT MCkoszt, ROKkoszt FROM \"TabListy.db\" WHERE IdLista = 2" | tail -1)
period3=$(printf '%04d-%02d' "$(echo "$following" | cut -f2)" "$(echo "$following" | cut -f1)")
echo "== Zlecenia za $period3: czas pracy, wzorzec listy 2 i tabela roczna"
if ! "$cli" --company PRZYKLAD orders-catalogue | cut -f2 | grep -qx MONTAZ; then
  "$cli" --company PRZYKLAD order-save new Symbol=MONTAZ IDLista=2 IDSkladnik=11 A2=godz Stawka1=45 Stawka3=8 \
    StawkaInd=true SymbolG=MO > /dev/null
fi
worker=$("$cli" --company PRZYKLAD sql "SELECT MIN(IDPRAC) FROM ListPrac WHERE IDLISTA = 2" | tail -1)
if [ "$("$cli" --company PRZYKLAD orders "$period3" | wc -l)" -le 1 ]; then
  "$cli" --company PRZYKLAD order-entry "$period3" "$worker" new Symbol=MONTAZ OdDx=4 DoDx=8 Uwagi=hala > /dev/null
fi
"$cli" --company PRZYKLAD orders "$period3" --employee "$worker" | cut -f2-8
"$cli" --company PRZYKLAD --answer yes orders-templates "$period3" 2>/dev/null
"$cli" --company PRZYKLAD orders-to-year "$period3"
echo "== Zestawienia własne: zapytanie z pliku, menu użytkownika, strony HTML grupy"
"$cli" --company PRZYKLAD query pracownicy_wg_dzialow.sql
"$cli" --company PRZYKLAD reports --mine | cut -f1,4,5,7
payreport=$("$cli" --company PRZYKLAD reports --mine | awk -F'\t' '$7 == "placa_wg_skladnikow.sql" { print $1 }')
"$cli" --company PRZYKLAD report-run "$payreport" --param "${period/-/}" | head -6
"$cli" --company PRZYKLAD report-run "$payreport" --xml build/wydruki/placa_wg_skladnikow.xml
echo "Strony grupy Kadry: $("$cli" --company PRZYKLAD report-html Kadry)"
echo "== Wzorce RTF: lista płac $period i świadectwo pracy"
"$cli" --company PRZYKLAD list-rtf "$period" 1 --template lista_plac_wzorzec.rtf --out build/wydruki/lista_plac.rtf
"$cli" --company PRZYKLAD list-layout "$period" 1 --pdf build/wydruki/lista_plac_wzorzec.pdf
"$cli" --company PRZYKLAD fill-document swiadectwo_pracy.rtf --employee "$first" --out build/wydruki/swiadectwo_pracy.pdf --pdf
echo "== Brutto dla 1000,00 zł netto (współczynniki domyślne)"
"$cli" gross-from-net 1000
echo "== Przepisy 2026: firma DZIS2026 z firmy wzorcowej DEMO2026, styczeń 2026"
if ! "$cli" companies | cut -f1 | grep -qx DZIS2026; then
  "$cli" company-create DZIS2026 "Firma - przepisy 2026" --template DEMO2026
fi
"$cli" --company DZIS2026 --answer yes generate 1 > /dev/null
"$cli" --company DZIS2026 --answer yes generate 2 > /dev/null
"$cli" --company DZIS2026 compute 2026-01 all > /dev/null
"$cli" --company DZIS2026 sql "SELECT P.IDPRAC, K.Nazwisko, P.BRUTTO, P.FePR + P.FrPR + P.FcPR AS SKLADKI, P.UbZDR, \
P.ZALICZKA, P.DOWYPLATY FROM PB202601 P JOIN KartaP K ON K.IDPrac = P.IDPRAC ORDER BY P.IDPRAC"
"$cli" --company DZIS2026 print list 2026-01 1 --pdf build/wydruki/lista_plac_2026-01.pdf
echo "Brutto dla 4 420,43 zł netto wg współczynników firmy: $("$cli" --company DZIS2026 gross-from-net 4420,43)"
echo "== Kopia danych: ponowne wygenerowanie listy 1 cofnięte kopią automatyczną"
"$cli" --company DZIS2026 --answer yes generate 1 > /dev/null
copy=$("$cli" --company DZIS2026 backups | awk -F'\t' 'NR == 2 { print $1 }')
echo "Kopia sprzed ponownego wygenerowania: $(basename "$copy")"
"$cli" --company DZIS2026 --answer yes restore "$copy"
echo "== Historia zmian firmy DZIS2026 (najnowsze)"
"$cli" --company DZIS2026 audit | head -6 | cut -f1-4
