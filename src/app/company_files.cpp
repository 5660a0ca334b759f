/*
 * Copies each file bundled under the program resource ":/company" into a company folder that lacks
 * it, writing it with writeFileChecked; existing files stay as they are and a missing folder is
 * skipped.
 */
#include "app/company_files.h"

#include "common/checked_file.h"
#include "common/error.h"

#include <QDir>
#include <QFile>

namespace zelbor::app {

void supplyCompanyFiles(const QString& companyDirectory)
{
    const QDir folder(companyDirectory);
    if (!folder.exists())
        return;
    for (const QString& name : QDir(QStringLiteral(":/company")).entryList(QDir::Files)) {
        const QString target = folder.filePath(name);
        if (QFile::exists(target))
            continue;
        QFile supplied(QStringLiteral(":/company/") + name);
        if (!supplied.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Brak pliku %1 w programie.").arg(name));
        writeFileChecked(target, supplied.readAll());
    }
}

}  // namespace zelbor::app
