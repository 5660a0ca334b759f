#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zelbor {
class Interaction;
}

namespace zelbor::app {

class CompanySession;
class ProgramDirectory;

// "Archiwizacja danych": compressed copies of a company's database in the
// program directory's folder "archiwum", named FIRMA_RRRRMMDD_GGMMSS.zbk.
// A copy is taken online (others may keep working), carries what is needed
// to restore it (the company, its name and settlement period, the schema
// version) and is written through the checked writer.
struct BackupInfo {
    QString path;
    QString firma;
    QString nazwaFirmy;
    QDateTime created;
    QString reason;  // "na żądanie", "przed ponownym wygenerowaniem listy", ...
    bool automatic = false;  // taken by the program before a change: it expires
    int schemaVersion = 0;
    int mcks = 0;
    int rokks = 0;
    // the company's row of the parameters (kept in the program database,
    // so not in the copied file), field by field, the symbol left out
    QVariantMap param;
};

QString archiveFolder(const ProgramDirectory& directory);

// A copy of the open company; `target` empty: a dated file in the archive
// folder. Returns what was written.
BackupInfo ArchiwizujFirme(const CompanySession& session, const QString& reason, const QString& target = {});

// Before an operation that replaces or removes pay data: a copy, and the
// copies older than the company's days of keeping ("DniArch" of its
// parameters; empty: 30; 0: no automatic copies) removed. A company opened
// read-only is not copied.
void archiveBeforeChange(const CompanySession& session, const QString& reason);

// The company's days of keeping copies: empty text means the default (30
// days), 0 no automatic copies; whole days up to ten years.
int keepDaysOf(const CompanySession& session);
void setKeepDays(const CompanySession& session, const QString& days);

// The copies in the archive folder (of one company when given), newest
// first; files that are no copies are passed over.
QList<BackupInfo> backupsOf(const ProgramDirectory& directory, const QString& firma = {});

// What a copy holds; Refused for a file that is no copy or is damaged, or
// that a newer program wrote.
BackupInfo readBackupInfo(const QString& path);

// Removes the company's automatic copies taken more than `days` days
// before `now` (a copy the clerk took stays until the clerk deletes it);
// returns how many went.
int removeOldBackups(const ProgramDirectory& directory, const QString& firma, int days, const QDateTime& now);

// Restores a copy into the company it was taken of (open in `session`),
// after the question, with a copy of the present state taken first; the
// company's parameters (the settlement period among them) go back too.
// Returns false when the clerk said no.
bool OdtworzFirme(const CompanySession& session, Interaction& ui, const QString& file);

// The last step of a restore whose data came in but whose parameters and
// history row did not (a run killed between them): done now. Called when a
// company opens; false when there was nothing to finish.
bool finishPendingRestore(const CompanySession& session);

// Restores a copy as a new company of the list ("Załóż firmę" with the
// copy's data and parameters; the name and symbol are the new company's).
void OdtworzJakoNowaFirme(
    const ProgramDirectory& directory, Interaction& ui, const QString& file, const QString& firma);

}  // namespace zelbor::app
