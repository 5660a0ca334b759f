// The computation of a generated monthly list for a large company (see
// bench_company.h), with the floor it is measured against: the time the
// same store needs merely to insert as many rows as the computation
// writes (entries updated, contribution and tax entries made, totals
// rows updated) into a month's entries table in one transaction. Prints
// both times and their ratio; run it under /usr/bin/time -v for the peak
// memory.
//
//   bench_computation [EMPLOYEES]     (default 10000)

#include "bench_company.h"
#include "db/audit_trail.h"
#include "db/bulk_insert.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

namespace {

qint64 insertFloor(zelbor::db::Store& store, qint64 rows)
{
    zelbor::db::TworzTabeleMC(store, 2003, 1);
    const QStringList columns = {QStringLiteral("IDPRAC"), QStringLiteral("IDSKLADNIK"), QStringLiteral("IDLISTA"),
        QStringLiteral("ObliczWG"), QStringLiteral("TypSkl"), QStringLiteral("SymbolPodatku"),
        QStringLiteral("SymbolZUS"), QStringLiteral("KwotaA"), QStringLiteral("KwotaB"), QStringLiteral("STALAIND"),
        QStringLiteral("STAWIND"), QStringLiteral("ILEIND"), QStringLiteral("KwotaPom"), QStringLiteral("PROCIND"),
        QStringLiteral("KwotaC"), QStringLiteral("ZnR"), QStringLiteral("ZnP"), QStringLiteral("ZnZ")};
    QElapsedTimer timer;
    timer.start();
    zelbor::db::Transaction tx(store);
    // recorded in the history of changes as one row, as the computation is
    zelbor::db::BulkChange history(store, QStringLiteral("floor"), {QStringLiteral("PL200301")});
    zelbor::db::BulkInsert insert(store, QStringLiteral("PL200301"), columns);
    for (qint64 i = 0; i < rows; ++i) {
        insert.insert({i / 25 + 1, i % 25, 1, QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("PD"),
            QStringLiteral("ZUS"), 1000.0 + i, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0976, 97.6, 1, -1, 0});
    }
    history.finish();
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
    const auto& session = *company->session;
    zelbor::bench::Answers answers;
    zelbor::payroll::GenerujListe(session, answers, {1, QDate(2002, 1, 31)});

    QElapsedTimer timer;
    timer.start();
    zelbor::payroll::PodliczWszystko(session, answers, 2002, 1, 1);
    const qint64 ms = timer.elapsed();

    const qint64 made = session.store()
                            .scalar(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE TypSkl IN ('X', 'Y')"))
                            .toLongLong();
    const qint64 written = qint64(employees) * 15 + made + employees;
    const qint64 floor = insertFloor(session.store(), written);
    QTextStream(stdout) << "employees " << employees << " rows_written " << written << " computation_ms " << ms
                        << " floor_ms " << floor << " ratio " << (floor > 0 ? double(ms) / double(floor) : 0.0) << '\n';
    return made > 0 ? 0 : 1;
}
