#include "db/schema_upgrade.h"

#include "common/error.h"
#include "db/period_tables.h"
#include "db/sql_script.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "db/transaction.h"

#include <QFile>
#include <QSqlQuery>

#include <functional>

namespace zelbor::db {

namespace {

struct Step {
    int version;
    const char* what;
    std::function<void(Store&)> apply;
};

void createWhenMissing(Store& store, const QString& table)
{
    if (!store.tableExists(table))
        TworzTabele(store, *catalog::findFixed(table));
}

void runSuppliedScript(Store& store, const QString& resource)
{
    QFile seed(resource);
    if (!seed.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Brak wzorców dokumentów KEDU w programie (%1).").arg(resource));
    runScript(store, QString::fromUtf8(seed.readAll()));
}

// 1: what windows used to add on first use - the personnel fields of the
// employee table, the rounding of tax types, the list's ZUS code, the
// formula and loan-fund fields of components - and the tables of the
// program's own (loan funds, transfer origin, bank file writes,
// recompute marks, the user menu).
void companyStep1(Store& store)
{
    for (const char* table : {"KartaP", "SKLPOD", "TabListy", "SKLADNIK"}) {
        if (store.tableExists(QString::fromLatin1(table)))
            ensureDescribedFields(store, QString::fromLatin1(table));
    }
    for (const char* table : {"Kasa", "PRZELZR", "PRZELPL", "PRZELPLP", "PRZELICZ"})
        createWhenMissing(store, QString::fromLatin1(table));
    if (!store.tableExists(QStringLiteral("Menu.db")))
        TworzTabeleMenu(store, MenuLayout::Old);
}

// 1: the described fields of every program table present, missing program
// tables created.
void programStep1(Store& store)
{
    for (const auto& table : catalog::programTables()) {
        if (table.name.compare(QLatin1String("WERSJAP"), Qt::CaseInsensitive) == 0)
            continue;
        if (store.tableExists(table.name))
            ensureDescribedFields(store, table.name);
        else
            TworzTabele(store, table);
    }
}

// 2: the KEDU templates of the monthly settlement (the Kedu_A, Kedu_B and
// Kedu_C rows supplied with the program), when the company has none.
void companyStep2(Store& store)
{
    for (const char* table : {"Kedu_A", "Kedu_B", "Kedu_C"})
        createWhenMissing(store, QString::fromLatin1(table));
    if (store.scalar(QStringLiteral("SELECT COUNT(*) FROM Kedu_A")).toInt() > 0)
        return;  // the company's own templates stay as they are
    runSuppliedScript(store, QStringLiteral(":/kedu/kedu_templates.sql"));
    runSuppliedScript(store, QStringLiteral(":/kedu/kedu_dra.sql"));
}

// 3: the schedule symbol of work orders (SymbolG), which older catalogues
// of orders lack.
void companyStep3(Store& store)
{
    if (store.tableExists(QStringLiteral("Zlecenia")))
        ensureFields(store, QStringLiteral("Zlecenia"), {{QStringLiteral("SymbolG"), FieldType::Alpha, 2}});
}

// 4: the fields the pay summary by groups can print (GrupyWZ), when a
// company has none; the group columns take the titles of Grupy.
void companyStep4(Store& store)
{
    for (const char* table : {"GrupyWZ", "GRUPYDR", "Grupy"})
        createWhenMissing(store, QString::fromLatin1(table));
    if (store.scalar(QStringLiteral("SELECT COUNT(*) FROM GrupyWZ")).toInt() > 0)
        return;
    struct Row {
        const char* pole;
        const char* opis;
        const char* tytul;
        const char* typ;
    };
    const QList<Row> rows = {{"IDPrac", "Numer ID pracownika", "Numer ID", "N"},
        {"PRACOWNI", "Symbol pracownika", "Symbol", "C"}, {"Nazwisko", "Nazwisko", "Nazwisko", "C"},
        {"Imie", "Imię", "Imię", "C"}, {"MCks", "Miesiąc (koszty)", "Mc koszt.", "N"},
        {"ROKks", "Rok (koszty)", "Rok koszt.", "N"}, {"MCpl", "Miesiąc (deklaracja)", "Mc dekl.", "N"},
        {"ROKpl", "Rok (deklaracja)", "Rok dekl.", "N"}, {"SGx", "Pozostałe składniki", "Pozostałe", "N"}};
    for (const Row& r : rows) {
        store.insert(QStringLiteral("GrupyWZ"),
            {{QStringLiteral("Tabela"), QStringLiteral("PR")}, {QStringLiteral("Pole"), QString::fromUtf8(r.pole)},
                {QStringLiteral("Opis"), QString::fromUtf8(r.opis)},
                {QStringLiteral("Tytul"), QString::fromUtf8(r.tytul)},
                {QStringLiteral("Typ"), QString::fromUtf8(r.typ)}});
    }
    for (int g = 1; g <= 12; ++g) {
        const QString title = store
                                  .scalar(QStringLiteral("SELECT Opis FROM Grupy WHERE UPPER(Pole) = ?"),
                                      {QStringLiteral("G%1").arg(g)})
                                  .toString();
        store.insert(QStringLiteral("GrupyWZ"),
            {{QStringLiteral("Tabela"), QStringLiteral("PR")}, {QStringLiteral("Pole"), QStringLiteral("SG%1").arg(g)},
                {QStringLiteral("Opis"), QStringLiteral("Grupa %1 %2").arg(g).arg(title).trimmed()},
                {QStringLiteral("Tytul"), title.isEmpty() ? QStringLiteral("Grupa %1").arg(g) : title.left(30)},
                {QStringLiteral("Typ"), QStringLiteral("N")}});
    }
}

// 5: the working tables of users' queries (M_MC, M_ROK) with their rows,
// and the user menu in its layout with groups and descriptions: an older
// menu gets the new fields and keeps its entries.
void companyStep5(Store& store)
{
    if (!store.tableExists(QStringLiteral("M_MC"))) {
        createWhenMissing(store, QStringLiteral("M_MC"));
        const char* const months[] = {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień",
            "Wrzesień", "Październik", "Listopad", "Grudzień"};
        for (int m = 1; m <= 12; ++m) {
            store.insert(QStringLiteral("M_MC"),
                {{QStringLiteral("MC"), m}, {QStringLiteral("Nazwa"), QString::fromUtf8(months[m - 1])},
                    {QStringLiteral("Kwartal"), (m + 2) / 3}});
        }
    }
    if (!store.tableExists(QStringLiteral("M_ROK"))) {
        createWhenMissing(store, QStringLiteral("M_ROK"));
        for (int year = 1990; year <= 2060; ++year)
            store.insert(QStringLiteral("M_ROK"), {{QStringLiteral("ROK"), year}});
    }
    if (store.tableExists(QStringLiteral("Menu.db")))
        ensureDescribedFields(store, QStringLiteral("MENU"));
    else
        TworzTabeleMenu(store, MenuLayout::New);
}

// 6: the options of the income-tax types that today's rules need (the
// deductible part of the health contribution, its lowering to the tax, the
// month's income split at a threshold); empty keeps the earlier rules.
void companyStep6(Store& store)
{
    if (store.tableExists(QStringLiteral("SKLPOD")))
        ensureDescribedFields(store, QStringLiteral("SKLPOD"));
}

// 7: the fields of a whole year under today's rules: the youth relief's
// limit and age on the tax types, the exempt revenue on the totals of every
// month and year already kept and on the card, the Labour Fund's
// exemptions on the ZUS items with the card's day of return from leave,
// and the PPK base of components. Empty keeps the earlier computation.
void companyStep7(Store& store)
{
    for (const char* table : {"SKLPOD", "SKLZUS", "SKLADNIK", "KartaP"}) {
        if (store.tableExists(QString::fromLatin1(table)))
            ensureDescribedFields(store, QString::fromLatin1(table));
    }
    for (const QString& table : store.tables()) {
        const auto period = parsePeriodTableName(table);
        if (period && (period->family == PeriodFamily::PB || period->family == PeriodFamily::ROK))
            ensureFields(store, withoutFileExtension(table), {{QStringLiteral("PrzychZw"), FieldType::Number}});
    }
}

// 8: the declaration's whole form. The DRA template supplied before (its
// row 1 with the identifier, the payer, FP and FGŚP and the date, field
// lines 1101 to 1402) gives way to the form of nine blocks; a declaration
// template the company changed stays as it is.
void companyStep8(Store& store)
{
    if (!store.tableExists(QStringLiteral("Kedu_A")) || !store.tableExists(QStringLiteral("Kedu_C")))
        return;
    const QString symbol = store.scalar(QStringLiteral("SELECT SYMBOL FROM Kedu_A WHERE IDF = 1")).toString().trimmed();
    if (symbol != QLatin1String("ZUSDRA"))
        return;
    QStringList fields;
    QSqlQuery q = store.exec(QStringLiteral("SELECT IDP, POLE FROM Kedu_C WHERE IDF = 1 ORDER BY IDP"));
    while (q.next())
        fields << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    static const QStringList supplied
        = {QStringLiteral("1101:MCpl"), QStringLiteral("1102:"), QStringLiteral("1201:NIP"),
            QStringLiteral("1202:REGON"), QStringLiteral("1203:PESEL"), QStringLiteral("1204:NazwaSkr"),
            QStringLiteral("1205:Nazwisko"), QStringLiteral("1206:Imie1"), QStringLiteral("1301:WynNaj"),
            QStringLiteral("1302:WynSred"), QStringLiteral("1401:DataDeklar"), QStringLiteral("1402:")};
    if (fields != supplied)
        return;
    store.exec(QStringLiteral("DELETE FROM Kedu_C WHERE IDF = 1"));
    store.exec(QStringLiteral("DELETE FROM Kedu_B WHERE IDF = 1"));
    runSuppliedScript(store, QStringLiteral(":/kedu/kedu_dra.sql"));
}

// 2 (program database): the list sections document templates may hold
// ("(*Rodzina*)"), as rows of type "L" of the field list.
void programStep2(Store& store)
{
    struct Row {
        const char* table;
        const char* pole;
        const char* opis;
    };
    const Row rows[] = {{"KartaAB", "Absencje", "Lista: nieobecności w bieżącym roku"},
        {"Rodzina", "Rodzina", "Lista: osoby na utrzymaniu (data urodzenia, stopień pokrewieństwa)"},
        {"Rodzina", "Rodzina2", "Lista: osoby na utrzymaniu (adres, NIP, PESEL)"},
        {"KartaUP", "Uprawnienia", "Lista: uprawnienia"}, {"KartaBA", "Badania", "Lista: badania"},
        {"KartaSA", "Historia", "Lista: historia zatrudnienia (stanowiska, zawód)"},
        {"KartaSA", "Historia2", "Lista: historia zatrudnienia (etat, forma, kwota)"},
        {"KartaSA", "Historia3", "Lista: historia zatrudnienia (grupa, etat, kwota)"},
        {"KartaPop", "PoprzednieZP", "Lista: poprzednie zakłady pracy"},
        {"KartaPop", "PoprzednieZP2", "Lista: poprzednie zakłady pracy (urlopy)"},
        {"KartaPop", "PoprzednieZP3", "Lista: poprzednie zakłady pracy (z opisem)"}};
    for (const Row& r : rows) {
        const QString pole = QString::fromUtf8(r.pole);
        if (store.scalar(QStringLiteral("SELECT COUNT(*) FROM POLAWZ WHERE UPPER(Pole) = UPPER(?)"), {pole}).toInt()
            > 0)
            continue;
        store.insert(QStringLiteral("POLAWZ"),
            {{QStringLiteral("Tabela"), QString::fromUtf8(r.table)}, {QStringLiteral("Pole"), pole},
                {QStringLiteral("Opis"), QString::fromUtf8(r.opis)}, {QStringLiteral("Tytul"), pole},
                {QStringLiteral("Typ"), QStringLiteral("L")}, {QStringLiteral("Dlugosc"), 0}});
    }
}

// 3 (program database): the days the copies of a company's data are kept.
void programStep3(Store& store)
{
    ensureDescribedFields(store, QStringLiteral("PARAM"));
}

// 4 (program database): the history of changes to pay data.
void programStep4(Store& store)
{
    if (!store.tableExists(QStringLiteral("HISTZMIAN")))
        TworzTabele(store, *catalog::findFixed(QStringLiteral("HISTZMIAN")));
}

const QList<Step>& companySteps()
{
    static const QList<Step> steps = {
        {1, "pola i tabele dodawane dotąd przy pierwszym użyciu", companyStep1},
        {2, "wzorce dokumentów KEDU", companyStep2},
        {3, "symbol zlecenia w grafiku", companyStep3},
        {4, "pola zestawienia wynagrodzeń wg grup", companyStep4},
        {5, "tabele robocze zapytań i menu zestawień własnych", companyStep5},
        {6, "opcje rodzajów podatku dla przepisów 2026 roku", companyStep6},
        {7, "ulga dla młodych, zwolnienia z Funduszu Pracy i podstawa PPK", companyStep7},
        {8, "pełny wzorzec deklaracji ZUS DRA", companyStep8},
    };
    return steps;
}

const QList<Step>& programSteps()
{
    static const QList<Step> steps = {
        {1, "pola i tabele bazy programu", programStep1},
        {2, "sekcje list we wzorcach dokumentów", programStep2},
        {3, "okres przechowywania kopii danych", programStep3},
        {4, "historia zmian danych płacowych", programStep4},
    };
    return steps;
}

int storedVersion(Store& store, const QString& table)
{
    if (!store.tableExists(table))
        return 0;
    return store.scalar(QStringLiteral("SELECT MAX(Wersja) FROM %1").arg(store.quotedTable(table))).toInt();
}

void upgrade(Store& store, const QString& table, const QList<Step>& steps, const QString& whose)
{
    const int known = steps.last().version;
    const int stored = storedVersion(store, table);
    if (stored > known)
        throw Error::refused(QStringLiteral("%1 zapisała nowsza wersja programu (wersja danych %2, ten program zna "
                                            "wersje do %3). Proszę zainstalować nowszą wersję programu.")
                                 .arg(whose)
                                 .arg(stored)
                                 .arg(known));
    if (stored == known || store.isReadOnly())
        return;
    Transaction tx(store);
    // another program may have upgraded it meanwhile: read again under the lock
    const int now = storedVersion(store, table);
    if (now >= known)
        return;
    createWhenMissing(store, table);
    for (const Step& step : steps) {
        if (step.version <= now)
            continue;
        try {
            step.apply(store);
        } catch (const Error& e) {
            throw Error(QStringLiteral("Nie udało się uaktualnić danych (krok %1: %2): %3")
                            .arg(step.version)
                            .arg(QString::fromUtf8(step.what), e.message()),
                e.kind());
        }
    }
    store.exec(QStringLiteral("DELETE FROM %1").arg(store.quotedTable(table)));
    store.insert(table, {{QStringLiteral("Wersja"), known}});
    tx.commit();
}

}  // namespace

int companySchemaVersion()
{
    return companySteps().last().version;
}

int programSchemaVersion()
{
    return programSteps().last().version;
}

int storedCompanyVersion(Store& store)
{
    return storedVersion(store, QStringLiteral("WERSJAF"));
}

int storedProgramVersion(Store& store)
{
    return storedVersion(store, QStringLiteral("WERSJAP"));
}

void upgradeCompany(Store& store)
{
    upgrade(store, QStringLiteral("WERSJAF"), companySteps(), QStringLiteral("Dane firmy"));
}

void upgradeProgram(Store& store)
{
    upgrade(store, QStringLiteral("WERSJAP"), programSteps(), QStringLiteral("Bazę programu"));
}

}  // namespace zelbor::db
