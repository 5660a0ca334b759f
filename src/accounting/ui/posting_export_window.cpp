/*
 * Builds the posting-export dialog and runs one export. The constructor lays out the format
 * choice, the read-only folder and company symbol taken from the company parameters, and the
 * buttons. "Eksportuj" asks for a period and hands it to exportMonth. exportMonth passes the
 * chosen format, the company folder and the run date to PostingExport and shows the resulting
 * message. Errors raised along the way are shown through reportErrors and are not passed on to the
 * caller.
 */
#include "accounting/ui/posting_export_window.h"

#include "app/company_parameters.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "ui/button_row.h"
#include "ui/help_window.h"
#include "ui/period_dialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelbor::accounting::ui {

TfmExportFK::TfmExportFK(
    const app::CompanySession& session, Interaction& ui, const QString& companyFolder, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_companyFolder(companyFolder)
{
    setObjectName(QStringLiteral("fmExportFK"));
    setWindowTitle(QStringLiteral("Eksport pliku poleceń księgowania"));
    auto* layout = new QVBoxLayout(this);
    auto* format = new QGroupBox(QStringLiteral("Format eksportowanego pliku "), this);
    auto* formatLayout = new QVBoxLayout(format);
    m_fk = new QRadioButton(QStringLiteral("FKTres3  (Trawers3)"), format);
    m_kg = new QRadioButton(QStringLiteral("KGTres1 (Trawers4)"), format);
    // KG is the default; exportMonth chooses FK only when its button is checked.
    m_kg->setChecked(true);
    formatLayout->addWidget(m_fk);
    formatLayout->addWidget(m_kg);
    layout->addWidget(format);
    const QVariantMap parameters = app::loadParameters(session);
    auto* form = new QFormLayout;
    // These labels only display the parameters. exportMonth passes m_companyFolder, not this text,
    // to the export.
    m_folder = new QLabel(db::field(parameters, QStringLiteral("FKKat")).toString(), this);
    m_symbol = new QLabel(db::field(parameters, QStringLiteral("SymFK")).toString(), this);
    form->addRow(QStringLiteral("Eksport do katalogu"), m_folder);
    form->addRow(QStringLiteral("Symbol firmy:"), m_symbol);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* run = zelbor::ui::addButton(this, buttons, QStringLiteral("Eksportuj"), [this] { chooseMonthAndExport(); });
    run->setDefault(true);
    zelbor::ui::addButton(this, buttons, QStringLiteral("Zamknij"), [this] { accept(); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Pomoc"), [this] { zelbor::ui::showHelp(this, 40); });
    layout->addLayout(buttons);
}

void TfmExportFK::chooseMonthAndExport()
{
    zelbor::ui::TdlgWybierz period(this);
    // Cancelling the period dialog exports nothing.
    if (period.exec() != QDialog::Accepted)
        return;
    exportMonth(period.year(), period.month());
}

bool TfmExportFK::exportMonth(int year, int month, const QDate& runDate)
{
    return reportErrors(m_ui, [&] {
        // This check runs before the wait cursor is set, so a refusal leaves no cursor to restore.
        if (m_companyFolder.isEmpty())
            throw Error(
                QStringLiteral("Nie wskazano folderu firmy, do którego zapisuje się plik poleceń księgowania."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        PostingExport::Result result;
        try {
            result
                = PostingExport(m_session, year, month)
                      .run(m_fk->isChecked() ? PostingFormat::FK : PostingFormat::KG, m_companyFolder, runDate, m_ui);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        // The message appears only after a successful run and after the cursor is back to normal.
        m_ui.inform(result.message);
    });
}

}  // namespace zelbor::accounting::ui
