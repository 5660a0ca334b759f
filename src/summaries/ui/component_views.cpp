/*
 * Provides the two dialogs of one month's summary by pay component. TfmSumSklMC lists each
 * component's month total and opens TfmSumSklPR, which lists the employees behind one total and
 * can print them. Both read from one MonthSummary: the first dialog owns it, and the second
 * borrows it by reference while running modally on top. fill turns rows into a read-only grid.
 */
#include "summaries/ui/component_views.h"

#include "app/menu_ids.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "reports/ui/grid_report.h"
#include "reports/ui/report_preview.h"
#include "ui/button_row.h"
#include "ui/cell_text.h"
#include "ui/grid_widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::summaries::ui {

using db::field;

namespace {

// A read-only grid of rows; the amount column as ",0.00".
void fill(QTableWidget* grid, const QStringList& titles, const QStringList& fields, const QList<QVariantMap>& rows,
    const QString& amountField)
{
    // titles and fields are parallel lists and the column count comes from titles, so both need
    // the same length.
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant value = field(rows.at(r), fields.at(c));
            const bool amount = fields.at(c) == amountField;
            auto* item = new QTableWidgetItem(amount ? formatAmount(db::number(value)) : zelbor::ui::cellText(value));
            if (amount) {
                // Beside the formatted text, the amount keeps its plain number under
                // kPlainValueRole.
                item->setData(reports::ui::kPlainValueRole, db::number(value));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            grid->setItem(r, c, item);
        }
    }
    // Selecting the first row gives the grid a current row, so the employee button works without a
    // click first.
    if (!rows.isEmpty())
        grid->selectRow(0);
}

}  // namespace

// Building m_summary checks the rights of the by-component menu entry and whether the month has
// lists, so constructing this dialog can be refused.
TfmSumSklMC::TfmSumSklMC(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_summary(session, app::menu::kWgSkladnikow, year, month),
      m_grid(zelbor::ui::readOnlyGrid(this))
{
    setObjectName(QStringLiteral("fmSumSklMC"));
    setWindowTitle(m_summary.caption());
    resize(720, 560);
    // The rows are kept so a grid row index maps back to its key, including Rodzaj, which has no
    // column.
    m_rows = m_summary.components();
    fill(m_grid,
        {QStringLiteral("IDSKLADNIK"), QStringLiteral("Nazwa"), QStringLiteral("TypSkl"), QStringLiteral("Wartosc")},
        {QStringLiteral("IDSKLADNIK"), QStringLiteral("Nazwa"), QStringLiteral("TypSkl"), QStringLiteral("Wartosc")},
        m_rows, QStringLiteral("Wartosc"));
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TfmSumSklMC::openEmployees);
    auto* row = new QHBoxLayout;
    zelbor::ui::addButton(
        this, row, QStringLiteral("Lista pracowników"), [this] { openEmployees(m_grid->currentRow()); });
    row->addStretch();
    zelbor::ui::addButton(this, row, QStringLiteral("Zamknij"), [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(row);
}

void TfmSumSklMC::openEmployees(int row)
{
    // Guards against no current row (-1) and any index past the kept rows.
    if (row < 0 || row >= m_rows.size())
        return;
    const QVariantMap& c = m_rows.at(row);
    // The employee window borrows m_summary; exec runs it modally, so it closes before this dialog
    // and its summary go away.
    TfmSumSklPR window(m_summary, m_ui,
        {field(c, QStringLiteral("IDSKLADNIK")).toLongLong(), field(c, QStringLiteral("Rodzaj")).toString()},
        field(c, QStringLiteral("Nazwa")).toString(), this);
    window.exec();
}

TfmSumSklPR::TfmSumSklPR(
    const MonthSummary& summary, Interaction& ui, const ComponentKey& key, const QString& name, QWidget* parent)
    : QDialog(parent), m_summary(summary), m_ui(ui), m_key(key), m_grid(zelbor::ui::readOnlyGrid(this))
{
    setObjectName(QStringLiteral("fmSumSklPR"));
    setWindowTitle(summary.caption() + QStringLiteral(", składnik: ") + name);
    resize(720, 560);
    // The Symbol column shows the PRACOWNI field.
    fill(m_grid,
        {QStringLiteral("IDPrac"), QStringLiteral("Symbol"), QStringLiteral("Nazwisko"), QStringLiteral("Imie"),
            QStringLiteral("Wartosc")},
        {QStringLiteral("IDPrac"), QStringLiteral("PRACOWNI"), QStringLiteral("Nazwisko"), QStringLiteral("Imie"),
            QStringLiteral("Wartosc")},
        summary.componentEmployees(key), QStringLiteral("Wartosc"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    zelbor::ui::addButton(this, row, QStringLiteral("Drukuj"), [this] { print(); });
    zelbor::ui::addButton(this, row, QStringLiteral("Zamknij"), [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(row);
}

void TfmSumSklPR::print()
{
    // The report uses the same key as the grid, and any error goes through reportErrors to the
    // user instead of escaping the button handler.
    reportErrors(
        m_ui, [this] { reports::ui::preview(reports::layoutList(m_summary.componentReport(m_key)), m_ui, this); });
}

}  // namespace zelbor::summaries::ui
