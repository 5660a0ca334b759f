// The annual-register copy of a computed month for a large company (see
// bench_company.h). The company is prepared (list 1 generated and
// computed) in this process; the copy runs in a fresh child process, so
// that its time and its peak memory are the copy's own and not those of
// the generation before it. A second run of the same month (which first
// removes the month's rows) is timed too.
//
//   bench_annual_copy [EMPLOYEES]     (default 10000)

#include "annual/annual_copy.h"
#include "bench_company.h"
#include "db/store.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTextStream>

namespace {

// The peak resident memory of this process image (VmHWM): unlike
// getrusage, it does not carry the parent's size over the fork and exec.
qint64 peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    }
    return -1;
}

// The child: copies January 2002 of the prepared company twice.
int copyIn(const QString& home)
{
    zelbor::app::ProgramDirectory directory(home);
    auto session = zelbor::app::CompanySession::open(directory, QStringLiteral("DEMO"));
    session->setUser({1, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), QStringLiteral("Systemu"), 0});
    zelbor::bench::Answers answers;
    auto timedCopy = [&] {
        QElapsedTimer timer;
        timer.start();
        zelbor::annual::AnnualCopy(*session, answers, 2002, 1).run(zelbor::annual::YearToDate::WithMonth);
        return timer.elapsed();
    };
    const qint64 first = timedCopy();
    const qint64 again = timedCopy();
    auto& store = session->store();
    QTextStream(stdout) << "entries " << store.scalar(QStringLiteral("SELECT COUNT(*) FROM SK2002")).toLongLong()
                        << " pr_rows " << store.scalar(QStringLiteral("SELECT COUNT(*) FROM PR2002")).toLongLong()
                        << " copy_ms " << first << " copy_again_ms " << again << " peak_mib " << peakMiB() << '\n';
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    zelbor::bench::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    if (argc > 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--copy"))
        return copyIn(QString::fromLocal8Bit(argv[2]));

    const int employees = argc > 1 ? std::atoi(argv[1]) : 10000;
    const auto company = zelbor::bench::makeBenchCompany(employees);
    zelbor::bench::Answers answers;
    zelbor::payroll::GenerujListe(*company->session, answers, {1, QDate(2002, 1, 31)});
    zelbor::payroll::PodliczWszystko(*company->session, answers, 2002, 1, 1);

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--copy"), company->dir.path()});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return 1;
    QTextStream(stdout) << "employees " << employees << ' ' << child.readAllStandardOutput();
    return 0;
}
