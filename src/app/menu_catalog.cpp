#include "app/menu_catalog.h"

#include "common/error.h"

namespace zelbor::app {

namespace {

const QString kPlace = QStringLiteral("Płace   ");
const QString kZestawienia = QStringLiteral("Zestawienia  ");
const QString kKadry = QStringLiteral("Kadry  ");
const QString kZlecenia = QStringLiteral("Zlecenia  ");
const QString kWlasne = QStringLiteral("Zestawienia własne");
const QString kInne = QStringLiteral("Inne                ");
const QString kPomoc = QStringLiteral("Pomoc");

struct Row {
    const char* id;
    const QString& menu;
    const char* submenu;
    const char* caption;
    const char* key;
    int tag;  // -1: no rights check
    int help;
    PeriodKind period;
    const char* opens;
    bool separatorAfter;
    bool hidden;
};

constexpr PeriodKind N = PeriodKind::None;
constexpr PeriodKind M = PeriodKind::Month;
constexpr PeriodKind Y = PeriodKind::Year;

QList<MenuEntry> build()
{
    const Row rows[] = {
        {"tabela_list", kPlace, "", "Tablela list płac", "F2", 1, 5, N, "Tabela list płac", false, false},
        {"skladniki", kPlace, "", "Składniki płacowe", "F3", 0, 2, N, "Opracowanie składników płacowych", false, false},
        {"przypisanie", kPlace, "", "Przypisanie pracowników do list", "F5", 1, 6, N, "Opracowanie listy płac", false,
            false},
        {"wzorce", kPlace, "", "Wzorce list płac", "F6", 1, 7, N, "Opracowanie składników płacowych pracownika", false,
            false},
        {"opracowane_wzorce", kPlace, "", "Opracowane wzorce list płac", "", 1, 9, N, "Opracowane wzorce list płac",
            true, false},
        {"lista_miesieczna", kPlace, "", "Miesięczna lista płac", "", 1, 9, M, "Miesięczna lista płac", false, false},
        {"korekty", kPlace, "", "Podatek dochodowy i ZUS (korekty)", "", 0, 0, M, "Podatek dochodowy i składki ZUS",
            true, false},
        {"tabele_zus", kPlace, "Tabele pomocnicze", "ZUS", "", 0, 4, N, "Składniki ZUS", false, false},
        {"tabele_podatek", kPlace, "Tabele pomocnicze", "Podatek", "", 0, 13, N, "Podatki", true, false},
        {"zamknij_okres", kPlace, "", "Zamknij okres", "", 0, 0, N, "Zamknięcie okresu", false, false},

        {"listy_lps", kZestawienia, "", "Miesięczne listy płac (Listy - Pracownicy - Składniki)", "", 0, 24, M,
            "Listy płac z", false, false},
        {"listy_pls", kZestawienia, "", "Miesięczne listy płac (Pracownicy - Listy - Składniki)", "", 0, 0, M,
            "Listy płac z", false, false},
        {"kartoteka_wynagrodzen", kZestawienia, "", "Kartoteka wynagrodzeń pracownika - wg okresów deklaracji", "", 0,
            25, Y, "Kartoteka wynagrodzeń za", false, false},
        {"wg_grup", kZestawienia, "", "Zestawienie wynagrodzeń wg grup", "", 0, 26, Y,
            "Wynagrodzenie pracowników wg grup", true, false},
        {"deklaracje_pit", kZestawienia, "", "Deklaracje  (Pit-11 i Pit-8B)", "", 0, 27, Y,
            "Podsumowanie do informacji PIT11 za", false, false},
        {"pit4", kZestawienia, "", "Podsumowanie płac wg okresów deklaracji (PIT-4)", "", 0, 28, Y,
            "Podsumowanie wynagrodzeń za", false, false},
        {"obnizone_skladki", kZestawienia, "", "Zestawienie obniżonych składek na ub. zdr.", "", 0, 29, M,
            "Ograniczone składki ub. zdr. w okresie dekl.", false, false},
        {"formularze_ips_pit", kZestawienia, "", "Formularze IPS (PIT)", "", -1, 0, N,
            "Wydruk na formularzach firmy IPS", true, false},
        {"wykaz_list", kZestawienia, "", "Wykaz list płac miesiąca", "", 0, 30, M, "Wynagrodzenia z", false, false},
        {"wg_skladnikow", kZestawienia, "", "Podsumowanie wg składników", "", 0, 31, M, "Listy płac z", false, false},
        {"skladniki_roku", kZestawienia, "", "Podsumowanie składników wypłaconych w roku", "", 0, 0, Y,
            "Podsumowanie składnków wypłaconych w", false, false},
        {"wg_urzedow", kZestawienia, "", "Podsumowanie wg urzędów skarbowych", "", 0, 32, M,
            "Podsumowanie podatku należnego wg US", false, false},
        {"raporty_miesieczne", kZestawienia, "", "Raporty i podsumowania miesięczne", "", 0, 33, M,
            "Wybór list do wydruku", false, false},
        {"raport_roczny", kZestawienia, "", "Raport roczny", "", -1, 0, N, "Podsumowanie składników list płac", true,
            false},
        {"przepisz_rok", kZestawienia, "", "Przepisz listy miesiąca do kartoteki rocznej", "", 0, 0, M,
            "Przepisz dane z", false, false},

        {"kartoteki", kKadry, "", "Kartoteki pracownicze", "F4", 2, 15, N, "Kartoteka pracownicza - wszyscy pracownicy",
            false, false},
        {"kartoteki_tab", kKadry, "", "Kartoteki pracownicze - dane tabelaryczne", "", 2, 17, N,
            "Kartoteka pracownicza - dane tabelaryczne", false, false},
        {"tabele_kadry", kKadry, "", "Tabele pomocnicze", "", 2, 0, N, "Tabele pomocnicze", false, false},
        {"dokumenty_zus", kKadry, "", "Przygotowanie dokumentów zgłoszenie/wyrejestrowania", "", 2, 21, N,
            "Przygotowanie dokumentów zgłoszeniowych", true, false},
        {"srednie", kKadry, "", "Przygotowanie średnich", "", 0, 0, N, "Obliczanie średnich", false, false},
        {"przewidywane", kKadry, "", "Przewidywane wynagrodzenia", "", 2, 20, N, "Przewidywane wynagrodzenia", false,
            false},
        {"stan_zatrudnienia", kKadry, "", "Stan zatrudnienia na dzień", "", 2, 19, N, "Stan zatrudnienia", false,
            false},
        {"czas_pracy", kKadry, "", "Rejestracja czasu pracy", "F7", 2, 18, M, "Rejestracja czasu pracy", false, false},
        {"dni_robocze", kKadry, "", "Dni robocze w roku", "", 0, 0, N, "Dni robocze", false, false},
        {"obsluga_kas", kKadry, "", "Obsługa kas (pożyczek)", "", -1, 0, N, "Obsługa kas", true, false},
        {"wzory_dokumentow", kKadry, "", "Wzory dokumentów", "", 2, 22, N, "Wzorce dokumentów", false, false},
        {"wydruk_listy", kKadry, "", "Wydruk listy", "", 2, 23, N, "Wydruki definiowane", false, false},
        {"formularze_ips", kKadry, "", "Formularze IPS", "", -1, 0, N, "Wydruk na formularzach firmy IPS", false, true},

        {"tabela_zlecen", kZlecenia, "", "Tabela zleceń", "", 3, 0, N, "Tabela zleceń", false, false},
        {"zlecenia_miesiac", kZlecenia, "", "Miesięczne zlecenia pracownika", "", 3, 0, M,
            "Rejestracja czasu pracy na zleceniach", false, false},
        {"zlecenia_rok", kZlecenia, "", "Roczne zlecenia pracownika", "", 0, 0, Y, "Roczne zlecenia pracownika", false,
            false},

        {"zapytania_sql", kWlasne, "", "Zapytania SQL", "", 0, 0, N, "Zapytania złożone", true, false},
        {"raporty_sql", kWlasne, "", "Raporty i zestawienia SQL", "", -1, 0, N, "Baza rozwiązań SQL", false, false},

        {"parametry", kInne, "", "Parametry firmy", "", 0, 35, N, "Parametry firmy", false, false},
        {"zmien_firme", kInne, "", "Zmień firmę", "", -1, 36, N, "Wybór bieżącej firmy", false, false},
        {"uzytkownicy", kInne, "", "Użytkownicy", "", 0, 38, N, "Lista użytkowników", false, false},
        {"zmien_uzytkownika", kInne, "", "Zmień użytkownika", "", -1, 37, N, "Sprawdzenie użytkownika", false, false},
        {"brutto_z_netto", kInne, "", "Oblicz brutto z kwoty netto", "", -1, 0, N,
            "Obliczanie kwoty brutto na podstawie netto", false, false},
        {"kalkulator", kInne, "", "Kalkulator", "", -1, 0, N, "Kalkulator", true, false},
        {"dekretowanie", kInne, "", "Dekretowanie", "", 0, 41, M, "Dekretowanie list płac", false, false},
        {"eksport_pk", kInne, "", "Przygotuj/eksportuj polecenia księgowania", "", 0, 40, N,
            "Eksport pliku poleceń księgowania", false, false},
        {"polecenia_pk", kInne, "", "Polecenia księgowania za miesiąc", "", 0, 42, M, "Polecenia księgowania z", true,
            false},
        {"platnik", kInne, "", "Eksportuj do Programu Płatnika", "", 2, 43, M,
            "Wypełnianie deklaracji ZUS za miesiąc:", true, false},
        {"sprawdz_dane", kInne, "", "Sprawdź dane", "", -1, 0, N, "Sprawdź dane", false, false},

        {"spis_tresci", kPomoc, "", "Spis treści", "", -1, 0, N, "Pomoc", false, false},
        {"pomoc", kPomoc, "", "Przygotowanie listy płac", "F1", -1, 1, N, "Pomoc", true, false},
        {"o_programie", kPomoc, "", "O programie", "", -1, 0, N, "O programie", false, false},
        {"aktywne_okna", kPomoc, "", "Aktywne okna", "Ctrl+A", -1, 0, N, "Aktywne okna", false, true},
    };
    QList<MenuEntry> entries;
    for (const auto& r : rows) {
        MenuEntry e;
        e.id = QString::fromLatin1(r.id);
        e.menu = r.menu;
        e.submenu = QString::fromUtf8(r.submenu);
        e.caption = QString::fromUtf8(r.caption);
        e.key = QString::fromLatin1(r.key);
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
    static const QList<MenuEntry> entries = build();
    return entries;
}

const MenuEntry& menuEntry(const QString& id)
{
    for (const auto& e : mainMenu()) {
        if (e.id == id)
            return e;
    }
    throw Error(QStringLiteral("Nieznana pozycja menu: %1").arg(id));
}

void SprawdzPrawa(const User& user, const MenuEntry& entry)
{
    SprawdzPrawa(user, entry.tag, entry.caption);
}

}  // namespace zelbor::app
