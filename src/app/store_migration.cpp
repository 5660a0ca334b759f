/*
 * Copies companies between the SQLite files and the PostgreSQL store of one program directory.
 * migrateCompanies builds two views of the directory with onStore and initialises the target. It
 * then picks the wanted companies from the source list and refuses before any copy if the target
 * already holds one of them. Each company is then copied with copyToServer or copyToFile, and the
 * report counts the target's tables and rows. Both copiers keep a source transaction open as a
 * hold while reading, and they add the PARAM row and the HISTZMIAN history after the tables.
 */
#include "app/store_migration.h"

#include "app/program_directory.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "db/store.h"
#include "db/store_copy.h"
#include "db/transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zelbor::app {

namespace {

QVariantMap companyRow(db::Store& program, const QString& firma)
{
    // Firma is matched exactly as written here; a missing row throws Error.
    QSqlQuery q = program.exec(QStringLiteral("SELECT * FROM PARAM WHERE Firma = ?"), {firma});
    if (!q.next())
        throw Error(QStringLiteral("Brak firmy %1 w tabeli PARAM.").arg(firma));
    return db::rowOf(q);
}

// The company's history of changes goes with it, in its order (the
// target numbers the rows anew after its own).
void copyHistory(db::Store& from, db::Store& toProgram, const QString& firma)
{
    const QStringList columns
        = {QStringLiteral("Firma"), QStringLiteral("Kiedy"), QStringLiteral("Uzytkownik"), QStringLiteral("Tabela"),
            QStringLiteral("Operacja"), QStringLiteral("Klucz"), QStringLiteral("Stare"), QStringLiteral("Nowe")};
    // Unlike the PARAM lookup, the history is matched on Firma ignoring letter case. IdZmiany is
    // left out of the copied columns.
    db::copyRows(from,
        QStringLiteral("SELECT %1 FROM HISTZMIAN WHERE UPPER(Firma) = UPPER(?) ORDER BY IdZmiany")
            .arg(columns.join(QStringLiteral(", "))),
        {firma}, toProgram, QStringLiteral("HISTZMIAN"), columns);
}

bool holds(const ProgramDirectory& target, const QString& firma)
{
    // A company counts as present if it has either a PARAM row or its data (a file or a schema),
    // so a half-copied company also blocks the copy.
    return target.companyExists(firma) || target.companyDataExists(firma);
}

// A database file with no company of it in the list is what a copy to the
// files killed between its two steps leaves: it is put aside (kept, under
// another name), so that the copy can be made again.
void setAsideCutCopy(const ProgramDirectory& target, const QString& firma)
{
    if (target.companyExists(firma) || !target.companyDataExists(firma))
        return;
    const QString path = target.companyDatabasePath(firma);
    // The suffix is the current time in seconds, so each leftover keeps its own name as long as
    // runs are more than a second apart.
    const QString aside = path + QStringLiteral(".przerwana-%1").arg(QDateTime::currentSecsSinceEpoch());
    if (!QFile::rename(path, aside))
        throw Error(QStringLiteral("Nie można odsunąć pozostałości przerwanego kopiowania %1.").arg(path));
}

void copyToServer(const ProgramDirectory& source, const ProgramDirectory& target, const QString& firma)
{
    // The source is opened for writing only so that the hold transaction can take its write lock.
    auto from = source.openCompany(firma, db::Access::ReadWrite);
    db::Transaction hold(*from);  // nobody writes the source while it is copied
    QDir().mkpath(target.companyDirectory(firma));
    auto to = target.openCompany(firma, db::Access::ReadWrite);
    db::Transaction tx(*to);
    // The tables, the PARAM row and the history all go into one target transaction. A failed
    // checkSameTables throws before commit and leaves nothing in the target.
    to->createSchema();
    db::copyCompanyTables(*from, *to);
    to->insert(QStringLiteral("PARAM"), companyRow(*from, firma));
    copyHistory(*from, *to, firma);
    db::checkSameTables(*from, *to);
    tx.commit();
}

// Uses two target transactions. First the company tables are written and checked in a temporary
// ".nowa" file. Then the PARAM row and the history go into the program database, and the file is
// renamed into place while that transaction is still open. A commit that fails removes the renamed
// file. A kill between the rename and the commit leaves a file with no PARAM row, which
// setAsideCutCopy moves aside on the next run.
void copyToFile(const ProgramDirectory& source, const ProgramDirectory& target, const QString& firma)
{
    auto from = source.openCompany(firma, db::Access::ReadWrite);
    db::Transaction hold(*from);
    const QString path = target.companyDatabasePath(firma);
    const QString temporary = path + QStringLiteral(".nowa");
    QDir().mkpath(target.companyDirectory(firma));
    QFile::remove(temporary);
    try {
        {
            auto to = db::Store::openProgram(temporary, db::Access::ReadWrite);
            db::Transaction tx(*to);
            db::copyCompanyTables(*from, *to);
            db::checkSameTables(*from, *to);
            tx.commit();
        }
        auto program = target.openProgram(db::Access::ReadWrite);
        db::Transaction tx(*program);
        program->insert(QStringLiteral("PARAM"), companyRow(*from, firma));
        copyHistory(*from, *program, firma);
        if (!QFile::rename(temporary, path))
            throw Error(QStringLiteral("Nie można zapisać bazy firmy %1.").arg(path));
        try {
            tx.commit();
        } catch (...) {
            QFile::remove(path);
            throw;
        }
    } catch (...) {
        // After a successful rename the temporary name no longer exists, so this removal only
        // matters for failures before it.
        QFile::remove(temporary);
        throw;
    }
}

}  // namespace

MigrationReport migrateCompanies(
    const ProgramDirectory& directory, bool toServer, const QString& firma, Interaction& ui)
{
    const ProgramDirectory source = directory.onStore(!toServer);
    const ProgramDirectory target = directory.onStore(toServer);
    // init gives the target its program database and DEMO, so DEMO is always present there.
    target.init();
    MigrationReport report;
    QStringList wanted;
    // The filter ignores letter case but keeps the source's spelling of the symbol.
    for (const auto& row : source.companies()) {
        if (firma.isEmpty() || row.firma.compare(firma, Qt::CaseInsensitive) == 0)
            wanted << row.firma;
    }
    if (wanted.isEmpty())
        throw Error::refused(firma.isEmpty() ? QStringLiteral("Brak firm do skopiowania.")
                                             : QStringLiteral("Nie ma firmy o symbolu: %1.").arg(firma));
    // A first pass checks every wanted company before any is copied, so one conflict leaves the
    // target untouched.
    for (const QString& f : wanted) {
        if (!toServer)
            setAsideCutCopy(target, f);
        if (!holds(target, f))
            continue;
        // DEMO is skipped only when all companies are copied. Naming it explicitly is refused,
        // because init has just made it in the target.
        if (firma.isEmpty() && f.compare(QLatin1String(ProgramDirectory::kTemplateCompany), Qt::CaseInsensitive) == 0) {
            report.skipped << f;
            continue;
        }
        throw Error::refused(QStringLiteral("Baza docelowa ma już firmę %1 - nic nie zostało skopiowane.").arg(f));
    }
    for (const QString& f : report.skipped)
        wanted.removeAll(f);
    ui.progressBegin(QStringLiteral("Kopiowanie firm"), wanted);
    for (const QString& f : wanted) {
        if (toServer)
            copyToServer(source, target, f);
        else
            copyToFile(source, target, f);
        report.companies << f;
        // Counts come from the copied company as read back from the target.
        for (const auto& t : db::fingerprints(*target.openCompany(f, db::Access::ReadOnly))) {
            ++report.tables;
            report.rows += t.rows;
        }
        // Passes the index of the finished company, counting from 0.
        ui.progressStepDone(static_cast<int>(report.companies.size()) - 1);
    }
    ui.progressEnd();
    return report;
}

}  // namespace zelbor::app
