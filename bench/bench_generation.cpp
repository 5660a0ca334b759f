// Generation of a monthly list for a large company (see bench_company.h):
// generates January and prints the time of the generation alone, beside
// the floor: the time a plain insert of as many entry and totals rows,
// with the same columns, takes in the same run. Run it under
// /usr/bin/time -v for the peak memory.
//
//   bench_generation [EMPLOYEES]     (default 10000)

#include "bench_company.h"
#include "db/bulk_insert.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "payroll/list_generation.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

namespace {

// As many rows as the generation writes, as it writes them: 47 entry
// columns per entry, five per totals row, one transaction.
qint64 writeFloor(zelbor::db::Store& store, qint64 employees, qint64 entries)
{
    zelbor::db::TworzTabeleMC(store, 2003, 1);
    const QStringList entryColumns = {"IDPRAC", "IDSKLADNIK", "IDLISTA", "ObliczWG", "LP", "PODATEK", "TYLKOP", "ZUS",
        "TYLKOZ", "ILOSC", "STALAIND", "PROCIND", "STAWIND", "ILEIND", "SRODMC", "SRODROK", "SRDOMC", "SRDOROK",
        "SROKRES", "OD", "DO", "DNI", "MCpl", "ROKpl", "MCkoszt", "ROKkoszt", "TypSkl", "SymbolPodatku", "SymbolZUS",
        "ZnR", "ZnP", "ZnZ", "ZnO", "ZnU", "ZATWIERDZONE", "WYPLACANE", "Pracownik", "KwotaA", "KwotaB", "KwotaPom",
        "KwotaC", "A1skl", "A2skl", "A1pr", "A2pr", "Wn", "Ma"};
    QElapsedTimer timer;
    timer.start();
    zelbor::db::Transaction tx(store);
    zelbor::db::BulkInsert totals(store, QStringLiteral("PB200301"), {"ID", "IDPRAC", "IDLISTA", "KU", "UL"});
    zelbor::db::BulkInsert out(store, QStringLiteral("PL200301"), entryColumns);
    const qint64 perEmployee = entries / std::max<qint64>(1, employees);
    for (qint64 e = 0; e < employees; ++e) {
        totals.insert({e + 1, e + 1, 1, 102.25, 43.18});
        for (qint64 i = 0; i < perEmployee; ++i) {
            out.insert({e + 1, i + 1, 1, QStringLiteral("A"), int(i + 1), true, false, true, false, 1.0, 0.0, 0.0, 0.0,
                0.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 1,
                2002, 1, 2002, QStringLiteral("PZ"), QStringLiteral("PD"), QStringLiteral("ZUS"), 1, 1, 1, 0, 1, false,
                false, true, 1000.0 + i, 0.0, 0.0, 1000.0 + i, QStringLiteral("231"), QVariant(),
                QStringLiteral("231-01"), QVariant(), QStringLiteral("231-01"), QStringLiteral("401")});
        }
    }
    tx.commit();
    return timer.elapsed();
}

}  // namespace

int main(int argc, char* argv[])
{
    zelbor::bench::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 10000;
    const auto company = zelbor::bench::makeBenchCompany(employees);

    zelbor::bench::Answers answers;
    QElapsedTimer timer;
    timer.start();
    const auto result = zelbor::payroll::GenerujListe(*company->session, answers, {1, QDate(2002, 1, 31)});
    const qint64 ms = timer.elapsed();
    const qint64 floor = writeFloor(company->session->store(), result.employees, result.entries);
    QTextStream(stdout) << "employees " << result.employees << " entries " << result.entries << " generation_ms " << ms
                        << " floor_ms " << floor << " ratio " << (floor > 0 ? double(ms) / double(floor) : 0.0) << '\n';
    return result.entries == employees * 15 ? 0 : 1;
}
