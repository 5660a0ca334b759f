// Generation of a monthly list for a large company (see bench_company.h):
// generates January and prints the time of the generation alone, beside
// the floor: the time a plain insert of as many entry and totals rows,
// with the same columns, takes in the same run. Run it under
// /usr/bin/time -v for the peak memory. It also prints what the generation
// (with the computation) added to the history of changes.
//
//   bench_generation [EMPLOYEES [ROUNDS]]     (default 10000, 3)

#include "bench_company.h"
#include "db/audit_trail.h"
#include "db/bulk_insert.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "payroll/list_generation.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <ctime>

namespace {

// The process's processor time in milliseconds: the disk's waits, which
// vary from run to run on a shared machine, left out.
qint64 cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

struct Timing {
    qint64 wallMs = 0;
    qint64 cpuMs = 0;
};

template <typename Work>
Timing timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 cpuStart = cpuMs();
    work();
    return {timer.elapsed(), cpuMs() - cpuStart};
}

// A new month's tables and as many rows as the generation writes, as it
// writes them: 47 entry
// columns per entry, five per totals row, the group sum stored back into
// each employee's template and January's clearing of the cards' year
// figures, in one transaction.
void writeFloor(zelbor::db::Store& store, qint64 employees, qint64 entries, const QList<qint64>& groupSumEntries)
{
    const QStringList entryColumns = {"IDPRAC", "IDSKLADNIK", "IDLISTA", "ObliczWG", "LP", "PODATEK", "TYLKOP", "ZUS",
        "TYLKOZ", "ILOSC", "STALAIND", "PROCIND", "STAWIND", "ILEIND", "SRODMC", "SRODROK", "SRDOMC", "SRDOROK",
        "SROKRES", "OD", "DO", "DNI", "MCpl", "ROKpl", "MCkoszt", "ROKkoszt", "TypSkl", "SymbolPodatku", "SymbolZUS",
        "ZnR", "ZnP", "ZnZ", "ZnO", "ZnU", "ZATWIERDZONE", "WYPLACANE", "Pracownik", "KwotaA", "KwotaB", "KwotaPom",
        "KwotaC", "A1skl", "A2skl", "A1pr", "A2pr", "Wn", "Ma"};
    zelbor::db::Transaction tx(store);
    // recorded in the history of changes as one row, as the generation is
    zelbor::db::BulkChange history(
        store, QStringLiteral("floor"), {QStringLiteral("SKLADP"), QStringLiteral("KartaP")});
    zelbor::db::TworzTabeleMC(store, 2003, 1);
    store.exec(QStringLiteral("UPDATE KartaP SET DochodyRok = 0, ZaliczkaRok = 0, PodstFERrok = 0, Srednia3 = 0"));
    zelbor::db::BulkInsert totals(store, QStringLiteral("PB200301"), {"ID", "IDPRAC", "IDLISTA", "KU", "UL"});
    zelbor::db::BulkInsert out(store, QStringLiteral("PL200301"), entryColumns);
    zelbor::db::BulkUpdate stala(store, QStringLiteral("SKLADP"), {"STALAIND"}, QStringLiteral("IDSP"));
    const qint64 perEmployee = entries / std::max<qint64>(1, employees);
    for (qint64 e = 0; e < employees; ++e) {
        totals.insert({e + 1, e + 1, 1, 102.25, 43.18});
        if (e < groupSumEntries.size())
            stala.update({1234.5 + double(e), groupSumEntries.at(e)});
        for (qint64 i = 0; i < perEmployee; ++i) {
            out.insert({e + 1, i + 1, 1, QStringLiteral("A"), int(i + 1), true, false, true, false, 1.0, 0.0, 0.0, 0.0,
                0.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 1,
                2002, 1, 2002, QStringLiteral("PZ"), QStringLiteral("PD"), QStringLiteral("ZUS"), 1, 1, 1, 0, 1, false,
                false, true, 1000.0 + double(i), 0.0, 0.0, 1000.0 + double(i), QStringLiteral("231"), QVariant(),
                QStringLiteral("231-01"), QVariant(), QStringLiteral("231-01"), QStringLiteral("401")});
        }
    }
    history.finish();
    tx.commit();
}

struct Round {
    zelbor::payroll::GenerationResult result;
    Timing generation;
    Timing floor;
    qint64 historyRows = 0;  // what the generation added to the history of changes
    qint64 historyBytes = 0;
    double ratio() const { return floor.wallMs > 0 ? double(generation.wallMs) / double(floor.wallMs) : 0.0; }
};

// One company made, its January generated, then the floor written into it.
Round generateOnce(int employees)
{
    const auto company = zelbor::bench::makeBenchCompany(employees);
    zelbor::bench::Answers answers;
    auto& store = company->session->store();
    Round round;
    const QString history = QStringLiteral("FROM HISTZMIAN WHERE IdZmiany > ?");
    const qint64 lastBefore
        = store.scalar(QStringLiteral("SELECT COALESCE(MAX(IdZmiany), 0) FROM HISTZMIAN")).toLongLong();
    round.generation = timed([&] {
        round.result = zelbor::payroll::GenerujListe(*company->session, answers, {1, QDate(2002, 1, 31)});
    });
    round.historyRows = store.scalar(QStringLiteral("SELECT COUNT(*) ") + history, {lastBefore}).toLongLong();
    round.historyBytes = store
                             .scalar(QStringLiteral("SELECT COALESCE(SUM(LENGTH(Kiedy) + LENGTH(Operacja) + "
                                                    "LENGTH(COALESCE(Tabela, '')) + LENGTH(COALESCE(Klucz, '')) + "
                                                    "LENGTH(COALESCE(Stare, '')) + LENGTH(COALESCE(Nowe, ''))), 0) ")
                                     + history,
                                 {lastBefore})
                             .toLongLong();
    // the template rows the generation stored its group sums into
    QList<qint64> groupSumEntries;
    zelbor::db::BulkRead changed(store, QStringLiteral("SELECT IDSP FROM SKLADP WHERE STALAIND <> 0 ORDER BY IDSP"));
    while (changed.next())
        groupSumEntries << changed.integer(0);
    round.floor = timed([&] { writeFloor(store, round.result.employees, round.result.entries, groupSumEntries); });
    return round;
}

}  // namespace

int main(int argc, char* argv[])
{
    zelbor::bench::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    // A shared machine's speed drifts by a quarter between seconds: each
    // round pairs a generation with its floor measured right after it, and
    // the median round's ratio is the figure.
    QList<Round> done;
    QTextStream out(stdout);
    for (int r = 0; r < rounds; ++r) {
        done << generateOnce(employees);
        const Round& round = done.last();
        out << "round " << r + 1 << " employees " << round.result.employees << " entries " << round.result.entries
            << " generation_ms " << round.generation.wallMs << " floor_ms " << round.floor.wallMs << " ratio "
            << round.ratio() << " generation_cpu_ms " << round.generation.cpuMs << " floor_cpu_ms " << round.floor.cpuMs
            << " history_rows " << round.historyRows << " history_bytes " << round.historyBytes << '\n';
        out.flush();
        if (round.result.entries != employees * 15)
            return 1;
    }
    // the fastest generation over the fastest floor: each the run least
    // disturbed by the machine's other work
    qint64 fastestGeneration = done.first().generation.wallMs;
    qint64 fastestFloor = done.first().floor.wallMs;
    for (const Round& round : done) {
        fastestGeneration = std::min(fastestGeneration, round.generation.wallMs);
        fastestFloor = std::min(fastestFloor, round.floor.wallMs);
    }
    std::sort(done.begin(), done.end(), [](const Round& a, const Round& b) { return a.ratio() < b.ratio(); });
    out << "median_ratio " << done.at(done.size() / 2).ratio() << '\n';
    out << "fastest_ratio " << (fastestFloor > 0 ? double(fastestGeneration) / double(fastestFloor) : 0.0) << '\n';
    return 0;
}
