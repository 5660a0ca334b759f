/*
 * Builds the large benchmark company. makeBenchCompany creates a temporary program directory,
 * writes server store settings into it first when an address is given, opens DEMO, signs in as the
 * administrator and calls populate. populate empties SKLADP and ListPrac, deletes every card
 * except employee 1, then copies card 1 into employees 2..N and gives every employee one list-1
 * row and the same 15 entries, all in one transaction recorded as a single history row. When the
 * store's engine has batched rows, populateOnServer does this instead: one INSERT…SELECT over
 * generate_series for the cards and bulk writers for the rest.
 */
#include "bench_company.h"

#include "app/store_settings.h"
#include "db/audit_trail.h"
#include "db/bulk_insert.h"
#include "db/store.h"
#include "db/transaction.h"

#include <QSqlQuery>

namespace zelbor::bench {

namespace {

// One template entry: the component id, the text stored in ObliczWG, and the quantity, fixed
// amount and percent written to ILOSC, STALAIND and PROCIND.
struct BenchEntry {
    int component;
    const char* group;
    double quantity, fixed, percent;
};

// components: ZAS, FUN, STA (formula), PRE (group sum), NAD (formula), and fixed amounts
const BenchEntry kEntries[]
    = {{1, "A", 1, 0, 0}, {2, "A", 1, 0, 0}, {3, "A", 1, 0, 0}, {4, "As", 0, 0, 0.2}, {5, "B", 8, 0, 0},
        {6, "B", 0, 250, 1}, {7, "B", 0, 100, 1}, {6, "B", 0, 50, 1}, {7, "B", 0, 75, 1}, {6, "B", 0, 12.5, 1},
        {8, "C", 2, 0, 0}, {13, "D", 1, 0, 0}, {14, "D", 1, 0, 0}, {15, "D", 0, 100, 1}, {17, "D", 0, 50, 1}};

// The same company on the PostgreSQL store: the store's own statements
// and bulk writer (the driver's prepared statements do not go there).
void populateOnServer(db::Store& store, int employees)
{
    // The deletes and all inserts share this transaction, which is committed only after the
    // history row is finished.
    db::Transaction tx(store);
    db::BulkChange history(store, QStringLiteral("Wczytanie pracowników"));
    store.exec(QStringLiteral("DELETE FROM SKLADP"));
    store.exec(QStringLiteral("DELETE FROM ListPrac"));
    // Employee 1 is kept, because it is the template card whose columns every new card copies.
    store.exec(QStringLiteral("DELETE FROM KartaP WHERE IDPrac > 1"));
    // generate_series(2, employees) yields one n per new card: IDPrac and PRACOWNI are n, the
    // surname is zero-padded to six digits (n = 42 gives 'Pracownik000042'), and StalA grows by n
    // % 1000, so card 1042 gets card 1's StalA plus 42. With one employee the series is empty and
    // no card is made.
    store.exec(
        QStringLiteral("INSERT INTO KartaP (IDPrac, PRACOWNI, Nazwisko, Imie, StalA, StalB, StalD, ProcA, Rok2, KUmc2, "
                       "ULmc2, A1, A2, "
                       "DataZatr) SELECT n, n, 'Pracownik' || lpad(n::text, 6, '0'), 'Jan', StalA + n % 1000, StalB, "
                       "StalD, ProcA, "
                       "Rok2, KUmc2, ULmc2, A1, A2, DataZatr FROM KartaP, generate_series(2, ?) AS n WHERE IDPrac = 1"),
        {employees});
    {
        // Both bulk writers live in this inner block, so they go out of scope before the history
        // is finished and the transaction committed.
        db::BulkInsert assign(store, QStringLiteral("ListPrac"),
            {QStringLiteral("ID"), QStringLiteral("IDPRAC"), QStringLiteral("IDLISTA"), QStringLiteral("KU"),
                QStringLiteral("UL")});
        db::BulkInsert entry(store, QStringLiteral("SKLADP"),
            {QStringLiteral("IDPRAC"), QStringLiteral("IDSKLADNIK"), QStringLiteral("IDLISTA"), QStringLiteral("LP"),
                QStringLiteral("ObliczWG"), QStringLiteral("ILOSC"), QStringLiteral("STALAIND"),
                QStringLiteral("PROCIND"), QStringLiteral("PODATEK"), QStringLiteral("ZUS"), QStringLiteral("ZnR"),
                QStringLiteral("ZnP"), QStringLiteral("ZnZ"), QStringLiteral("ZnO"), QStringLiteral("ZnU")});
        for (int id = 1; id <= employees; ++id) {
            // Every employee, card 1 included, gets the row on list 1 whose ID equals IDPRAC, with
            // KU 102.25 and UL 43.18.
            assign.insert({id, id, 1, 102.25, 43.18});
            int lp = 0;
            for (const auto& e : kEntries) {
                // LP runs 1..15 in kEntries order for each employee; the trailing constants fill
                // PODATEK, ZUS, ZnR, ZnP, ZnZ, ZnO (0) and ZnU.
                entry.insert({id, e.component, 1, ++lp, QString::fromLatin1(e.group), e.quantity, e.fixed, e.percent, 1,
                    1, 1, 1, 1, 0, 1});
            }
        }
    }
    // The single history row records the employee count under "pracownikow".
    history.finish({{QStringLiteral("pracownikow"), employees}});
    tx.commit();
    // a working company's tables have their statistics (the server's
    // autovacuum gathers them soon after rows come in)
    store.gatherStatistics({QStringLiteral("KartaP"), QStringLiteral("ListPrac"), QStringLiteral("SKLADP")});
}

// N employees copied from the template's first one, each with the same
// 15 entries on list 1.
void populate(db::Store& store, int employees)
{
    // Without batched rows the work goes through prepared statements on the store's QSqlDatabase,
    // one executed statement per row.
    if (store.engine().has(db::Engine::Feature::BatchedRows)) {
        populateOnServer(store, employees);
        return;
    }
    db::Transaction tx(store);
    // an import: one row in the history of changes, not one per card
    db::BulkChange history(store, QStringLiteral("Wczytanie pracowników"),
        {QStringLiteral("KartaP"), QStringLiteral("ListPrac"), QStringLiteral("SKLADP")});
    store.exec(QStringLiteral("DELETE FROM SKLADP"));
    store.exec(QStringLiteral("DELETE FROM ListPrac"));
    store.exec(QStringLiteral("DELETE FROM KartaP WHERE IDPrac > 1"));
    // The three statements are prepared once and only rebound for each row.
    QSqlQuery card(store.database());
    card.prepare(
        QStringLiteral("INSERT INTO KartaP (IDPrac, PRACOWNI, Nazwisko, Imie, StalA, StalB, StalD, ProcA, Rok2, KUmc2, "
                       "ULmc2, A1, A2, DataZatr) SELECT ?, ?, ?, 'Jan', StalA + ? % 1000, StalB, StalD, ProcA, Rok2, "
                       "KUmc2, ULmc2, A1, A2, DataZatr FROM KartaP WHERE IDPrac = 1"));
    QSqlQuery assign(store.database());
    assign.prepare(
        QStringLiteral("INSERT INTO ListPrac (ID, IDPRAC, IDLISTA, KU, UL) VALUES (?, ?, 1, 102.25, 43.18)"));
    QSqlQuery entry(store.database());
    entry.prepare(
        QStringLiteral("INSERT INTO SKLADP (IDPRAC, IDSKLADNIK, IDLISTA, LP, ObliczWG, ILOSC, STALAIND, PROCIND, "
                       "PODATEK, ZUS, ZnR, ZnP, ZnZ, ZnO, ZnU) VALUES (?, ?, 1, ?, ?, ?, ?, ?, 1, 1, 1, 1, 1, 0, 1)"));
    // components: ZAS, FUN, STA (formula), PRE (group sum), NAD (formula), and fixed amounts
    const struct {
        int component;
        const char* group;
        double quantity, fixed, percent;
    } entries[] = {{1, "A", 1, 0, 0}, {2, "A", 1, 0, 0}, {3, "A", 1, 0, 0}, {4, "As", 0, 0, 0.2}, {5, "B", 8, 0, 0},
        {6, "B", 0, 250, 1}, {7, "B", 0, 100, 1}, {6, "B", 0, 50, 1}, {7, "B", 0, 75, 1}, {6, "B", 0, 12.5, 1},
        {8, "C", 2, 0, 0}, {13, "D", 1, 0, 0}, {14, "D", 1, 0, 0}, {15, "D", 0, 100, 1}, {17, "D", 0, 50, 1}};
    for (int id = 1; id <= employees; ++id) {
        // Card 1 already exists, so only ids from 2 get a card, but it still receives its list row
        // and entries below.
        if (id > 1) {
            card.bindValue(0, id);
            card.bindValue(1, id);
            // The id is padded to six digits with zeros, the same surnames the server path builds
            // with lpad.
            card.bindValue(2, QStringLiteral("Pracownik%1").arg(id, 6, 10, QLatin1Char('0')));
            card.bindValue(3, id);
            card.exec();
        }
        assign.bindValue(0, id);
        assign.bindValue(1, id);
        assign.exec();
        int lp = 0;
        for (const auto& e : entries) {
            entry.bindValue(0, id);
            entry.bindValue(1, e.component);
            entry.bindValue(2, ++lp);
            entry.bindValue(3, QString::fromLatin1(e.group));
            entry.bindValue(4, e.quantity);
            entry.bindValue(5, e.fixed);
            entry.bindValue(6, e.percent);
            entry.exec();
        }
    }
    history.finish({{QStringLiteral("pracownikow"), employees}});
    tx.commit();
}

}  // namespace

std::unique_ptr<BenchCompany> makeBenchCompany(int employees, const QString& server)
{
    auto company = std::make_unique<BenchCompany>();
    // The settings are written into the directory's path before the ProgramDirectory is built on
    // it and the session is opened.
    if (!server.isEmpty()) {
        app::StoreSettings settings;
        settings.usesServer = true;
        settings.server = db::ServerAddress::parse(server);
        settings.write(company->dir.path());
    }
    company->directory = std::make_unique<app::ProgramDirectory>(company->dir.path());
    company->directory->init();
    company->session = app::CompanySession::open(*company->directory, QStringLiteral("DEMO"));
    company->session->setUser(
        {1, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), QStringLiteral("Systemu"), 0});
    // The company is filled only after the administrator is signed in.
    populate(company->session->store(), employees);
    return company;
}

void useOffscreenPlatform()
{
    // A platform already chosen in the environment is kept; only an unset variable becomes
    // offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace zelbor::bench
