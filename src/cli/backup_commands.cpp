/*
 * Registers the commands for copies of a company's data and for its history of changes. Each
 * handler checks its arguments and calls the app functions that do the work: ArchiwizujFirme takes
 * a copy, backupsOf lists copies, OdtworzFirme or OdtworzJakoNowaFirme restores one, setKeepDays
 * and keepDaysOf handle how long copies are kept, and HistoriaZmian with exportHistory reads the
 * history. A question answered no is turned into a cancellation Error, so run reports it on err
 * and returns a failure code. backups and restore need no company and have no menu entry, so run
 * checks no right before them.
 */
#include "cli/backup_commands.h"

#include "app/change_history.h"
#include "app/company_backup.h"
#include "app/company_session.h"
#include "app/menu_ids.h"
#include "common/error.h"

#include <QDir>

namespace zelbor::cli {

namespace {

// One table row of a copy: its path with the platform's separators, the company, the creation time
// to the second, and the reason recorded with it.
QStringList infoRow(const app::BackupInfo& b)
{
    return {
        QDir::toNativeSeparators(b.path), b.firma, b.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), b.reason};
}

// backup [--out PLIK]: a copy of the company's data.
void commandBackup(Context& c)
{
    QStringList args = c.options.arguments;
    const auto out = takeOption(args, QStringLiteral("--out"));
    // An --out given with an empty value is refused like a stray argument. Without --out an empty
    // path is passed, leaving the place of the copy to ArchiwizujFirme. The reason recorded is "na
    // żądanie".
    if (!args.isEmpty() || (out && out->isEmpty()))
        throw UsageError{QStringLiteral("Użycie: zelbor-cli backup [--out PLIK]")};
    const app::BackupInfo b = app::ArchiwizujFirme(*c.session, QStringLiteral("na żądanie"), out.value_or(QString()));
    c.ui.inform(QStringLiteral("Zapisano kopię danych firmy %1: %2").arg(b.firma, QDir::toNativeSeparators(b.path)));
}

// backups: the copies in the archive folder (of the company when given).
void commandBackups(Context& c)
{
    QList<QStringList> rows;
    // c.options.company may be empty, since the entry needs no company. backupsOf then receives
    // the empty symbol.
    for (const auto& b : app::backupsOf(c.directory, c.options.company))
        rows << infoRow(b);
    printTable(c.out,
        {QStringLiteral("Plik"), QStringLiteral("Firma"), QStringLiteral("Utworzono"), QStringLiteral("Powód")}, rows);
}

// restore PLIK [--as SYMBOL]: into the company it was taken of (after the
// question, the present data copied first), or as a new company.
void commandRestore(Context& c)
{
    QStringList args = c.options.arguments;
    const auto as = takeOption(args, QStringLiteral("--as"));
    if (args.size() != 1)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli [--company SYMBOL] restore PLIK [--as SYMBOL]")};
    // --as takes precedence. The copy becomes a new company under that symbol, no session is used,
    // and this happens even when --company was also given.
    if (as) {
        app::OdtworzJakoNowaFirme(c.directory, c.ui, args.first(), *as);
        return;
    }
    // Without --as the target is the open company. A missing --company is therefore refused here
    // and not in run, whose entry does not require one.
    if (!c.session)
        throw UsageError{QStringLiteral("Odtworzenie do firmy wymaga --company SYMBOL (albo --as SYMBOL).")};
    // A false result from OdtworzFirme, when its question is not confirmed, becomes a
    // cancellation, not a silent success.
    if (!app::OdtworzFirme(*c.session, c.ui, args.first()))
        throw Error(QStringLiteral("Odtworzenie danych zostało anulowane."), Error::Kind::Cancelled);
}

// backup-days [DNI|""]: shows or sets the days copies are kept.
void commandBackupDays(Context& c)
{
    const QStringList& args = c.options.arguments;
    if (args.size() > 1)
        throw UsageError{QStringLiteral("Użycie: zelbor-cli --company SYMBOL backup-days [DNI]")};
    // A given value is stored first, so the line printed below always shows the value as it stands
    // after the change. An empty argument is passed on to setKeepDays as it is.
    if (args.size() == 1)
        app::setKeepDays(*c.session, args.first());
    c.out << QStringLiteral("Dni przechowywania kopii: %1\n").arg(app::keepDaysOf(*c.session));
}

// audit [--from RRRR-MM-DD] [--to RRRR-MM-DD] [--table T] [--user U] [--out PLIK]:
// the company's history of changes, newest first, or written to a file.
void commandAudit(Context& c)
{
    QStringList args = c.options.arguments;
    db::AuditFilter filter;
    // Every option is removed before the leftover check, so options may come in any order. The
    // dates go through dateArgument, so a malformed date is a usage error naming its option.
    if (const auto from = takeOption(args, QStringLiteral("--from")))
        filter.from = dateArgument(QStringLiteral("--from"), *from);
    if (const auto to = takeOption(args, QStringLiteral("--to")))
        filter.to = dateArgument(QStringLiteral("--to"), *to);
    // A missing --table or --user leaves an empty text in the filter.
    filter.table = takeOption(args, QStringLiteral("--table")).value_or(QString());
    filter.user = takeOption(args, QStringLiteral("--user")).value_or(QString());
    const auto out = takeOption(args, QStringLiteral("--out"));
    if (!args.isEmpty())
        throw UsageError{QStringLiteral("Użycie: zelbor-cli --company SYMBOL audit [--from RRRR-MM-DD] [--to "
                                        "RRRR-MM-DD] [--table TABELA] [--user UŻYTKOWNIK] [--out PLIK]")};
    const QList<db::AuditRow> rows = app::HistoriaZmian(*c.session, filter);
    // With --out the rows go to the file and only their count is reported. The table below is
    // printed only when --out is missing.
    if (out) {
        app::exportHistory(*c.session, rows, *out);
        c.ui.inform(QStringLiteral("Zapisano %1 pozycji historii zmian: %2").arg(rows.size()).arg(*out));
        return;
    }
    QList<QStringList> table;
    for (const auto& row : rows) {
        // describeChange gives one text per change. They are joined with "; " so each history
        // record stays on one row.
        table << QStringList{
            row.when, row.user, row.table, row.operation, row.key, app::describeChange(row).join(QStringLiteral("; "))};
    }
    printTable(c.out,
        {QStringLiteral("Kiedy"), QStringLiteral("Użytkownik"), QStringLiteral("Tabela"), QStringLiteral("Operacja"),
            QStringLiteral("Klucz"), QStringLiteral("Zmiany")},
        table);
}

}  // namespace

// backup and backup-days take zero or more arguments and limit them themselves. Both are checked
// against the same archive menu entry. restore needs exactly one argument and, lacking a menu
// entry, has no right checked by run.
void addBackupCommands(std::map<QString, Command>& table)
{
    table.insert({QStringLiteral("backup"),
        {QStringLiteral("backup [--out PLIK]"), 0, true, true, app::menu::kArchiwizacja, commandBackup}});
    table.insert({QStringLiteral("backups"), {QStringLiteral("backups"), 0, false, false, QString(), commandBackups}});
    table.insert({QStringLiteral("backup-days"),
        {QStringLiteral("backup-days [DNI]"), 0, true, true, app::menu::kArchiwizacja, commandBackupDays}});
    table.insert({QStringLiteral("audit"),
        {QStringLiteral("audit [--from RRRR-MM-DD] [--to RRRR-MM-DD] [--table T] [--user U] [--out PLIK]"), 0, true,
            true, app::menu::kHistoriaZmian, commandAudit}});
    table.insert({QStringLiteral("restore"),
        {QStringLiteral("restore PLIK [--as SYMBOL]"), 1, true, false, QString(), commandRestore}});
}

}  // namespace zelbor::cli
