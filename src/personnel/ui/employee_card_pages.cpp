/*
 * Lays out the employee card's form pages from static tables: kPages names the tabs, kFields lists
 * every field with its page, group box, label, editor kind, width and choices, and kConstants
 * lists the twenty payroll constants. buildCardPages first creates one scrollable tab per title,
 * then walks kFields, creating a group box the first time a page/group pair is seen and adding
 * each field's editor to it through RecordForm. Choices come either from a fixed string or, for
 * "@" entries, from a dictionary table. The returned CardPage list follows kPages order, which
 * callers rely on to place extra widgets.
 */
#include "personnel/ui/employee_card_pages.h"

#include "app/company_session.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "personnel/record_table.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

namespace {

using Kind = zelbor::ui::RecordForm::Kind;
using Choice = zelbor::ui::RecordForm::Choice;

// One row of the card layout; page indexes kPages, and rows sharing page and group land in the
// same group box in table order.
struct FieldDef {
    int page;  // 0-based, after the list page
    const char* group;
    const char* label;
    const char* field;
    Kind kind;
    // Width passed to RecordForm::add; a catalogue size for an Alpha field of the same name
    // overrides it, and 0 is used for kinds that take no width.
    int width;
    const char* choices;  // "value=caption|…" for a choice, "a|b|…" suggestions, or a dictionary "@TABLE"
};

// The index in this array is the page number used by FieldDef::page and by the returned CardPage
// list; page 6 has no kFields rows and gets its constants box separately.
const char* const kPages[] = {"Dane podstawowe", "Dane dodatkowe", "Adresy", "Adresy dodatkowe", "Analityka pracownika",
    "Dane o zatrudnieniu", "Stałe składniki płacowe", "Urlopy i dni wolne", "Dane do obliczenia podatku i ZUS"};

// Rows are ordered by page, and within a page the first row of each group decides that box's
// position in the two-column grid.
const FieldDef kFields[] = {
    {0, "Dane ewidencyjne", "Symbol:", "PRACOWNI", Kind::Number, 0, nullptr},
    {0, "Dane ewidencyjne", "Nazwisko:", "Nazwisko", Kind::Text, 30, nullptr},
    {0, "Dane ewidencyjne", "Imię:", "Imie", Kind::Text, 20, nullptr},
    {0, "Dane ewidencyjne", "Drugie imię:", "Imie2", Kind::Text, 22, nullptr},
    {0, "Dane ewidencyjne", "Nazwisko rodowe:", "NazwiskoP", Kind::Text, 30, nullptr},
    {0, "Dane ewidencyjne", "Imię ojca:", "ImieOjca", Kind::Text, 20, nullptr},
    {0, "Dane ewidencyjne", "Imię matki:", "ImieMatki", Kind::Text, 20, nullptr},
    {0, "Dane ewidencyjne", "Płeć:", "Plec", Kind::Choice, 0, "M=M - mężczyzna|K=K - kobieta"},
    {0, "Dane dodatkowe", "Data urodzenia:", "DataUR", Kind::Date, 0, nullptr},
    {0, "Dane dodatkowe", "Miejsce urodzenia:", "MieUR", Kind::Text, 30, nullptr},
    {0, "Dane dodatkowe", "Obywatelstwo:", "Obywatelstwo", Kind::Text, 20, nullptr},
    {0, "Dane dodatkowe", "Kraj:", "Kraj", Kind::Text, 20, nullptr},
    {0, "Dane identyfikacyjne", "Dokument:", "KodDok", Kind::Choice, 0,
        "1=1 - dowód osobisty|P=P - numer PESEL|N=N - numer NIP"},
    {0, "Dane identyfikacyjne", "PESEL:", "PESEL", Kind::Text, 11, nullptr},
    {0, "Dane identyfikacyjne", "NIP:", "NIP", Kind::Text, 13, nullptr},
    {0, "Dane identyfikacyjne", "Seria i numer dowodu:", "SeriaNr", Kind::Text, 10, nullptr},
    {0, "Dane identyfikacyjne", "Wydany przez:", "DOwydany", Kind::Text, 30, nullptr},
    {0, "Dane identyfikacyjne", "Data wydania:", "DOdataWyd", Kind::Date, 0, nullptr},
    {1, "", "Wykształcenie:", "Wyksztalcenie", Kind::Editable, 20,
        "podstawowe|zasadnicze|średnie zawodowe|średnie|wyższe"},
    {1, "", "Stan cywilny:", "StanCyw", Kind::Editable, 10, "panna|mężatka|kawaler|żonaty"},
    {1, "", "Stopień niepełnosprawności:", "StopienInw", Kind::Text, 10, nullptr},
    {1, "", "Służba wojskowa uregulowana", "SluzbaWoj", Kind::Check, 0, nullptr},
    {1, "", "Służba od:", "SWOD", Kind::Date, 0, nullptr},
    {1, "", "Służba do:", "SWDO", Kind::Date, 0, nullptr},
    {1, "", "Prawo jazdy", "PrawoJazdy", Kind::Check, 0, nullptr},
    {1, "", "Emeryt", "Emeryt", Kind::Check, 0, nullptr},
    {1, "", "Rencista", "Rencista", Kind::Check, 0, nullptr},
    {1, "", "PESEL współmałżonka:", "PESELWSP", Kind::Text, 11, nullptr},
    {1, "", "NIP współmałżonka:", "NIPWSPOL", Kind::Text, 13, nullptr},
    {1, "", "Karta stałego pobytu", "CudzStP", Kind::Check, 0, nullptr},
    {1, "", "Karta czasowego pobytu", "CudzCzP", Kind::Check, 0, nullptr},
    {1, "", "Uwagi:", "OPIS", Kind::Text, 0, nullptr},
    {2, "Adres zameldowania", "Ulica:", "Ulica", Kind::Text, 30, nullptr},
    {2, "Adres zameldowania", "Nr domu:", "NrDomu", Kind::Text, 7, nullptr},
    {2, "Adres zameldowania", "Nr lokalu:", "NrLokalu", Kind::Text, 7, nullptr},
    {2, "Adres zameldowania", "Kod:", "Kod", Kind::Text, 6, nullptr},
    {2, "Adres zameldowania", "Miejscowość:", "Miejscowosc", Kind::Text, 26, nullptr},
    {2, "Adres zameldowania", "Gmina:", "Gmina", Kind::Text, 26, nullptr},
    {2, "Adres zameldowania", "Powiat:", "Powiat", Kind::Text, 26, nullptr},
    {2, "Adres zameldowania", "Województwo:", "Wojewodztwo", Kind::Text, 26, nullptr},
    {2, "Adres zameldowania", "Telefon:", "Tel", Kind::Text, 12, nullptr},
    {2, "Adres zameldowania", "Fax:", "Fax", Kind::Text, 20, nullptr},
    {2, "Urząd Skarbowy", "Urząd Skarbowy:", "IDUrzad", Kind::Choice, 0, "@TABUS"},
    {3, "Adres zamieszkania", "Ulica:", "UlicaZM", Kind::Text, 30, nullptr},
    {3, "Adres zamieszkania", "Nr domu:", "NrDomuZM", Kind::Text, 7, nullptr},
    {3, "Adres zamieszkania", "Nr lokalu:", "NrLokaluZM", Kind::Text, 7, nullptr},
    {3, "Adres zamieszkania", "Kod:", "KodZM", Kind::Text, 6, nullptr},
    {3, "Adres zamieszkania", "Miejscowość:", "MiejscowoscZM", Kind::Text, 26, nullptr},
    {3, "Adres zamieszkania", "Gmina:", "GminaZM", Kind::Text, 26, nullptr},
    {3, "Adres zamieszkania", "Telefon:", "TelZM", Kind::Text, 20, nullptr},
    {3, "Adres zamieszkania", "Fax:", "FaxZM", Kind::Text, 20, nullptr},
    {3, "Adres do korespondencji", "Ulica:", "UlicaKO", Kind::Text, 30, nullptr},
    {3, "Adres do korespondencji", "Nr domu:", "NrDomuKO", Kind::Text, 7, nullptr},
    {3, "Adres do korespondencji", "Nr lokalu:", "NrLokaluKO", Kind::Text, 7, nullptr},
    {3, "Adres do korespondencji", "Kod:", "KodKO", Kind::Text, 6, nullptr},
    {3, "Adres do korespondencji", "Miejscowość:", "MiejscowoscKO", Kind::Text, 26, nullptr},
    {3, "Adres do korespondencji", "Gmina:", "GminaKO", Kind::Text, 26, nullptr},
    {3, "Adres do korespondencji", "Telefon:", "TelKO", Kind::Text, 20, nullptr},
    {3, "Adres do korespondencji", "Fax:", "FaxKO", Kind::Text, 20, nullptr},
    {3, "Adres do korespondencji", "Skrytka pocztowa:", "SkrytkaP", Kind::Text, 10, nullptr},
    {3, "Adres do korespondencji", "E-mail:", "PocztaE", Kind::Text, 40, nullptr},
    {4, "Miejsce pracy", "Oddział:", "IdOddzial", Kind::Choice, 0, "@TabOddz"},
    {4, "Miejsce pracy", "Wydział:", "IdWydzial", Kind::Choice, 0, "@TabWyd"},
    {4, "Miejsce pracy", "Dział:", "IdDzial", Kind::Choice, 0, "@TabDzial"},
    {4, "Miejsce pracy", "Grupa zawodowa:", "IdGrZaw", Kind::Choice, 0, "@TABGRZAW"},
    {4, "Analityka finansowo - księgowa", "Analityka podstawowa:", "A1", Kind::Text, 15, nullptr},
    {4, "Analityka finansowo - księgowa", "Analityka dodatkowa:", "A2", Kind::Text, 15, nullptr},
    {4, "Analityka finansowo - księgowa", "MPK 1:", "MPK1", Kind::Text, 15, nullptr},
    {4, "Analityka finansowo - księgowa", "MPK 2:", "MPK2", Kind::Text, 15, nullptr},
    {4, "Kody do deklaracji ZUS ", "Kod tytułu ubezpieczenia:", "KodPrac", Kind::Text, 6, nullptr},
    {4, "Kody do deklaracji ZUS ", "Kod przyczyny wyrejestrowania:", "KodWyrej", Kind::Text, 3, nullptr},
    {4, "Kody do deklaracji ZUS ", "Kod wykształcenia:", "KodWyksz", Kind::Text, 2, nullptr},
    {4, "Kody do deklaracji ZUS ", "Kod zawodu:", "KodZawodu", Kind::Text, 6, nullptr},
    {4, "Kody do deklaracji ZUS ", "Kod pracy w szczególnych warunkach:", "KodPrSzW", Kind::Text, 6, nullptr},
    {4, "Kody do deklaracji ZUS ", "Członek rodziny pracodawcy", "Krewny", Kind::Check, 0, nullptr},
    {4, "Kody do deklaracji ZUS ", "Kod pokrewieństwa:", "KodPok", Kind::Text, 2, nullptr},
    {4, "Dane o Kasie Chorych", "Kod Kasy Chorych:", "KodKCH", Kind::Text, 3, nullptr},
    {4, "Dane o Kasie Chorych", "Nazwa Kasy Chorych:", "NazwaKCH", Kind::Text, 23, nullptr},
    {4, "Dane o Kasie Chorych", "Data wstąpienia:", "DataKCH", Kind::Date, 0, nullptr},
    {4, "Dane dotyczące sposobu wypłaty wynagrodzenia", "Bank:", "Bank", Kind::Choice, 0, "@Banki"},
    {4, "Dane dotyczące sposobu wypłaty wynagrodzenia", "Numer rachunku:", "Rachunek", Kind::Text, 35, nullptr},
    {5, "", "Data zatrudnienia:", "DataZatr", Kind::Date, 0, nullptr},
    {5, "", "Data zwolnienia:", "DataZwol", Kind::Date, 0, nullptr},
    {5, "", "Data zawarcia umowy:", "DataZaUm", Kind::Date, 0, nullptr},
    {5, "", "Data wygaśnięcia umowy:", "DataWyUm", Kind::Date, 0, nullptr},
    {5, "", "Powrót z urlopu macierz./rodzic./wychow.:", "PowrotUrlop", Kind::Date, 0, nullptr},
    {5, "", "Rodzaj umowy:", "Umowa", Kind::Editable, 30,
        "czas nieokreślony|czas określony|okres próbny|umowa zlecenie|umowa o dzieło"},
    {5, "", "Czas określony od:", "CzasOkOD", Kind::Date, 0, nullptr},
    {5, "", "Czas określony do:", "CzasOkDO", Kind::Date, 0, nullptr},
    {5, "", "Etat:", "Etat", Kind::Choice, 0, "@TabEtat"},
    {5, "", "Sposób rozwiązania umowy:", "SposobRozwUP", Kind::Editable, 40,
        "|rozwiązanie umowy|rozwiązanie za porozumieniem stron|rozwiązanie umowy za wypowiedzeniem|rozwiązanie "
        "umowy bez wypowiedzenia"},
    {7, "Urlop wypoczynkowy ", "Urlop zaległy:", "UrWypZal", Kind::Number, 0, nullptr},
    {7, "Urlop wypoczynkowy ", "Urlop - bieżący rok:", "UrWypWyk", Kind::Number, 0, nullptr},
    {7, "Urlop wypoczynkowy ", "Urlop wykorzystany:", "UrWypRok", Kind::Number, 0, nullptr},
    {7, "Urlop szkoleniowy ", "Należny:", "UrSzkNal", Kind::Number, 0, nullptr},
    {7, "Urlop szkoleniowy ", "Wykorzystany:", "UrSzkWyk", Kind::Number, 0, nullptr},
    {7, "Inne dni nieobecności ", "Opieka nad dzieckiem:", "OpiekaND", Kind::Number, 0, nullptr},
    {7, "Inne dni nieobecności ", "Urlop macierzyński:", "Macierz", Kind::Number, 0, nullptr},
    {7, "Inne dni nieobecności ", "Urlop opiekuńczy:", "Opiek", Kind::Number, 0, nullptr},
    {7, "Inne dni nieobecności ", "Urlop okolicznościowy:", "UrOkol", Kind::Number, 0, nullptr},
    {7, "Inne dni nieobecności ", "Dni choroby:", "DniCh", Kind::Number, 0, nullptr},
    {7, "Inne dni nieobecności ", "Nieobecność nieusprawiedliwiona:", "DniNN", Kind::Number, 0, nullptr},
    {7, "Inne dni nieobecności ", "Urlop bezpłatny:", "UrBezp", Kind::Number, 0, nullptr},
    {8, "Dane bieżącego roku", "Dochody roku:", "DochodyRok", Kind::Number, 0, nullptr},
    {8, "Dane bieżącego roku", "Zaliczki na podatek:", "ZaliczkaRok", Kind::Number, 0, nullptr},
    {8, "Dane bieżącego roku", "Podstawa fund. emer. i rent.:", "PodstFERrok", Kind::Number, 0, nullptr},
    {8, "Dane bieżącego roku", "Do miesiąca:", "Srednia1", Kind::Number, 0, nullptr},
    {8, "Dane bieżącego roku", "Roku:", "Srednia2", Kind::Number, 0, nullptr},
    {8, "Dane bieżącego roku", "Rozliczenie wspólne z małżonkiem", "WspolGosp", Kind::Check, 0, nullptr},
    {8, "Dane bieżącego roku", "Próg podatkowy:", "ProgPodatkowy", Kind::Percent, 0, nullptr},
    {8, "Dane bieżącego roku", "Dni choroby w roku:", "DniCHrok", Kind::Number, 0, nullptr},
    {8, "Dane bieżącego roku", "Przychody zwolnione (ulga dla młodych):", "PrzychZwRok", Kind::Number, 0, nullptr},
    {8, "Obliczanie brutto na podst. netto KU i ulgi", "Kwota netto:", "Srednia3", Kind::Number, 0, nullptr},
    {8, "Koszty i ulga (arch.)", "Rok:", "Rok1", Kind::Number, 0, nullptr},
    {8, "Koszty i ulga (arch.)", "Koszty miesięczne:", "KUmc1", Kind::Number, 0, nullptr},
    {8, "Koszty i ulga (arch.)", "Koszty roczne:", "KUro1", Kind::Number, 0, nullptr},
    {8, "Koszty i ulga (arch.)", "Ulga miesięczna:", "ULmc1", Kind::Number, 0, nullptr},
    {8, "Koszty i ulga (arch.)", "Ulga roczna:", "ULro1", Kind::Number, 0, nullptr},
    {8, "Koszty i ulga (bież.)", "Rok:", "Rok2", Kind::Number, 0, nullptr},
    {8, "Koszty i ulga (bież.)", "Koszty miesięczne:", "KUmc2", Kind::Number, 0, nullptr},
    {8, "Koszty i ulga (bież.)", "Koszty roczne:", "KUro2", Kind::Number, 0, nullptr},
    {8, "Koszty i ulga (bież.)", "Ulga miesięczna:", "ULmc2", Kind::Number, 0, nullptr},
    {8, "Koszty i ulga (bież.)", "Ulga roczna:", "ULro2", Kind::Number, 0, nullptr},
    {8, "Co naliczać: ", "Co naliczać:", "Rozlicza", Kind::Choice, 0,
        "W=wszystko (dom.)|P=bez podatku|K=bez kasy ch.|O=bez podatki i kasy"},
};

// The twenty constants, labelled "Stała (a)" … "Stała (t)".
const char* const kConstants[] = {"StalA", "StalB", "StalC", "StalD", "StawA", "StawB", "StawC", "StawD", "StawE",
    "StawF", "StawG", "StawH", "IleA", "IleB", "IleC", "IleD", "ProcA", "ProcB", "ProcC", "ProcD"};

// Splits a "|" list into choices: "K=K - kobieta" gives value K with caption "K - kobieta", a part
// without "=" is both value and caption, and a leading "|" yields an empty first choice, as in the
// contract-ending list.
QList<Choice> fixedChoices(const QString& text)
{
    QList<Choice> choices;
    for (const QString& part : text.split(QLatin1Char('|'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            choices.append({part, part});
        else
            choices.append({part.left(eq), part.mid(eq + 1)});
    }
    return choices;
}

// Group boxes of a page go two to a row.
void addGroup(QWidget* page, QWidget* box)
{
    // Assumes item 0 of the page's layout is the grid layout that buildCardPages adds first.
    auto* grid = static_cast<QGridLayout*>(page->layout()->itemAt(0)->layout());
    const int n = grid->count();
    // count() is the number of boxes placed so far, so the third box (n = 2) goes to row 1, column
    // 0, and the fourth (n = 3) to row 1, column 1.
    grid->addWidget(box, n / 2, n % 2, Qt::AlignTop);
}

}  // namespace

// The leading empty value and caption let a card field stay without a dictionary entry; the rest
// follow dictionaryChoices in its order.
QList<Choice> cardDictionaryChoices(const app::CompanySession& session, const QString& table)
{
    QList<Choice> choices = {{QVariant(), QString()}};
    for (const auto& [key, caption] : personnel::dictionaryChoices(session, table))
        choices.append({key, caption});
    return choices;
}

// The function-local static is built once on the first call and the same list is returned
// afterwards.
const QStringList& readOnlyCardFields()
{
    static const QStringList fields = {QStringLiteral("UrWypRok"), QStringLiteral("UrSzkWyk"),
        QStringLiteral("OpiekaND"), QStringLiteral("Opiek"), QStringLiteral("Macierz"), QStringLiteral("UrOkol"),
        QStringLiteral("UrBezp"), QStringLiteral("DniNN"), QStringLiteral("DniCh")};
    return fields;
}

// All pages are created before any field so that kFields rows can reach any page by index; the
// editors are registered in form as they are added, and later lookups by field name go through it.
QList<CardPage> buildCardPages(const app::CompanySession& session, zelbor::ui::RecordForm& form, QTabWidget* tabs)
{
    QList<CardPage> pages;
    for (const char* title : kPages) {
        // Each page sits in a resizable scroll area so a long page scrolls instead of growing the
        // dialog.
        auto* scroll = new QScrollArea(tabs);
        scroll->setWidgetResizable(true);
        auto* page = new QWidget(scroll);
        auto* layout = new QVBoxLayout(page);
        // Added first so addGroup finds it as item 0; the extra layout follows, then a stretch
        // that keeps the content at the top.
        auto* forms = new QGridLayout;
        layout->addLayout(forms);
        auto* extra = new QVBoxLayout;
        layout->addLayout(extra);
        layout->addStretch();
        scroll->setWidget(page);
        // Tabs are appended after whatever tabs already exist, so a caller that adds its own page
        // first shifts tab indices but not the CardPage indices.
        tabs->addTab(scroll, QString::fromUtf8(title));
        pages.append({QString::fromUtf8(title), page, extra});
    }
    // text editors take no more than the stored field holds
    QMap<QString, int> widths;
    // Only Alpha fields get a size, keyed by upper-case name so the lookup ignores case; without a
    // KartaP entry in the catalogue every field keeps its table width.
    if (const auto card = db::catalog::findFixed(QStringLiteral("KartaP"))) {
        for (const auto& f : card->fields) {
            if (f.type == db::FieldType::Alpha)
                widths.insert(f.name.toUpper(), f.size);
        }
    }
    QMap<QString, QFormLayout*> groups;
    for (const FieldDef& f : kFields) {
        // The key joins page and group title, so the untitled groups of pages 1 and 5 ("1/" and
        // "5/") stay separate boxes.
        const QString key = QString::number(f.page) + QLatin1Char('/') + QString::fromUtf8(f.group);
        QFormLayout* target = groups.value(key);
        if (!target) {
            auto* box = new QGroupBox(QString::fromUtf8(f.group), pages.at(f.page).widget);
            target = new QFormLayout(box);
            addGroup(pages.at(f.page).widget, box);
            groups.insert(key, target);
        }
        QList<Choice> choices;
        // "@TABUS" loads the TABUS dictionary, skipping the "@"; any other string is split as
        // fixed choices; a null pointer leaves the list empty.
        if (f.choices && f.choices[0] == '@')
            choices = cardDictionaryChoices(session, QString::fromLatin1(f.choices + 1));
        else if (f.choices)
            choices = fixedChoices(QString::fromUtf8(f.choices));
        // The catalogue size wins when present: a field stored with size 40 gets 40 even if the
        // table says 30; fields missing from the map fall back to FieldDef::width.
        const int width = widths.value(QString::fromLatin1(f.field).toUpper(), f.width);
        QWidget* editor
            = form.add(target, QString::fromUtf8(f.label), QString::fromLatin1(f.field), f.kind, width, choices);
        // Read-only fields still get an editor so their value is shown, but it is disabled.
        if (readOnlyCardFields().contains(QString::fromLatin1(f.field)))
            editor->setEnabled(false);
    }
    // the constants, in their screen order
    auto* constants = new QGroupBox(QStringLiteral("Stałe składniki płacowe"), pages.at(6).widget);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    auto* columns = new QHBoxLayout(constants);
    columns->addLayout(left);
    columns->addLayout(right);
    int n = 0;
    for (const char* f : kConstants) {
        // Letters follow position: n = 0 gives "Stała (a):" for StalA and n = 19 gives "Stała
        // (t):" for ProcD; n below 10 puts the first ten in the left column.
        const QString label = QStringLiteral("Stała (%1):").arg(QChar(u'a' + n));
        // The constants use Number editors with no width or choices, leaving the rest to
        // RecordForm::add's defaults.
        form.add(n < 10 ? left : right, label, QString::fromLatin1(f), Kind::Number);
        ++n;
    }
    addGroup(pages.at(6).widget, constants);
    return pages;
}

}  // namespace zelbor::personnel::ui
