/*
 * Lists the ZUS codes of one group in a read-only grid and builds the chosen code text in an edit
 * box that starts with the caller's current value. m_codes holds each grid row's code in row
 * order. A double click passes the row to pick, which extends the box's text through
 * appendZusCode. chosen() reads the box back after the dialog closes.
 */
#include "personnel/ui/zus_codes_window.h"

#include "personnel/zus_codes.h"
#include "ui/period_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

TfmKodyZUS::TfmKodyZUS(const app::CompanySession& session, int group, const QString& current, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmKodyZUS"));
    setWindowTitle(QStringLiteral("Kody używane w dokumentach ZUS"));
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Grupa:"), new QLabel(zusCodeGroupName(session, group), this));
    layout->addLayout(form);
    m_grid = new QTableWidget(this);
    m_grid->setColumnCount(3);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Podgrupa"), QStringLiteral("KOD"), QStringLiteral("OPIS")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    const auto codes = zusCodes(session, group);
    m_grid->setRowCount(int(codes.size()));
    for (int r = 0; r < codes.size(); ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem(codes.at(r).subgroupName));
        m_grid->setItem(r, 1, new QTableWidgetItem(codes.at(r).kod));
        m_grid->setItem(r, 2, new QTableWidgetItem(codes.at(r).opis));
        // Kept in the grid's row order, so pick can index it by the clicked row.
        m_codes << codes.at(r).kod;
    }
    layout->addWidget(m_grid);
    m_chosen = new QLineEdit(current, this);
    auto* chosen = new QFormLayout;
    chosen->addRow(QStringLiteral("Wybrany kod:"), m_chosen);
    layout->addLayout(chosen);
    auto* clear = new QPushButton(QStringLiteral("Wyczyść"), this);
    // Wyczyść empties the box so codes can be picked again from nothing.
    connect(clear, &QPushButton::clicked, m_chosen, &QLineEdit::clear);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(clear);
    bottom->addWidget(zelbor::ui::okCancel(this));
    layout->addLayout(bottom);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row) { pick(row); });
}

QString TfmKodyZUS::chosen() const
{
    return m_chosen->text();
}

void TfmKodyZUS::pick(int row)
{
    // Rows outside the list are ignored; the box can also be typed in freely, and its current text
    // is what appendZusCode extends.
    if (row >= 0 && row < m_codes.size())
        m_chosen->setText(appendZusCode(m_chosen->text(), m_codes.at(row)));
}

}  // namespace zelbor::personnel::ui
