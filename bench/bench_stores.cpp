// The month's work of a large company (see bench_company.h) on both
// stores in one run: generation of January with its computation on SQLite,
// then the same on the PostgreSQL database ZELBOR_BENCH_POSTGRES names
// (postgres://USER@HOST:PORT/DB; its schemas "b<pid>_..." are dropped
// afterwards), each the fastest of ROUNDS, and the ratio of the two.
//
//   bench_stores [EMPLOYEES [ROUNDS]]     (default 10000, 3)

#include "bench_company.h"
#include "db/store.h"
#include "payroll/list_generation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTextStream>

namespace {

qint64 monthOnce(int employees, const QString& server)
{
    const auto company = zelbor::bench::makeBenchCompany(employees, server);
    zelbor::bench::Answers answers;
    zelbor::payroll::GenerationRequest request{1, QDate(2002, 1, 31)};
    request.compute = true;
    QElapsedTimer timer;
    timer.start();
    const auto result = zelbor::payroll::GenerujListe(*company->session, answers, request);
    const qint64 ms = timer.elapsed();
    if (result.entries != employees * 15)
        return -1;
    return ms;
}

void dropSchemas(const QString& server, const QString& prefix)
{
    auto address = zelbor::db::ServerAddress::parse(server);
    address.prefix = prefix;
    zelbor::db::Store::dropPrefixedSchemas(address);
}

}  // namespace

int main(int argc, char* argv[])
{
    zelbor::bench::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const QString server = qEnvironmentVariable("ZELBOR_BENCH_POSTGRES");
    QTextStream out(stdout);

    auto fastest = [&](const char* name, const QString& address, const QString& prefix) {
        qint64 best = -1;
        for (int r = 0; r < rounds; ++r) {
            const QString round = prefix.isEmpty() ? QString() : prefix + QString::number(r) + QLatin1Char('_');
            const qint64 ms = monthOnce(employees, address.isEmpty() ? QString() : address + round);
            if (!prefix.isEmpty())
                dropSchemas(server, round);
            out << name << " round " << r + 1 << " employees " << employees << " month_ms " << ms << '\n';
            out.flush();
            if (ms < 0)
                return qint64(-1);
            best = best < 0 ? ms : std::min(best, ms);
        }
        return best;
    };
    const qint64 sqlite = fastest("sqlite", QString(), QString());
    if (server.isEmpty()) {
        out << "sqlite_ms " << sqlite << "\npostgres: pominięto (ZELBOR_BENCH_POSTGRES nie ustawione)\n";
        return sqlite < 0 ? 1 : 0;
    }
    const QString prefix = QStringLiteral("b%1_").arg(QCoreApplication::applicationPid());
    const qint64 postgres = fastest("postgres", server + QStringLiteral("?schemat="), prefix);
    out << "sqlite_ms " << sqlite << "\npostgres_ms " << postgres << "\nratio "
        << (sqlite > 0 ? double(postgres) / double(sqlite) : 0.0) << '\n';
    return sqlite < 0 || postgres < 0 ? 1 : 0;
}
