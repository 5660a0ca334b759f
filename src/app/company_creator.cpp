/*
 * Creates a new company from its symbol, name and settlement period, building its files in a
 * temporary folder beside the company folders before anything becomes visible. The PARAM row goes
 * in inside a transaction, the folder is renamed into place, and only then is the transaction
 * committed, so a failure leaves neither the row nor the folder. ZalozFirme supplies a filler that
 * copies DEMO's folder or builds the DEMO2026 data; createCompany accepts any filler, so a restore
 * can bring its own files. With the companies on a server, the filler still writes a database file
 * into the temporary folder, and createCompany copies that file's tables into the company's server
 * schema and then deletes it.
 */
#include "app/company_creator.h"

#include "app/program_directory.h"
#include "common/error.h"
#include "common/input_rule.h"
#include "common/interaction.h"
#include "db/store.h"
#include "db/store_copy.h"
#include "db/transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zelbor::app {

namespace {

// The refusal for a symbol that already has a row in the company list; it quotes the name the
// clerk typed for the new company.
QString duplicateMessage(const NewCompany& company)
{
    return QStringLiteral("Firma o podanym symbolu już istnieje: \n") + company.firma + QStringLiteral(" - ")
        + company.nazwaFirmy
        + QStringLiteral("\nProszę wpisać inny symbol dla nowo tworzonej firmy i ponownie wybrać przycisk "
                         "<Załóż firmę>  lub wcisnąć przycisk <Rezygnuj> aby zrezygnować z dopisywania firmy.");
}

QString existingDirectoryMessage(const QString& directory)
{
    return QStringLiteral("Katalog ") + directory
        + QStringLiteral(", już istnieje. Jeżeli katalog ten zawiera dane , które zamierzasz wykorzystać "
                         "wybierz firmę z listy i zamknij formularz. Jeżeli chcesz utworzyć nowy katalog - "
                         "proszę zmienić symbol fimy na inny lub wcisnąć przycisk <Rezygnuj> aby zrezygnować "
                         "z dopisywania firmy.");
}

// A folder of that name in any letter case: on the systems clerks share
// folders from, "Firma" and "FIRMA" are the same folder.
bool directoryExists(const ProgramDirectory& directory, const QString& firma)
{
    // Hidden folders count too, so a hidden "firma" folder also blocks a new "FIRMA".
    const QStringList entries = QDir(directory.home()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    return entries.contains(firma, Qt::CaseInsensitive);
}

QStringList templateFiles(const QString& templateDirectory)
{
    // Only plain files, hidden ones included, are listed, sorted by name; subfolders of the
    // template are not copied.
    return QDir(templateDirectory).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void copyTemplate(const QString& from, const QString& to)
{
    for (const auto& name : templateFiles(from)) {
        // The first failed copy stops the run; files already copied stay in the temporary folder,
        // which QTemporaryDir in createCompany removes when it goes out of scope.
        if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
            throw Error(QStringLiteral("Błąd wejścia-wyjścia: nie można skopiować pliku %1 do %2.").arg(name, to));
    }
}

QString databaseIn(const QString& folder)
{
    return folder + QLatin1Char('/') + QLatin1String(ProgramDirectory::kCompanyDatabaseFile);
}

// The new company's files: DEMO's folder copied, or DEMO2026 built from the
// supplied data. With the companies on the server the folder gets a
// database file all the same, which createCompany then moves to the server.
void fillCompanyFolder(const ProgramDirectory& directory, TemplateSet set, const QString& folder)
{
    // On a server the folder's database file is opened as a program store; DEMO2026 is built into
    // it directly, while DEMO's tables are copied from the server's DEMO company, opened
    // read-only, within one transaction.
    if (directory.usesServer()) {
        auto file = db::Store::openProgram(databaseIn(folder), db::Access::ReadWrite);
        if (set == TemplateSet::Demo2026) {
            buildTemplateCompany(*file, set);
            return;
        }
        auto demo
            = directory.openCompany(QString::fromLatin1(ProgramDirectory::kTemplateCompany), db::Access::ReadOnly);
        db::Transaction tx(*file);
        db::copyCompanyTables(*demo, *file);
        tx.commit();
        return;
    }
    // Locally, DEMO2026 is built in the new company database, opened together with the program
    // database.
    if (set == TemplateSet::Demo2026) {
        auto store
            = db::Store::openCompany(folder + QLatin1Char('/') + QLatin1String(ProgramDirectory::kCompanyDatabaseFile),
                directory.programDatabasePath(), db::Access::ReadWrite);
        buildTemplateCompany(*store, set);
        return;
    }
    const QString templateDirectory
        = directory.companyDirectory(QString::fromLatin1(ProgramDirectory::kTemplateCompany));
    // A missing template folder also lists no files, so it is refused here before anything is
    // copied.
    if (templateFiles(templateDirectory).isEmpty())
        throw Error(QStringLiteral("Nie odnaleziono: ") + templateDirectory + QStringLiteral("/*.*"));
    copyTemplate(templateDirectory, folder);
}

}  // namespace

std::pair<int, int> initialSettlementPeriod(const QDate& today)
{
    // Example: on 2026-03-15, going back 31 days gives 2026-02-12, so the period is (2, 2026); on
    // 2026-01-10 it gives 2025-12-10, so (12, 2025).
    const QDate monthAgo = today.addDays(-31);
    return {monthAgo.month(), monthAgo.year()};
}

void ZalozFirme(const ProgramDirectory& directory, Interaction& ui, const NewCompany& company)
{
    createCompany(
        directory, ui, company, [&](const QString& folder) { fillCompanyFolder(directory, company.szablon, folder); });
}

QVariantMap parameterFields(const db::Store& program, const QVariantMap& values)
{
    // Keys are matched to the columns regardless of case but kept as given; Firma is always
    // dropped, so the new symbol set later is the only one.
    const QStringList columns = program.columns(QStringLiteral("PARAM"));
    QVariantMap fields;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (columns.contains(it.key(), Qt::CaseInsensitive)
            && it.key().compare(QLatin1String("Firma"), Qt::CaseInsensitive) != 0)
            fields.insert(it.key(), it.value());
    }
    return fields;
}

void createCompany(const ProgramDirectory& directory, Interaction& ui, const NewCompany& company,
    const std::function<void(const QString& folder)>& fill)
{
    // Every check runs before anything is written: symbol, name (at most 80 characters), list row,
    // folder on disk, then period.
    const QString refusal = checkCompanySymbol(company.firma);
    if (!refusal.isEmpty())
        throw Error::refused(refusal);
    input::text(QStringLiteral("NazwaFirmy"), company.nazwaFirmy, 80);
    if (directory.companyExists(company.firma))
        throw Error::refused(duplicateMessage(company));
    const QString target = directory.companyDirectory(company.firma);
    if (directoryExists(directory, company.firma))
        throw Error::refused(existingDirectoryMessage(target));
    // Precedence: the period the caller gave, else the template's own, else the month 31 days
    // before today.
    const auto [month, year] = company.period.value_or(
        templateSettlementPeriod(company.szablon).value_or(initialSettlementPeriod(company.today)));
    if (month < 1 || month > 12 || year < 1900 || year > 9999)
        throw Error::refused(QStringLiteral("Nieprawidłowy ostatni zamknięty okres: %1/%2.").arg(month).arg(year));

    // The folder is made complete under a temporary name first; the row goes
    // in within a transaction that is committed only once the folder stands
    // under its name; any failure undoes both.
    QTemporaryDir work(directory.home() + QStringLiteral("/.nowa-firma-XXXXXX"));
    // If the temporary folder cannot be made, the message names the target folder the clerk asked
    // for.
    if (!work.isValid())
        throw Error(QStringLiteral("Błąd wejścia-wyjścia: nie można utworzyć katalogu %1.").arg(target));
    fill(work.path());
    // on the server the company's schema and its row are one transaction
    std::unique_ptr<db::Store> program;
    if (directory.usesServer()) {
        // On a server the row goes through the company's own store, and existing company data on
        // the server is refused like an existing folder.
        program = directory.openCompany(company.firma, db::Access::ReadWrite);
        if (directory.companyDataExists(company.firma))
            throw Error::refused(existingDirectoryMessage(target));
    } else {
        program = directory.openProgram(db::Access::ReadWrite);
    }
    db::Transaction tx(*program);
    if (directory.usesServer()) {
        // Schema, copied tables and row share one transaction; the temporary database is closed
        // before its file is removed.
        program->createSchema();
        auto file = db::Store::openProgram(databaseIn(work.path()), db::Access::ReadOnly);
        db::copyCompanyTables(*file, *program);
        file.reset();
        QFile::remove(databaseIn(work.path()));
    }
    // The four fixed fields are inserted after the filtered extras, so they replace any extra
    // stored under the same key.
    QVariantMap row = parameterFields(*program, company.otherParameters);
    row.insert({{QStringLiteral("Firma"), company.firma}, {QStringLiteral("NazwaFirmy"), company.nazwaFirmy},
        {QStringLiteral("MCks"), month}, {QStringLiteral("ROKks"), year}});
    program->insert(QStringLiteral("PARAM"), row);
    // A failed rename throws before the commit, so the row is never committed without its folder.
    if (!QDir().rename(work.path(), target))
        throw Error(QStringLiteral("Błąd wejścia-wyjścia: nie można utworzyć katalogu %1.").arg(target));
    // The folder now stands under the target name, so QTemporaryDir must no longer remove its
    // path.
    work.setAutoRemove(false);
    QFile::setPermissions(target, kFolderPermissions);
    // If the commit fails, the folder that was just renamed is deleted and the error rethrown,
    // leaving neither folder nor row.
    try {
        tx.commit();
    } catch (...) {
        QDir(target).removeRecursively();
        throw;
    }
    ui.inform(QStringLiteral("Katalog, oraz podstawowe tabele dla nowej firmy zostały utworzone. Proszę uzupełnić "
                             "dane w 'Inne -> Parametry firmy'."));
}

}  // namespace zelbor::app
