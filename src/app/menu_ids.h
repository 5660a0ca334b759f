/*
 * Declares one inline QString constant per main-menu entry, holding the id text that menuEntry
 * compares. Being inline, each constant is a single object across all translation units, which
 * lets menu_catalog.cpp keep references to them in its table rows.
 */
#pragma once

#include <QString>

// The ids of the main menu's entries: the names code uses for an entry, its
// rights and its command. A misspelt id is a compile error, not a refusal
// at run time.
namespace zelbor::app::menu {

// The ids from here to kZamknijOkres are the Płace rows; kTabeleZus and kTabelePodatek sit in that
// menu's submenu "Tabele pomocnicze".
inline const QString kTabelaList = QStringLiteral("tabela_list");
inline const QString kSkladniki = QStringLiteral("skladniki");
inline const QString kPrzypisanie = QStringLiteral("przypisanie");
inline const QString kWzorce = QStringLiteral("wzorce");
inline const QString kOpracowaneWzorce = QStringLiteral("opracowane_wzorce");
inline const QString kListaMiesieczna = QStringLiteral("lista_miesieczna");
inline const QString kKorekty = QStringLiteral("korekty");
inline const QString kTabeleZus = QStringLiteral("tabele_zus");
inline const QString kTabelePodatek = QStringLiteral("tabele_podatek");
inline const QString kZamknijOkres = QStringLiteral("zamknij_okres");
// The ids from kListyLps to kPrzepiszRok are the Zestawienia rows.
inline const QString kListyLps = QStringLiteral("listy_lps");
inline const QString kListyPls = QStringLiteral("listy_pls");
inline const QString kKartotekaWynagrodzen = QStringLiteral("kartoteka_wynagrodzen");
inline const QString kWgGrup = QStringLiteral("wg_grup");
inline const QString kDeklaracjePit = QStringLiteral("deklaracje_pit");
inline const QString kPit4 = QStringLiteral("pit4");
inline const QString kObnizoneSkladki = QStringLiteral("obnizone_skladki");
// kFormularzeIpsPit and kFormularzeIps (in Kadry) are separate entries whose windows have the same
// caption; only their ids tell them apart.
inline const QString kFormularzeIpsPit = QStringLiteral("formularze_ips_pit");
inline const QString kWykazList = QStringLiteral("wykaz_list");
inline const QString kWgSkladnikow = QStringLiteral("wg_skladnikow");
inline const QString kSkladnikiRoku = QStringLiteral("skladniki_roku");
inline const QString kWgUrzedow = QStringLiteral("wg_urzedow");
inline const QString kRaportyMiesieczne = QStringLiteral("raporty_miesieczne");
inline const QString kRaportRoczny = QStringLiteral("raport_roczny");
inline const QString kPrzepiszRok = QStringLiteral("przepisz_rok");
// The ids from kKartoteki to kFormularzeIps are the Kadry rows.
inline const QString kKartoteki = QStringLiteral("kartoteki");
inline const QString kKartotekiTab = QStringLiteral("kartoteki_tab");
inline const QString kTabeleKadry = QStringLiteral("tabele_kadry");
inline const QString kDokumentyZus = QStringLiteral("dokumenty_zus");
inline const QString kSrednie = QStringLiteral("srednie");
inline const QString kPrzewidywane = QStringLiteral("przewidywane");
inline const QString kStanZatrudnienia = QStringLiteral("stan_zatrudnienia");
inline const QString kCzasPracy = QStringLiteral("czas_pracy");
inline const QString kDniRobocze = QStringLiteral("dni_robocze");
inline const QString kObslugaKas = QStringLiteral("obsluga_kas");
inline const QString kWzoryDokumentow = QStringLiteral("wzory_dokumentow");
inline const QString kWydrukListy = QStringLiteral("wydruk_listy");
inline const QString kFormularzeIps = QStringLiteral("formularze_ips");
// These two are Inne rows even though they are listed here; the order of this file does not set
// the menu order, the table does.
inline const QString kArchiwizacja = QStringLiteral("archiwizacja");
inline const QString kHistoriaZmian = QStringLiteral("historia_zmian");
// The three Zlecenia rows, followed by the two rows of Zestawienia własne.
inline const QString kTabelaZlecen = QStringLiteral("tabela_zlecen");
inline const QString kZleceniaMiesiac = QStringLiteral("zlecenia_miesiac");
inline const QString kZleceniaRok = QStringLiteral("zlecenia_rok");
inline const QString kZapytaniaSql = QStringLiteral("zapytania_sql");
inline const QString kRaportySql = QStringLiteral("raporty_sql");
// The ids from kParametry to kSprawdzDane are the Inne rows; the table places kArchiwizacja and
// kHistoriaZmian between kParametry and kZmienFirme.
inline const QString kParametry = QStringLiteral("parametry");
inline const QString kZmienFirme = QStringLiteral("zmien_firme");
inline const QString kUzytkownicy = QStringLiteral("uzytkownicy");
inline const QString kZmienUzytkownika = QStringLiteral("zmien_uzytkownika");
inline const QString kBruttoZNetto = QStringLiteral("brutto_z_netto");
inline const QString kKalkulator = QStringLiteral("kalkulator");
inline const QString kDekretowanie = QStringLiteral("dekretowanie");
inline const QString kEksportPk = QStringLiteral("eksport_pk");
inline const QString kPoleceniaPk = QStringLiteral("polecenia_pk");
inline const QString kPlatnik = QStringLiteral("platnik");
inline const QString kSprawdzDane = QStringLiteral("sprawdz_dane");
// The Pomoc rows; kAktywneOkna is the only hidden entry, with Ctrl+A as its key.
inline const QString kSpisTresci = QStringLiteral("spis_tresci");
inline const QString kPomoc = QStringLiteral("pomoc");
inline const QString kOProgramie = QStringLiteral("o_programie");
inline const QString kAktywneOkna = QStringLiteral("aktywne_okna");

}  // namespace zelbor::app::menu
