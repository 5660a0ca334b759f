/*
 * Runs the KEDU export from the command line, without a window or sign-in. The options are taken
 * out of the argument list one by one, and any left over is a usage error. It then opens the
 * program directory, its log and the company session, and writes the document through
 * writeExportDocument. The written lines go to the output and a summary goes to the error stream.
 * Usage errors and program errors are mapped to the exit codes.
 */
#include "cli/kedu_export_run.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/program_directory.h"
#include "cli/cli_app.h"
#include "cli/cli_context.h"
#include "common/error.h"
#include "common/program_log.h"
#include "zus/kedu_export.h"
#include "zus/zus_settlement.h"

#include <QDir>

namespace zelbor::cli {

namespace {

// Takes the option out and returns its value; a missing option and an empty value are both usage
// errors naming the option.
QString required(QStringList& args, const QString& name)
{
    const auto value = takeOption(args, name);
    if (!value || value->isEmpty())
        throw UsageError{QStringLiteral("Brak %1.").arg(name)};
    return *value;
}

QString usage()
{
    return QStringLiteral("Użycie: kedu_export [--home KATALOG] --company SYMBOL --year RRRR --month MM "
                          "--template SYMBOL [--civil] [--out PLIK]");
}

}  // namespace

int runKeduExport(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    try {
        QStringList args = arguments;
        // Only --civil is a flag; --home falls back to the directory's default, and --out to a
        // file in home named by the period and symbol.
        const bool civil = args.removeAll(QStringLiteral("--civil")) > 0;
        const QString home = takeOption(args, QStringLiteral("--home")).value_or(app::ProgramDirectory::defaultHome());
        const QString firma = required(args, QStringLiteral("--company"));
        const zus::ExportPeriod period{
            required(args, QStringLiteral("--year")), required(args, QStringLiteral("--month"))};
        const QString symbol = required(args, QStringLiteral("--template"));
        const auto target = takeOption(args, QStringLiteral("--out"));
        if (!args.isEmpty())
            throw UsageError{QStringLiteral("Nieznany argument: %1").arg(args.first())};

        const app::ProgramDirectory directory(home);
        log::installProgramLog(directory.home());
        const auto session = app::CompanySession::open(directory, firma);
        // Without --out the file lands in the home given (or the default), not in the current
        // directory.
        const QString path = target ? *target : QDir(home).filePath(zus::exportFileName(period, symbol));
        // a declaration carries the month's totals of the annual register
        const QVariantMap declaration = symbol.compare(QLatin1String("ZUSDRA"), Qt::CaseInsensitive) == 0
            ? zus::declarationTotals(session->store(), period.year(), period.month())
            : QVariantMap();
        const zus::ExportResult result = zus::writeExportDocument(
            session->store(), home, app::loadParameters(*session), period, symbol, civil, path, declaration);
        for (const QString& line : result.preview)
            out << line << '\n';
        err << QStringLiteral("Zapisano %1 (osób: %2).").arg(result.path).arg(result.rows) << '\n';
        return kDone;
    } catch (const UsageError& e) {
        err << e.message << '\n' << usage() << '\n';
        return kUsage;
    } catch (const Error& e) {
        err << e.message() << '\n';
        return kFailed;
    }
}

}  // namespace zelbor::cli
