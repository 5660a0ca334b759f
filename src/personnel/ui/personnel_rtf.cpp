/*
 * Both functions ask for a path in a file dialog starting in the company folder, return silently
 * when it is cancelled, and do all writing inside reportErrors, so a failure is shown through
 * Interaction instead of propagating.
 */
#include "personnel/ui/personnel_rtf.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "queries/rtf_reports.h"
#include "ui/document_opener.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zelbor::personnel::ui {

namespace {

const QString kFilter = QStringLiteral("Pliki RTF (*.rtf)");

}  // namespace

void personnelRtfReport(
    const app::CompanySession& session, Interaction& ui, documents::PersonnelRtfSource source, QWidget* parent)
{
    // The chosen file is the template; the report's path comes from personnelRtfOutput for the
    // company folder and the source.
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Raport RTF"), session.folder(), kFilter);
    if (path.isEmpty())
        return;
    reportErrors(ui, [&] {
        const QString out
            = queries::writeRtfReport(path, documents::personnelRtfData(session, source, QDate::currentDate()),
                documents::personnelRtfOutput(session.folder(), source), ui);
        // When the written report cannot be opened, the user is told its path in native
        // separators.
        if (!zelbor::ui::openDocument(out))
            ui.inform(QStringLiteral("Zapisano raport: %1").arg(QDir::toNativeSeparators(out)));
    });
}

void personnelRtfTemplate(const app::CompanySession& session, Interaction& ui, QWidget* parent)
{
    QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Szablon RTF"), session.folder(), kFilter, nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    // The suffix is added only when there is none, so "wzor" becomes "wzor.rtf" while "wzor.txt"
    // stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".rtf");
    reportErrors(ui, [&] {
        queries::writeTemplateFile(path, QFileInfo(path).fileName(), documents::personnelTemplateLines(session), ui);
        zelbor::ui::openDocument(path);
    });
}

}  // namespace zelbor::personnel::ui
