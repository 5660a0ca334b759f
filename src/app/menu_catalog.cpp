/*
 * Keeps the main menu as one static table and turns it into MenuEntry values, which windows and
 * rights checks look up by id. build copies each row, converts the captions from UTF-8 and maps a
 * negative tag to an empty MenuTag, which lets every user run the command. mainMenu caches the
 * built list, so the conversion happens once and the returned references stay valid for the whole
 * run. menuEntry searches that list by id, and SprawdzPrawa checks a user against an entry's tag
 * and caption.
 */
#include "app/menu_catalog.h"

#include "app/menu_ids.h"
#include "common/error.h"

namespace zelbor::app {

namespace {

// The trailing spaces are part of these captions and are copied unchanged into MenuEntry::menu.
const QString kPlace = QStringLiteral("Płace   ");
const QString kZestawienia = QStringLiteral("Zestawienia  ");
const QString kKadry = QStringLiteral("Kadry  ");
const QString kZlecenia = QStringLiteral("Zlecenia  ");
const QString kWlasne = QStringLiteral("Zestawienia własne");
const QString kInne = QStringLiteral("Inne                ");
const QString kPomoc = QStringLiteral("Pomoc");

// Row keeps references to the id and menu caption constants instead of copies. This holds because
// all of them are namespace-scope objects that outlive the local table in build; the const char*
// fields point at string literals.
struct Row {
    const QString& id;
    const QString& menu;
    // Empty in every row except the ZUS and Podatek rows of Płace, which share the submenu "Tabele
    // pomocnicze". The Kadry row with that caption is a plain entry, not a submenu.
    const char* submenu;
    const char* caption;
    // Only eight rows carry a shortcut: F1 to F7, and Ctrl+A.
    const char* key;
    int tag;  // -1: no rights check
    int help;
    PeriodKind period;
    const char* opens;
    bool separatorAfter;
    bool hidden;
};

// Short aliases keep each table row compact; in the table, Y appears only in rows of Zestawienia
// and the yearly Zlecenia row.
constexpr PeriodKind N = PeriodKind::None;
constexpr PeriodKind M = PeriodKind::Month;
constexpr PeriodKind Y = PeriodKind::Year;

QList<MenuEntry> build()
{
    // Rows appear in mainMenu in this order, grouped by top-level menu. separatorAfter is set on
    // the rows a separator follows, and hidden is set only on the Ctrl+A row Aktywne okna.
    const Row rows[] = {
        {menu::kTabelaList, kPlace, "", "Tablela list płac", "F2", 1, 5, N, "Tabela list płac", false, false},
        {menu::kSkladniki, kPlace, "", "Składniki płacowe", "F3", 0, 2, N, "Opracowanie składników płacowych", false,
            false},
        {menu::kPrzypisanie, kPlace, "", "Przypisanie pracowników do list", "F5", 1, 6, N, "Opracowanie listy płac",
            false, false},
        {menu::kWzorce, kPlace, "", "Wzorce list płac", "F6", 1, 7, N, "Opracowanie składników płacowych pracownika",
            false, false},
        {menu::kOpracowaneWzorce, kPlace, "", "Opracowane wzorce list płac", "", 1, 9, N, "Opracowane wzorce list płac",
            true, false},
        {menu::kListaMiesieczna, kPlace, "", "Miesięczna lista płac", "", 1, 9, M, "Miesięczna lista płac", false,
            false},
        {menu::kKorekty, kPlace, "", "Podatek dochodowy i ZUS (korekty)", "", 0, 0, M,
            "Podatek dochodowy i składki ZUS", true, false},
        {menu::kTabeleZus, kPlace, "Tabele pomocnicze", "ZUS", "", 0, 4, N, "Składniki ZUS", false, false},
        {menu::kTabelePodatek, kPlace, "Tabele pomocnicze", "Podatek", "", 0, 13, N, "Podatki", true, false},
        {menu::kZamknijOkres, kPlace, "", "Zamknij okres", "", 0, 0, N, "Zamknięcie okresu", false, false},

        {menu::kListyLps, kZestawienia, "", "Miesięczne listy płac (Listy - Pracownicy - Składniki)", "", 0, 24, M,
            "Listy płac z", false, false},
        {menu::kListyPls, kZestawienia, "", "Miesięczne listy płac (Pracownicy - Listy - Składniki)", "", 0, 0, M,
            "Listy płac z", false, false},
        {menu::kKartotekaWynagrodzen, kZestawienia, "", "Kartoteka wynagrodzeń pracownika - wg okresów deklaracji", "",
            0, 25, Y, "Kartoteka wynagrodzeń za", false, false},
        {menu::kWgGrup, kZestawienia, "", "Zestawienie wynagrodzeń wg grup", "", 0, 26, Y,
            "Wynagrodzenie pracowników wg grup", true, false},
        {menu::kDeklaracjePit, kZestawienia, "", "Deklaracje  (Pit-11 i Pit-8B)", "", 0, 27, Y,
            "Podsumowanie do informacji PIT11 za", false, false},
        {menu::kPit4, kZestawienia, "", "Podsumowanie płac wg okresów deklaracji (PIT-4)", "", 0, 28, Y,
            "Podsumowanie wynagrodzeń za", false, false},
        {menu::kObnizoneSkladki, kZestawienia, "", "Zestawienie obniżonych składek na ub. zdr.", "", 0, 29, M,
            "Ograniczone składki ub. zdr. w okresie dekl.", false, false},
        {menu::kFormularzeIpsPit, kZestawienia, "", "Formularze IPS (PIT)", "", -1, 0, N,
            "Wydruk na formularzach firmy IPS", true, false},
        {menu::kWykazList, kZestawienia, "", "Wykaz list płac miesiąca", "", 0, 30, M, "Wynagrodzenia z", false, false},
        {menu::kWgSkladnikow, kZestawienia, "", "Podsumowanie wg składników", "", 0, 31, M, "Listy płac z", false,
            false},
        {menu::kSkladnikiRoku, kZestawienia, "", "Podsumowanie składników wypłaconych w roku", "", 0, 0, Y,
            "Podsumowanie składnków wypłaconych w", false, false},
        {menu::kWgUrzedow, kZestawienia, "", "Podsumowanie wg urzędów skarbowych", "", 0, 32, M,
            "Podsumowanie podatku należnego wg US", false, false},
        {menu::kRaportyMiesieczne, kZestawienia, "", "Raporty i podsumowania miesięczne", "", 0, 33, M,
            "Wybór list do wydruku", false, false},
        {menu::kRaportRoczny, kZestawienia, "", "Raport roczny", "", -1, 0, N, "Podsumowanie składników list płac",
            true, false},
        {menu::kPrzepiszRok, kZestawienia, "", "Przepisz listy miesiąca do kartoteki rocznej", "", 0, 0, M,
            "Przepisz dane z", false, false},

        {menu::kKartoteki, kKadry, "", "Kartoteki pracownicze", "F4", 2, 15, N,
            "Kartoteka pracownicza - wszyscy pracownicy", false, false},
        {menu::kKartotekiTab, kKadry, "", "Kartoteki pracownicze - dane tabelaryczne", "", 2, 17, N,
            "Kartoteka pracownicza - dane tabelaryczne", false, false},
        {menu::kTabeleKadry, kKadry, "", "Tabele pomocnicze", "", 2, 0, N, "Tabele pomocnicze", false, false},
        {menu::kDokumentyZus, kKadry, "", "Przygotowanie dokumentów zgłoszenie/wyrejestrowania", "", 2, 21, N,
            "Przygotowanie dokumentów zgłoszeniowych", true, false},
        {menu::kSrednie, kKadry, "", "Przygotowanie średnich", "", 0, 0, N, "Obliczanie średnich", false, false},
        {menu::kPrzewidywane, kKadry, "", "Przewidywane wynagrodzenia", "", 2, 20, N, "Przewidywane wynagrodzenia",
            false, false},
        {menu::kStanZatrudnienia, kKadry, "", "Stan zatrudnienia na dzień", "", 2, 19, N, "Stan zatrudnienia", false,
            false},
        {menu::kCzasPracy, kKadry, "", "Rejestracja czasu pracy", "F7", 2, 18, M, "Rejestracja czasu pracy", false,
            false},
        {menu::kDniRobocze, kKadry, "", "Dni robocze w roku", "", 0, 0, N, "Dni robocze", false, false},
        {menu::kObslugaKas, kKadry, "", "Obsługa kas (pożyczek)", "", -1, 0, N, "Obsługa kas", true, false},
        {menu::kWzoryDokumentow, kKadry, "", "Wzory dokumentów", "", 2, 22, N, "Wzorce dokumentów", false, false},
        {menu::kWydrukListy, kKadry, "", "Wydruk listy", "", 2, 23, N, "Wydruki definiowane", false, false},
        {menu::kFormularzeIps, kKadry, "", "Formularze IPS", "", -1, 0, N, "Wydruk na formularzach firmy IPS", false,
            false},

        {menu::kTabelaZlecen, kZlecenia, "", "Tabela zleceń", "", 3, 0, N, "Tabela zleceń", false, false},
        {menu::kZleceniaMiesiac, kZlecenia, "", "Miesięczne zlecenia pracownika", "", 3, 0, M,
            "Rejestracja czasu pracy na zleceniach", false, false},
        {menu::kZleceniaRok, kZlecenia, "", "Roczne zlecenia pracownika", "", 0, 0, Y, "Roczne zlecenia pracownika",
            false, false},

        {menu::kZapytaniaSql, kWlasne, "", "Zapytania SQL", "", 0, 0, N, "Zapytania złożone", true, false},
        {menu::kRaportySql, kWlasne, "", "Raporty i zestawienia SQL", "", -1, 0, N, "Baza rozwiązań SQL", false, false},

        {menu::kParametry, kInne, "", "Parametry firmy", "", 0, 35, N, "Parametry firmy", false, false},
        {menu::kArchiwizacja, kInne, "", "Archiwizacja danych", "", 0, 0, N, "Archiwizacja danych", false, false},
        {menu::kHistoriaZmian, kInne, "", "Historia zmian", "", 0, 0, N, "Historia zmian", false, false},
        {menu::kZmienFirme, kInne, "", "Zmień firmę", "", -1, 36, N, "Wybór bieżącej firmy", false, false},
        {menu::kUzytkownicy, kInne, "", "Użytkownicy", "", 0, 38, N, "Lista użytkowników", false, false},
        {menu::kZmienUzytkownika, kInne, "", "Zmień użytkownika", "", -1, 37, N, "Sprawdzenie użytkownika", false,
            false},
        {menu::kBruttoZNetto, kInne, "", "Oblicz brutto z kwoty netto", "", -1, 0, N,
            "Obliczanie kwoty brutto na podstawie netto", false, false},
        {menu::kKalkulator, kInne, "", "Kalkulator", "", -1, 0, N, "Kalkulator", true, false},
        {menu::kDekretowanie, kInne, "", "Dekretowanie", "", 0, 41, M, "Dekretowanie list płac", false, false},
        {menu::kEksportPk, kInne, "", "Przygotuj/eksportuj polecenia księgowania", "", 0, 40, N,
            "Eksport pliku poleceń księgowania", false, false},
        {menu::kPoleceniaPk, kInne, "", "Polecenia księgowania za miesiąc", "", 0, 42, M, "Polecenia księgowania z",
            true, false},
        {menu::kPlatnik, kInne, "", "Eksportuj do Programu Płatnika", "", 2, 43, M,
            "Wypełnianie deklaracji ZUS za miesiąc:", true, false},
        {menu::kSprawdzDane, kInne, "", "Sprawdź dane", "", -1, 0, N, "Sprawdź dane", false, false},

        {menu::kSpisTresci, kPomoc, "", "Spis treści", "", -1, 0, N, "Pomoc", false, false},
        {menu::kPomoc, kPomoc, "", "Przygotowanie listy płac", "F1", -1, 1, N, "Pomoc", true, false},
        {menu::kOProgramie, kPomoc, "", "O programie", "", -1, 0, N, "O programie", false, false},
        {menu::kAktywneOkna, kPomoc, "", "Aktywne okna", "Ctrl+A", -1, 0, N, "Aktywne okna", false, true},
    };
    QList<MenuEntry> entries;
    for (const auto& r : rows) {
        MenuEntry e;
        e.id = r.id;
        e.menu = r.menu;
        // fromUtf8 keeps the Polish letters of the captions intact. The shortcuts are plain ASCII,
        // so fromLatin1 reads them the same way.
        e.submenu = QString::fromUtf8(r.submenu);
        e.caption = QString::fromUtf8(r.caption);
        e.key = QString::fromLatin1(r.key);
        // For example, kFormularzeIpsPit has tag -1 and gets an empty MenuTag, while kKartoteki
        // has tag 2 and gets MenuTag(2).
        e.tag = r.tag < 0 ? MenuTag() : MenuTag(r.tag);
        e.helpTopic = r.help;
        e.period = r.period;
        e.opens = QString::fromUtf8(r.opens);
        e.separatorAfter = r.separatorAfter;
        e.hidden = r.hidden;
        entries.append(e);
    }
    return entries;
}

}  // namespace

const QList<MenuEntry>& mainMenu()
{
    // A function-local static is built on the first call, with C++11 initialisation rules, and
    // never rebuilt, so references handed out by menuEntry stay valid.
    static const QList<MenuEntry> entries = build();
    return entries;
}

const MenuEntry& menuEntry(const QString& id)
{
    // Linear search over all entries; the first entry with an equal id is returned.
    for (const auto& e : mainMenu()) {
        if (e.id == id)
            return e;
    }
    // Every constant of menu_ids.h has a row in the table, so only an id spelled some other way
    // reaches this throw.
    throw Error(QStringLiteral("Nieznana pozycja menu: %1").arg(id));
}

void SprawdzPrawa(const User& user, const MenuEntry& entry)
{
    // Forwards to the overload that takes a tag and a caption, so the check uses the entry's tag
    // and its menu caption.
    SprawdzPrawa(user, entry.tag, entry.caption);
}

}  // namespace zelbor::app
