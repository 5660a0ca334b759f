/*
 * Edits the DNIROB rows of the year chosen in the spinner, through a WorkingDays object made
 * afresh for each read or write. reload fills the grid and m_ids together, so a grid row's index
 * finds its IDDR. cellEdited saves a changed row under that IDDR and reloads only when the save
 * throws Error; addMonth inserts a row and then reloads. m_loading is set while the grid is
 * filled, so the cellChanged signals of that fill are not saved back.
 */
#include "personnel/ui/working_days_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "personnel/working_time.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

TfmDniR::TfmDniR(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui)
{
    WorkingDays check(session);  // rights, and the table when missing
    setObjectName(QStringLiteral("fmDniR"));
    setWindowTitle(QStringLiteral("Dni robocze"));
    resize(420, 480);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    m_year = new QSpinBox(this);
    m_year->setRange(1900, 3000);
    m_year->setValue(QDate::currentDate().year());
    top->addRow(QStringLiteral("Rok:"), m_year);
    layout->addLayout(top);
    m_grid = new QTableWidget(this);
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("MC"), QStringLiteral("ROK"), QStringLiteral("DniR1"), QStringLiteral("DniR2")});
    layout->addWidget(m_grid);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Dodaj miesiąc"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    buttons->addWidget(add);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TfmDniR::addMonth);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_year, &QSpinBox::valueChanged, this, &TfmDniR::reload);
    connect(m_grid, &QTableWidget::cellChanged, this, &TfmDniR::cellEdited);
    reload();
}

void TfmDniR::reload()
{
    // Each setItem below emits cellChanged; this flag makes cellEdited ignore them.
    m_loading = true;
    const auto rows = WorkingDays(m_session).ofYear(m_year->value());
    m_ids.clear();
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        m_ids << db::field(rows.at(r), QStringLiteral("IDDR")).toLongLong();
        int c = 0;
        // Columns follow this list in order (0 MC, 1 ROK, 2 DniR1, 3 DniR2), which are the indexes
        // cellEdited reads back.
        for (const char* f : {"MC", "ROK", "DniR1", "DniR2"}) {
            auto* item = new QTableWidgetItem(db::field(rows.at(r), QString::fromLatin1(f)).toString());
            if (c == 1)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);  // the year comes from the spinner
            m_grid->setItem(r, c++, item);
        }
    }
    m_loading = false;
}

void TfmDniR::addMonth()
{
    reportErrors(m_ui, [&] {
        // The next month is the row count plus one, capped at 12: with 3 rows it saves MC 4, and
        // with 12 or more it saves MC 12. No IDDR is passed, so save inserts a new row.
        const int next = m_grid->rowCount() < 12 ? m_grid->rowCount() + 1 : 12;
        WorkingDays(m_session).save(m_year->value(), {{QStringLiteral("MC"), next}});
        reload();
    });
}

void TfmDniR::cellEdited(int row, int)
{
    // A row index outside m_ids has no stored row to update.
    if (m_loading || row < 0 || row >= m_ids.size())
        return;
    try {
        // The whole row is sent, whichever cell changed, and the year comes from the spinner
        // rather than from column 1.
        WorkingDays(m_session).save(m_year->value(),
            {{QStringLiteral("IDDR"), m_ids.at(row)}, {QStringLiteral("MC"), m_grid->item(row, 0)->text()},
                {QStringLiteral("DniR1"), m_grid->item(row, 2)->text()},
                {QStringLiteral("DniR2"), m_grid->item(row, 3)->text()}});
    } catch (const Error& e) {
        reportError(m_ui, e);
        // Reloading puts the stored values back in place of the refused text.
        reload();
    }
}

}  // namespace zelbor::personnel::ui
