/*
 * TfmKartCO builds a user-defined employee listing. On the left is the catalogue of fields, on the
 * right the chosen columns, and below them a preview. Every add, remove or move goes to the
 * DefinedPrintout m_printout and is followed by rebuild. rebuild reloads the chosen columns and
 * the width label from it and redraws the preview from report(). report() combines the title, the
 * sort order and m_filter, and printing and the spreadsheet export use the same report, so they
 * match the preview.
 */
#include "personnel/ui/defined_printout_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "personnel/ui/filter_window.h"
#include "reports/spreadsheet_export.h"
#include "reports/ui/export_window.h"
#include "reports/ui/report_preview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

using db::field;

namespace {

// A read-only table with one row selected at a time and the last column stretched to fill the
// width.
QTableWidget* grid(const QStringList& titles, QWidget* parent)
{
    auto* g = new QTableWidget(parent);
    g->setColumnCount(int(titles.size()));
    g->setHorizontalHeaderLabels(titles);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

}  // namespace

TfmKartCO::TfmKartCO(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_printout(session)
{
    setObjectName(QStringLiteral("fmKartCO"));
    setWindowTitle(QStringLiteral("Wydruki definiowane"));
    resize(1000, 640);
    auto* layout = new QGridLayout(this);
    m_catalogue = grid({QStringLiteral("Pole"), QStringLiteral("Opis")}, this);
    m_chosen = grid({QStringLiteral("Kolumna"), QStringLiteral("Szerokość")}, this);
    m_catalogueRows = m_printout.catalogue();
    m_catalogue->setRowCount(int(m_catalogueRows.size()));
    for (int r = 0; r < m_catalogueRows.size(); ++r) {
        m_catalogue->setItem(
            r, 0, new QTableWidgetItem(field(m_catalogueRows.at(r), QStringLiteral("Tytul")).toString()));
        m_catalogue->setItem(
            r, 1, new QTableWidgetItem(field(m_catalogueRows.at(r), QStringLiteral("Opis")).toString()));
    }
    auto* arrows = new QVBoxLayout;
    const struct {
        const char* caption;
        std::function<void()> action;
    } buttons[] = {{">", [this] { addCurrent(); }}, {"<", [this] { removeCurrent(); }},
        {"↑", [this] { moveCurrent(-1); }}, {"↓", [this] { moveCurrent(1); }}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        connect(button, &QPushButton::clicked, this, b.action);
        arrows->addWidget(button);
    }
    arrows->addStretch();
    layout->addWidget(m_catalogue, 0, 0);
    layout->addLayout(arrows, 0, 1);
    layout->addWidget(m_chosen, 0, 2);

    m_width = new QLabel(this);
    m_title = new QLineEdit(QStringLiteral("Tytuł wydruku"), this);
    auto* order = new QGroupBox(QStringLiteral("Sortuj wg"), this);
    auto* orderLayout = new QHBoxLayout(order);
    auto* byName = new QRadioButton(QStringLiteral("nazwiska"), order);
    m_bySymbol = new QRadioButton(QStringLiteral("symbolu"), order);
    byName->setChecked(true);
    orderLayout->addWidget(byName);
    orderLayout->addWidget(m_bySymbol);
    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("Tytuł:"), this));
    options->addWidget(m_title, 1);
    options->addWidget(order);
    options->addWidget(m_width);
    layout->addLayout(options, 1, 0, 1, 3);
    m_preview = new QTableWidget(this);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_preview, 2, 0, 1, 3);
    auto* actions = new QHBoxLayout;
    auto* filter = new QPushButton(QStringLiteral("Filtruj"), this);
    auto* print = new QPushButton(QStringLiteral("Drukuj"), this);
    auto* exportButton = new QPushButton(QStringLiteral("Eksportuj do arkusza"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    for (auto* b : {filter, print, exportButton})
        actions->addWidget(b);
    actions->addStretch();
    actions->addWidget(close);
    layout->addLayout(actions, 3, 0, 1, 3);

    connect(m_catalogue, &QTableWidget::cellDoubleClicked, this, [this] { addCurrent(); });
    connect(m_chosen, &QTableWidget::cellDoubleClicked, this, [this] { removeCurrent(); });
    // toggled fires when this button is checked and when it is unchecked, so choosing either sort
    // order rebuilds once and keeps the selected column.
    connect(m_bySymbol, &QRadioButton::toggled, this, [this] { rebuild(m_chosen->currentRow()); });
    connect(filter, &QPushButton::clicked, this, [this] {
        // The filter window starts from the current filter. Whatever filter it ends with is
        // applied and the preview rebuilt, whatever button closed it.
        TfmFilterFrm window(m_session, m_ui, m_filter, this);
        window.exec();
        setFilter(window.filter());
    });
    connect(print, &QPushButton::clicked, this,
        [this] { reportErrors(m_ui, [&] { reports::ui::preview(reports::layoutList(report()), m_ui, this); }); });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        reportErrors(m_ui, [&] {
            const reports::ListReport list = report();
            // Export column names come from the printout's field list and are paired by position
            // with the report's column titles; a missing field name becomes an empty string.
            const QStringList fields = DefinedPrintout(m_session).fields();
            QList<reports::GridColumn> columns;
            for (int i = 0; i < list.columns.size(); ++i)
                columns.append({fields.value(i), list.columns.at(i).title});
            QList<QVariantList> rows;
            // Only the first line of each row in the first group goes to the export.
            for (const auto& r : list.groups.first().rows)
                rows << r.lines.first();
            reports::ui::PrzepiszDoListView(m_session, m_ui, columns, rows, this);
        });
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    rebuild();
}

// Reloads the chosen columns and selects chosenRow when it is in range. It then resets the
// preview, leaves it empty when no column is chosen, and otherwise fills it with the first line of
// each row of the report's first group.
void TfmKartCO::rebuild(int chosenRow)
{
    m_chosenRows = m_printout.columns();
    m_chosen->setRowCount(int(m_chosenRows.size()));
    for (int r = 0; r < m_chosenRows.size(); ++r) {
        m_chosen->setItem(r, 0, new QTableWidgetItem(field(m_chosenRows.at(r), QStringLiteral("Tytul")).toString()));
        m_chosen->setItem(r, 1, new QTableWidgetItem(field(m_chosenRows.at(r), QStringLiteral("Dlugosc")).toString()));
    }
    if (chosenRow >= 0 && chosenRow < m_chosenRows.size())
        m_chosen->setCurrentCell(chosenRow, 0);
    m_width->setText(DefinedPrintout::widthLabel(m_printout.width()));
    m_preview->clear();
    m_preview->setRowCount(0);
    m_preview->setColumnCount(0);
    if (m_chosenRows.isEmpty())
        return;
    const reports::ListReport list = report();
    m_preview->setColumnCount(int(list.columns.size()));
    QStringList titles;
    for (const auto& c : list.columns)
        titles << c.title;
    m_preview->setHorizontalHeaderLabels(titles);
    const auto& rows = list.groups.first().rows;
    m_preview->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const auto& line = rows.at(r).lines.first();
        for (int c = 0; c < line.size(); ++c)
            m_preview->setItem(r, c, new QTableWidgetItem(line.at(c).toString()));
    }
}

void TfmKartCO::addCurrent()
{
    const int row = m_catalogue->currentRow();
    if (row < 0 || row >= m_catalogueRows.size())
        return;
    m_printout.add(field(m_catalogueRows.at(row), QStringLiteral("IDPola")).toLongLong());
    // A new column is appended, so its row is the old count; e.g. with 3 chosen columns, row 3
    // becomes current.
    rebuild(int(m_chosenRows.size()));
}

void TfmKartCO::removeCurrent()
{
    const int row = m_chosen->currentRow();
    if (row < 0 || row >= m_chosenRows.size())
        return;
    m_printout.remove(field(m_chosenRows.at(row), QStringLiteral("IDPola")).toLongLong());
    // The row above becomes current; removing row 0 passes -1, so nothing is selected.
    rebuild(row - 1);
}

void TfmKartCO::moveCurrent(int step)
{
    const int row = m_chosen->currentRow();
    if (row < 0 || row >= m_chosenRows.size())
        return;
    m_printout.move(field(m_chosenRows.at(row), QStringLiteral("IDPola")).toLongLong(), step);
    // The selection follows the column within the list; e.g. with 4 columns, moving row 3 down
    // keeps row 3 and moving row 0 up keeps row 0.
    rebuild(std::clamp(row + step, 0, int(m_chosenRows.size()) - 1));
}

void TfmKartCO::setFilter(const EmployeeFilter& filter)
{
    m_filter = filter;
    rebuild(m_chosen->currentRow());
}

// Sorts by symbol when that button is checked and by name otherwise, using the current title and
// filter.
reports::ListReport TfmKartCO::report() const
{
    return m_printout.report(
        m_title->text(), m_bySymbol->isChecked() ? EmployeeOrder::Symbol : EmployeeOrder::Name, &m_filter);
}

}  // namespace zelbor::personnel::ui
