/*
 * Edits the group descriptions in a three-column grid (group code, description, order) and stores
 * a row as soon as one of its cells changes. reload fills the grid from groupDescriptions and
 * fills m_keys in step with it, holding the stored code of each row. storeRow compares a row's
 * code cell with its m_keys entry to tell a rename from a plain edit. m_loading is raised while
 * rows are filled by code, so the itemChanged signals this causes store nothing. addRow appends an
 * empty row with an empty key; deleteCurrent deletes the stored record and reloads.
 */
#include "payroll/ui/group_descriptions_window.h"

#include "ui/cell_text.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "payroll/component_catalog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

TfmGrOpis::TfmGrOpis(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui)
{
    setObjectName(QStringLiteral("fmGrOpis"));
    setWindowTitle(QStringLiteral("Opisy grup składników (na liście płac)"));
    m_grid = new QTableWidget(0, 3, this);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Grupa"), QStringLiteral("Opis grupy na liście"), QStringLiteral("Kolejność")});
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    // Changes made while m_loading is set come from setItem during filling and are ignored.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_loading)
            storeRow(item->row());
    });
    auto* add = new QPushButton(QStringLiteral("Dodaj"), this);
    auto* remove = new QPushButton(QStringLiteral("Usuń"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(add, &QPushButton::clicked, this, &TfmGrOpis::addRow);
    connect(remove, &QPushButton::clicked, this, &TfmGrOpis::deleteCurrent);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(520, 360);
    reload();
}

void TfmGrOpis::reload()
{
    m_loading = true;
    // m_keys must stay index-aligned with the grid rows; every path that inserts a row also
    // appends to m_keys.
    m_keys.clear();
    m_grid->setRowCount(0);
    for (const QVariantMap& r : groupDescriptions(m_session)) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        const QStringList cells = {r.value(QStringLiteral("ObliczWG")).toString(),
            r.value(QStringLiteral("OpisGurpy")).toString(), zelbor::ui::cellText(r.value(QStringLiteral("Kolej")))};
        for (int c = 0; c < 3; ++c)
            m_grid->setItem(row, c, new QTableWidgetItem(cells.at(c)));
        m_keys << cells.at(0);
    }
    m_loading = false;
}

void TfmGrOpis::storeRow(int row)
{
    // A missing item counts as an empty string.
    auto text = [&](int c) { return m_grid->item(row, c) ? m_grid->item(row, c)->text().trimmed() : QString(); };
    // A row with no group code is not stored, so a new row exists only on screen until its code is
    // typed.
    if (text(0).isEmpty())
        return;
    try {
        // A changed code is a rename: the record under the old code is deleted first, then the row
        // is saved under the new one. Example: key "A", code cell now "B" → delete "A", save "B",
        // m_keys[row] becomes "B".
        if (!m_keys.at(row).isEmpty() && m_keys.at(row) != text(0))
            deleteGroupDescription(m_session, m_keys.at(row));
        saveGroupDescription(
            m_session, text(0), text(1), text(2).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        m_keys[row] = text(0);
    } catch (const Error& e) {
        reportError(m_ui, e);
        // After a failure the grid is rebuilt, so it again shows what is stored.
        reload();
    }
}

void TfmGrOpis::addRow()
{
    // The empty items set below would otherwise trigger storeRow; it would return early for them
    // anyway.
    m_loading = true;
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    for (int c = 0; c < 3; ++c)
        m_grid->setItem(row, c, new QTableWidgetItem());
    m_keys << QString();
    m_loading = false;
    m_grid->setCurrentCell(row, 0);
}

void TfmGrOpis::deleteCurrent()
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    try {
        // A row with an empty key was never stored, so reload alone removes it.
        if (!m_keys.at(row).isEmpty())
            deleteGroupDescription(m_session, m_keys.at(row));
        reload();
    } catch (const Error& e) {
        reportError(m_ui, e);
    }
}

}  // namespace zelbor::payroll::ui
