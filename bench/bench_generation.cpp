// Generation of a monthly list for a large company (see bench_company.h):
// generates January and prints the time of the generation alone; run it
// under /usr/bin/time -v for the peak memory.
//
//   bench_generation [EMPLOYEES]     (default 10000)

#include "bench_company.h"
#include "payroll/list_generation.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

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
    QTextStream(stdout) << "employees " << result.employees << " entries " << result.entries << " generation_ms " << ms
                        << '\n';
    return result.entries == employees * 15 ? 0 : 1;
}
