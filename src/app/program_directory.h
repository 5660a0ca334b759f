#pragma once

#include "app/store_settings.h"
#include "db/store.h"

#include <QDate>
#include <QFileDevice>
#include <QList>
#include <QString>

#include <memory>

namespace zelbor::app {

// A row of the company list PARAM as the company choice shows it.
struct CompanyListRow {
    QString firma;
    QString nazwaFirmy;
    int mcks = 0;
    int rokks = 0;
};

// The program directory: the program database (company list and the
// program-wide tables), the template company DEMO and one folder per
// company, named by its symbol, holding that company's database.
class ProgramDirectory
{
public:
    // Reads the directory's store settings (store_settings.h).
    explicit ProgramDirectory(const QString& home);
    // The same directory working on the other store: SQLite files, or the
    // PostgreSQL database of its settings (Error when none is set).
    ProgramDirectory onStore(bool server) const;

    // --home, else $ZELBOR_HOME, else the user's data folder.
    static QString defaultHome();

    const QString& home() const { return m_home; }
    QString programDatabasePath() const;
    QString companyDirectory(const QString& firma) const;
    QString companyDatabasePath(const QString& firma) const;

    bool isInitialised() const;

    // Creates what is missing: the folder, the program database with the
    // company list, the template company DEMO. Running it again on a
    // complete directory changes nothing. Returns true when it created
    // anything.
    bool init() const;

    const StoreSettings& storeSettings() const { return m_settings; }
    bool usesServer() const { return m_settings.usesServer; }

    std::unique_ptr<db::Store> openProgram(db::Access access) const;
    // The company's connection (the program database beside it); the
    // company's data must be there (companyDataExists).
    std::unique_ptr<db::Store> openCompany(const QString& firma, db::Access access) const;
    bool companyDataExists(const QString& firma) const;
    // Brings the program database to this program's version (see
    // db/schema_upgrade.h); refused when a newer program wrote it.
    void upgradeProgramDatabase() const;

    // The files supplied with the program put into the directory when
    // missing: the KEDU template text files ("KEDU.nag", "KEDU.dpn",
    // "KEDU.dps", "KEDU.sto"), the starter queries of the report menu with
    // their descriptions, "tbx.bmp"/"tbx.html" of its web pages, and the
    // document templates and the payroll list's RTF template. A file
    // the clerk changed stays as it is.
    void installSuppliedFiles() const;

    QList<CompanyListRow> companies() const;
    bool companyExists(const QString& firma) const;  // letter case ignored

    static const char* const kTemplateCompany;  // "DEMO"
    static const char* const kCompanyDatabaseFile;  // file name inside a company folder

private:
    void createProgramDatabase() const;
    void createTemplateCompany() const;
    bool initOnServer() const;
    std::unique_ptr<db::Store> openOnServer(const QString& firma, db::Access access) const;

    QString m_home;
    StoreSettings m_settings;
};

extern const QFileDevice::Permissions kFolderPermissions;

// The company symbol becomes a folder name: letters (Polish ones too),
// digits, "_" and "-", at most 25 characters. Returns the refusal message,
// or an empty text when the symbol is acceptable.
QString checkCompanySymbol(const QString& firma);

}  // namespace zelbor::app
