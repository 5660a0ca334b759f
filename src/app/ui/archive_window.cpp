/*
 * A dialog listing the current company's backup copies, where the user can make a copy, restore
 * one over the company or as a new company, and set how many days copies are kept. reload refills
 * the grid from backupsOf. Each row stores the copy's path in every cell's UserRole data, and
 * currentPath reads it back from the first column. Every action runs its call inside reportErrors
 * with the dialog's Interaction.
 */
#include "app/ui/archive_window.h"

#include "app/company_backup.h"
#include "app/company_session.h"
#include "common/interaction.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::app::ui {

namespace {

QPushButton* button(QWidget* parent, const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With autoDefault off, none of these buttons becomes the dialog's default button when it gets
    // focus.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TfmArchiwizacja::TfmArchiwizacja(
    const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_directory(directory), m_ui(ui)
{
    setObjectName(QStringLiteral("fmArchiwizacja"));
    setWindowTitle(QStringLiteral("Archiwizacja danych"));
    auto* layout = new QVBoxLayout(this);
    m_folder = new QLabel(this);
    m_folder->setText(QStringLiteral("Kopie firmy %1 w katalogu: %2").arg(session.firma(), archiveFolder(directory)));
    m_folder->setWordWrap(true);
    layout->addWidget(m_folder);

    // Four columns: creation time, reason, closed period and file name.
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName(QStringLiteral("dbgKopie"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Utworzono"), QStringLiteral("Powód"),
        QStringLiteral("Zamknięty okres"), QStringLiteral("Plik")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);

    auto* actions = new QHBoxLayout;
    auto* now = button(this, QStringLiteral("&Wykonaj kopię"), QStringLiteral("btnKopia"));
    auto* restore = button(this, QStringLiteral("&Odtwórz"), QStringLiteral("btnOdtworz"));
    actions->addWidget(now);
    actions->addWidget(restore);
    actions->addStretch(1);
    layout->addLayout(actions);

    auto* form = new QFormLayout;
    auto* asNew = new QHBoxLayout;
    m_symbol = new QLineEdit(this);
    m_symbol->setObjectName(QStringLiteral("edSymbol"));
    m_symbol->setMaxLength(8);
    auto* restoreNew = button(this, QStringLiteral("Odtwórz jako &nową firmę"), QStringLiteral("btnNowaFirma"));
    asNew->addWidget(m_symbol);
    asNew->addWidget(restoreNew);
    form->addRow(QStringLiteral("Symbol nowej firmy:"), asNew);
    auto* keeping = new QHBoxLayout;
    m_days = new QLineEdit(this);
    m_days->setObjectName(QStringLiteral("edDniArch"));
    // The field starts with the stored value; the tooltip gives the meaning of 0 and of an empty
    // entry.
    m_days->setText(QString::number(keepDaysOf(session)));
    m_days->setToolTip(QStringLiteral("0 - bez kopii automatycznych; puste - 30 dni"));
    auto* saveDays = button(this, QStringLiteral("&Zapisz"), QStringLiteral("btnZapiszDni"));
    keeping->addWidget(m_days);
    keeping->addWidget(saveDays);
    form->addRow(QStringLiteral("Dni przechowywania kopii:"), keeping);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Zamknij"));
    layout->addWidget(buttons);

    connect(now, &QPushButton::clicked, this, &TfmArchiwizacja::backupNow);
    connect(restore, &QPushButton::clicked, this, &TfmArchiwizacja::restoreCurrent);
    connect(restoreNew, &QPushButton::clicked, this, &TfmArchiwizacja::restoreCurrentAsNew);
    connect(saveDays, &QPushButton::clicked, this, &TfmArchiwizacja::saveKeepDays);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(760, 420);
    // Runs last, after the grid exists, so the dialog opens with the list already filled.
    reload();
}

void TfmArchiwizacja::reload()
{
    const QList<BackupInfo> copies = backupsOf(m_directory, m_session.firma());
    // Setting the row count first trims rows left from a longer earlier list; each remaining cell
    // gets a new item.
    m_grid->setRowCount(static_cast<int>(copies.size()));
    for (int row = 0; row < copies.size(); ++row) {
        const BackupInfo& b = copies.at(row);
        // The month is padded to two digits, so mcks 3 shows as "03/" followed by rokks.
        const QStringList cells = {b.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), b.reason,
            QStringLiteral("%1/%2").arg(b.mcks, 2, 10, QLatin1Char('0')).arg(b.rokks), QFileInfo(b.path).fileName()};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            item->setData(Qt::UserRole, b.path);
            m_grid->setItem(row, column, item);
        }
    }
    // With an empty list nothing is selected, and currentPath returns an empty text.
    if (!copies.isEmpty())
        m_grid->selectRow(0);
}

QString TfmArchiwizacja::currentPath() const
{
    // With no current row, currentRow is -1, item returns null and the path is empty.
    const QTableWidgetItem* item = m_grid->item(m_grid->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void TfmArchiwizacja::backupNow()
{
    reportErrors(m_ui, [&] {
        const BackupInfo b = ArchiwizujFirme(m_session, QStringLiteral("na żądanie"));
        m_ui.inform(QStringLiteral("Zapisano kopię danych firmy %1:\n%2").arg(b.firma, b.path));
    });
    // The list is reloaded whether or not the backup succeeded.
    reload();
}

void TfmArchiwizacja::restoreCurrent()
{
    const QString path = currentPath();
    if (path.isEmpty()) {
        m_ui.inform(QStringLiteral("Proszę wybrać kopię z listy."));
        return;
    }
    reportErrors(m_ui, [&] { OdtworzFirme(m_session, m_ui, path); });
    reload();
}

void TfmArchiwizacja::restoreCurrentAsNew()
{
    const QString path = currentPath();
    if (path.isEmpty()) {
        m_ui.inform(QStringLiteral("Proszę wybrać kopię z listy."));
        return;
    }
    // The symbol is passed trimmed; this company's own list is not reloaded afterwards.
    reportErrors(m_ui, [&] { OdtworzJakoNowaFirme(m_directory, m_ui, path, m_symbol->text().trimmed()); });
}

void TfmArchiwizacja::saveKeepDays()
{
    reportErrors(m_ui, [&] { setKeepDays(m_session, m_days->text()); });
    // The field is rewritten with what keepDaysOf reports afterwards, even when setKeepDays
    // failed, so it shows the value actually kept.
    m_days->setText(QString::number(keepDaysOf(m_session)));
}

}  // namespace zelbor::app::ui
