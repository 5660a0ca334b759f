/*
 * TFormDAT1 turns its grouping, restriction and sort controls into GroupOptions and rebuilds its
 * grid from GroupSummary after every change. It also exports the result to a file in its folder,
 * opens that file, shows a chart and opens the printout designer. TfmRapGR, the designer, reads
 * the result once for the options it was given and lists the catalogue of fields. After each add,
 * remove or move it reads the chosen columns again and redraws the chosen list, the preview and
 * the width label. Both windows fill their grids through fillResult.
 */
#include "summaries/ui/group_summary_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "reports/printout_columns.h"
#include "reports/ui/export_window.h"
#include "reports/ui/grid_report.h"
#include "reports/ui/report_preview.h"
#include "summaries/charts.h"
#include "summaries/ui/chart_window.h"
#include "ui/button_row.h"
#include "ui/cell_text.h"
#include "ui/grid_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace zelbor::summaries::ui {

using db::field;

namespace {

// The result's rows under the given columns, group sums as ",0.00".
void fillResult(
    QTableWidget* grid, const QStringList& titles, const QStringList& fields, const QList<QVariantMap>& rows)
{
    // clear drops earlier items and header labels but keeps the row and column counts, so both are
    // set again right after; this lets rebuild and layOut refill the same grid many times.
    grid->clear();
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // Cells follow `fields`, while the column count comes from `titles`; layOut builds both
        // lists together, one entry per chosen column, so they line up.
        for (int c = 0; c < fields.size(); ++c) {
            // An empty field name gives an empty value with no lookup.
            const QVariant value = fields.at(c).isEmpty() ? QVariant() : field(rows.at(r), fields.at(c));
            // A field counts as an amount when its name starts with SG in any case, e.g. both
            // "SG1" and "sg1"; its text is then formatAmount of db::number and it is
            // right-aligned.
            const bool amount = fields.at(c).startsWith(QLatin1String("SG"), Qt::CaseInsensitive);
            auto* item = new QTableWidgetItem(amount ? formatAmount(db::number(value)) : zelbor::ui::cellText(value));
            // Next to the display text, the item keeps the unformatted value under
            // kPlainValueRole: a number for amounts, the raw value otherwise.
            item->setData(reports::ui::kPlainValueRole, amount ? QVariant(db::number(value)) : value);
            if (amount)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
}

}  // namespace

TFormDAT1::TFormDAT1(
    const app::CompanySession& session, Interaction& ui, int year, const QString& folder, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_summary(session, year), m_folder(folder)
{
    setObjectName(QStringLiteral("FormDAT1"));
    setWindowTitle(QStringLiteral("Wynagrodzenie pracowników wg grup [%1]").arg(year));
    resize(1100, 640);

    auto* menu = new QMenuBar(this);
    QMenu* file = menu->addMenu(QStringLiteral("&Plik"));
    file->addAction(QStringLiteral("&Koniec"), this, &QDialog::accept);
    QMenu* reportsMenu = menu->addMenu(QStringLiteral("&Raporty"));
    reportsMenu->addAction(QStringLiteral("Definiowanie wydruku"), this, &TFormDAT1::openPrintout);
    reportsMenu->addAction(QStringLiteral("&Eksport do formatu XLS - Arkusz danych"), this, &TFormDAT1::exportResult);
    reportsMenu->addAction(QStringLiteral("Otwórz wyeksportowany arkusz danych"), this, [this] { openExported(); });

    auto* tools = new QHBoxLayout;
    zelbor::ui::addButton(this, tools, QStringLiteral("Ra&port"), [this] { openPrintout(); });
    zelbor::ui::addButton(this, tools, QStringLiteral("Eksport"), [this] { exportResult(); });
    zelbor::ui::addButton(this, tools, QStringLiteral("Otwórz"), [this] { openExported(); });
    zelbor::ui::addButton(this, tools, QStringLiteral("Wykres"), [this] { showChart(); });
    zelbor::ui::addButton(this, tools, QStringLiteral("&Koniec"), [this] { accept(); });
    tools->addStretch();

    auto* groupingBox = new QGroupBox(QStringLiteral("Dane grupowane (sumowane) wg pól:"), this);
    auto* groupingLayout = new QVBoxLayout(groupingBox);
    // Indices 0 to 3 of m_grouping are cost year, cost month, declaration year and declaration
    // month; options() reads them in that order.
    const char* const captions[] = {"Rok (koszty)", "Miesiąc (koszty)", "Rok (deklaracja)", "Miesiąc (deklaracja)"};
    for (int i = 0; i < 4; ++i) {
        m_grouping[i] = new QCheckBox(QString::fromUtf8(captions[i]), groupingBox);
        groupingLayout->addWidget(m_grouping[i]);
    }
    // By default the result is grouped by the cost year only.
    m_grouping[0]->setChecked(true);

    auto* limits = new QGroupBox(QStringLiteral("Ograniczenia:"), this);
    auto* limitsLayout = new QGridLayout(limits);
    m_onlyEmployee = new QCheckBox(QStringLiteral("tylko wybrany pracownik"), limits);
    m_declarationRange = new QCheckBox(QStringLiteral("wybrany okres deklar."), limits);
    m_costRange = new QCheckBox(QStringLiteral("wybrany okres koszty"), limits);
    // The bounds start at 1 and 12, so a newly ticked range covers the whole year.
    m_declarationFrom = zelbor::ui::monthBox(1, limits);
    m_declarationTo = zelbor::ui::monthBox(12, limits);
    m_costFrom = zelbor::ui::monthBox(1, limits);
    m_costTo = zelbor::ui::monthBox(12, limits);
    limitsLayout->addWidget(m_onlyEmployee, 0, 0, 1, 5);
    limitsLayout->addWidget(m_declarationRange, 1, 0);
    limitsLayout->addWidget(new QLabel(QStringLiteral("od:"), limits), 1, 1);
    limitsLayout->addWidget(m_declarationFrom, 1, 2);
    limitsLayout->addWidget(new QLabel(QStringLiteral("do:"), limits), 1, 3);
    limitsLayout->addWidget(m_declarationTo, 1, 4);
    limitsLayout->addWidget(m_costRange, 2, 0);
    limitsLayout->addWidget(new QLabel(QStringLiteral("od:"), limits), 2, 1);
    limitsLayout->addWidget(m_costFrom, 2, 2);
    limitsLayout->addWidget(new QLabel(QStringLiteral("do:"), limits), 2, 3);
    limitsLayout->addWidget(m_costTo, 2, 4);

    auto* sort = new QGroupBox(QStringLiteral("Sortuj wg:"), this);
    auto* sortLayout = new QVBoxLayout(sort);
    auto* byName = new QRadioButton(QStringLiteral("nazwiska pracownika"), sort);
    m_bySymbol = new QRadioButton(QStringLiteral("symbolu pracownika"), sort);
    byName->setChecked(true);
    sortLayout->addWidget(byName);
    sortLayout->addWidget(m_bySymbol);

    m_grid = zelbor::ui::readOnlyGrid(this);

    // Each of these toggles rebuilds the grid; the month spin boxes are not connected to rebuild.
    for (QCheckBox* box : {m_grouping[0], m_grouping[1], m_grouping[2], m_grouping[3], m_declarationRange, m_costRange})
        connect(box, &QCheckBox::toggled, this, &TFormDAT1::rebuild);
    connect(m_onlyEmployee, &QCheckBox::toggled, this, [this](bool on) {
        // the employee of the row current when the box is ticked (0: none)
        if (on) {
            const int row = m_grid->currentRow();
            m_employee
                = row >= 0 && row < m_rows.size() ? field(m_rows.at(row), QStringLiteral("IDPrac")).toLongLong() : 0;
        }
        // Unticking keeps m_employee, but options() then ignores it; the grid is rebuilt either
        // way.
        rebuild();
    });
    // byName and m_bySymbol share a parent, so they are exclusive and m_bySymbol toggles on every
    // switch; this one connection covers both directions.
    connect(m_bySymbol, &QRadioButton::toggled, this, &TFormDAT1::rebuild);
    // a changed bound takes the restriction off; ticking it again applies it
    for (auto [box, check] : {std::pair{m_declarationFrom, m_declarationRange}, {m_declarationTo, m_declarationRange},
             {m_costFrom, m_costRange}, {m_costTo, m_costRange}}) {
        // The box is copied out of the structured binding before the lambda captures it, because
        // structured bindings can be captured only from C++20 on.
        QCheckBox* range = check;
        // Unticking emits toggled, which rebuilds the grid without the range; if the box is
        // already unticked, nothing is emitted and nothing is rebuilt.
        connect(box, &QSpinBox::valueChanged, this, [range] { range->setChecked(false); });
    }

    auto* options = new QHBoxLayout;
    options->addWidget(groupingBox);
    options->addWidget(limits);
    options->addWidget(sort);
    options->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addLayout(tools);
    layout->addLayout(options);
    layout->addWidget(m_grid, 1);
    // The first fill uses the defaults: grouped by cost year, no restrictions, sorted by name.
    rebuild();
}

// Only ticked restrictions set their members; e.g. with the declaration range ticked and bounds 3
// and 5, declarationMonths becomes {3, 5}, while an unticked cost range leaves costMonths at
// GroupOptions' default.
GroupOptions TFormDAT1::options() const
{
    GroupOptions o;
    o.costYear = m_grouping[0]->isChecked();
    o.costMonth = m_grouping[1]->isChecked();
    o.declarationYear = m_grouping[2]->isChecked();
    o.declarationMonth = m_grouping[3]->isChecked();
    if (m_onlyEmployee->isChecked())
        o.employee = m_employee;
    if (m_declarationRange->isChecked())
        o.declarationMonths = std::pair{m_declarationFrom->value(), m_declarationTo->value()};
    if (m_costRange->isChecked())
        o.costMonths = std::pair{m_costFrom->value(), m_costTo->value()};
    o.bySymbol = m_bySymbol->isChecked();
    return o;
}

void TFormDAT1::rebuild()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // the row that was current stays current when it is still there
    const int row = m_grid->currentRow();
    // The employee is tracked by IDPrac because grouping and sorting move rows; 0 stands for no
    // current row.
    const qint64 current
        = row >= 0 && row < m_rows.size() ? field(m_rows.at(row), QStringLiteral("IDPrac")).toLongLong() : 0;
    const GroupOptions o = options();
    reportErrors(m_ui, [&] {
        m_rows = m_summary.rows(o);
        // The titles come from the summary object, while the fields come from the options alone
        // through the static GroupSummary::fields.
        fillResult(m_grid, m_summary.titles(o), GroupSummary::fields(o), m_rows);
    });
    // The first row with the same IDPrac is selected, e.g. the employee's first month when
    // grouping by month; if none matches, no row is selected here.
    for (int r = 0; r < m_rows.size(); ++r) {
        if (field(m_rows.at(r), QStringLiteral("IDPrac")).toLongLong() == current) {
            m_grid->selectRow(r);
            break;
        }
    }
    QApplication::restoreOverrideCursor();
}

void TFormDAT1::exportResult()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reportErrors(m_ui, [this] {
        // The export uses the options shown on screen, so the file matches the grid's grouping and
        // restrictions.
        m_summary.exportTo(QDir(m_folder).filePath(QString::fromLatin1(GroupSummary::kExportFile)), options());
    });
    QApplication::restoreOverrideCursor();
}

void TFormDAT1::openExported(const std::function<bool(const QString&)>& open)
{
    const QString file = QDir(m_folder).filePath(QString::fromLatin1(GroupSummary::kExportFile));
    // Without the file, nothing is opened and the user only gets a message.
    if (!QFile::exists(file)) {
        m_ui.inform(QStringLiteral("FileAlaMa.XLS\r not performed yet"));
        return;
    }
    // An empty `open` falls back to QDesktopServices, which hands the file to the program the
    // system associates with it.
    const bool opened = open ? open(file) : QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    if (!opened)
        m_ui.inform(QStringLiteral("MS Excel Spreadsheet AlaMa.XLS\r not able to open"));
}

void TFormDAT1::showChart()
{
    ChartData totals;
    // groupsChart gets the summary alone, without the form's options; when reportErrors returns
    // false, no chart window is opened.
    if (!reportErrors(m_ui, [&] { totals = groupsChart(m_summary); }))
        return;
    TfmWykres chart(totals, m_ui, this);
    chart.exec();
}

void TFormDAT1::openPrintout()
{
    // The designer gets a copy of the current options and a reference to this form's summary; exec
    // keeps it modal, so the summary outlives it.
    TfmRapGR window(m_session, m_ui, m_summary, options(), this);
    window.exec();
}

TfmRapGR::TfmRapGR(const app::CompanySession& session, Interaction& ui, const GroupSummary& summary,
    const GroupOptions& options, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_summary(summary), m_options(options),
      m_catalogue(zelbor::ui::readOnlyGrid(this)), m_chosen(zelbor::ui::readOnlyGrid(this)),
      m_preview(zelbor::ui::readOnlyGrid(this)), m_width(new QLabel(this)),
      m_title(new QLineEdit(QStringLiteral("Tytuł wydruku"), this))
{
    setObjectName(QStringLiteral("fmRapGR"));
    setWindowTitle(QStringLiteral("Wydruki definiowane"));
    resize(1000, 640);
    // m_resultRows is assigned only when rows() returns, so after a failure it stays empty and the
    // preview shows headers alone.
    reportErrors(ui, [this] { m_resultRows = m_summary.rows(m_options); });
    m_catalogueRows = m_summary.catalogue();
    m_catalogue->setColumnCount(3);
    m_catalogue->setHorizontalHeaderLabels(
        {QStringLiteral("Opis"), QStringLiteral("Tytuł na wydruku"), QStringLiteral("Pole")});
    m_catalogue->setRowCount(int(m_catalogueRows.size()));
    for (int r = 0; r < m_catalogueRows.size(); ++r) {
        for (int c = 0; c < 3; ++c) {
            // Columns 0 to 2 show Opis, Tytul and Pole; IDPola is not shown but stays in
            // m_catalogueRows, where addCurrent reads it.
            const char* f = c == 0 ? "Opis" : c == 1 ? "Tytul" : "Pole";
            m_catalogue->setItem(
                r, c, new QTableWidgetItem(field(m_catalogueRows.at(r), QString::fromLatin1(f)).toString()));
        }
    }
    // A double click on the catalogue adds its current field, a double click on the chosen list
    // removes one, and a click on the chosen header reads the columns again.
    connect(m_catalogue, &QTableWidget::cellDoubleClicked, this, [this] { addCurrent(); });
    connect(m_chosen, &QTableWidget::cellDoubleClicked, this, [this] { removeCurrent(); });
    connect(m_chosen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { layOut(); });

    auto* arrows = new QVBoxLayout;
    const QString hint = QStringLiteral("Przenieś zaznaczonego pracownika na wybraną listę płac");
    for (const auto& [text, action] : std::initializer_list<std::pair<QString, std::function<void()>>>{
             {QStringLiteral(">"), [this] { addCurrent(); }}, {QStringLiteral("<"), [this] { removeCurrent(); }},
             {QStringLiteral("↑"), [this] { moveCurrent(-1); }}, {QStringLiteral("↓"), [this] { moveCurrent(1); }}}) {
        auto* b = new QPushButton(text, this);
        // Only the add and remove buttons get the hint; the up and down arrows have none.
        if (text == QLatin1String(">") || text == QLatin1String("<"))
            b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, action);
        arrows->addWidget(b);
    }
    arrows->addStretch();

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Dane do wykorzystania:"), this));
    left->addWidget(m_catalogue, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Kolumny i ich nazwy na wydruku"), this));
    right->addWidget(m_chosen, 1);
    top->addLayout(left, 2);
    top->addLayout(arrows);
    top->addLayout(right, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_width);
    bottom->addWidget(m_title, 1);
    zelbor::ui::addButton(this, bottom, QStringLiteral("Drukuj"), [this] { print(); });
    zelbor::ui::addButton(this, bottom, QStringLiteral("Eksport do Excel"), [this] { exportPreview(); });
    zelbor::ui::addButton(this, bottom, QStringLiteral("Zamknij"), [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(new QLabel(QStringLiteral("Podgląd wyboru:"), this));
    layout->addWidget(m_preview, 1);
    layout->addLayout(bottom);
    // The first layout selects the first chosen column, the default of selectChosen.
    layOut();
}

// Reads the chosen columns, lists their titles, and maps each one's Pole to a field available for
// the options through matchingField. It then refills the preview from m_resultRows and the width
// label; a selectChosen outside the chosen rows, e.g. -1, selects nothing.
void TfmRapGR::layOut(int selectChosen)
{
    reportErrors(m_ui, [&] {
        m_chosenRows = m_summary.chosen();
        m_chosen->setColumnCount(1);
        m_chosen->setHorizontalHeaderLabels({QStringLiteral("Tytuł na wydruku")});
        m_chosen->setRowCount(int(m_chosenRows.size()));
        QStringList titles;
        QStringList fields;
        const QStringList available = GroupSummary::fields(m_options);
        for (int r = 0; r < m_chosenRows.size(); ++r) {
            const QString title = field(m_chosenRows.at(r), QStringLiteral("Tytul")).toString();
            m_chosen->setItem(r, 0, new QTableWidgetItem(title));
            titles << title;
            // titles and fields grow together, one entry per chosen row, so the preview's columns
            // match the chosen list's order.
            fields << db::matchingField(available, field(m_chosenRows.at(r), QStringLiteral("Pole")).toString());
        }
        if (selectChosen >= 0 && selectChosen < m_chosenRows.size())
            m_chosen->selectRow(selectChosen);
        fillResult(m_preview, titles, fields, m_resultRows);
        // The width label shows the width that the summary reports for the chosen columns.
        m_width->setText(reports::PrintoutColumns::widthLabel(m_summary.width()));
    });
}

void TfmRapGR::addCurrent()
{
    const int row = m_catalogue->currentRow();
    if (row < 0 || row >= m_catalogueRows.size())
        return;
    reportErrors(m_ui, [&] { m_summary.add(field(m_catalogueRows.at(row), QStringLiteral("IDPola")).toLongLong()); });
    // m_chosenRows still holds the list from before the add, so its size is the index just past
    // the old last row; with 3 columns chosen, row 3 is selected.
    layOut(int(m_chosenRows.size()));
}

void TfmRapGR::removeCurrent()
{
    const int row = m_chosen->currentRow();
    if (row < 0 || row >= m_chosenRows.size())
        return;
    reportErrors(m_ui, [&] { m_summary.remove(field(m_chosenRows.at(row), QStringLiteral("IDPola")).toLongLong()); });
    // The row above the removed one is selected, or row 0 when the first was removed; e.g.
    // removing row 2 selects row 1.
    layOut(std::max(0, row - 1));
}

void TfmRapGR::moveCurrent(int step)
{
    const int row = m_chosen->currentRow();
    if (row < 0 || row >= m_chosenRows.size())
        return;
    reportErrors(
        m_ui, [&] { m_summary.move(field(m_chosenRows.at(row), QStringLiteral("IDPola")).toLongLong(), step); });
    // The clamp uses the count from before the move, so the selection follows the moved column
    // inside bounds; with 5 columns, moving row 4 down keeps row 4 and moving row 0 up keeps row
    // 0.
    layOut(std::clamp(row + step, 0, int(m_chosenRows.size()) - 1));
}

void TfmRapGR::print()
{
    reportErrors(m_ui, [this] {
        // The printout is built by the summary from the typed title and the stored options, not
        // from the preview grid.
        reports::ui::preview(reports::layoutList(m_summary.report(m_title->text(), m_options)), m_ui, this);
    });
}

void TfmRapGR::exportPreview()
{
    QStringList fields;
    const QStringList available = GroupSummary::fields(m_options);
    // The field names are mapped the same way as in layOut, so they line up with the preview's
    // columns.
    for (const QVariantMap& c : m_chosenRows)
        fields << db::matchingField(available, field(c, QStringLiteral("Pole")).toString());
    reportErrors(m_ui, [&] { reports::ui::PrzepiszDoListViewQUERY(m_session, m_ui, *m_preview, fields, this); });
}

}  // namespace zelbor::summaries::ui
