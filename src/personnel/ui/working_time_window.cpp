/*
 * Shows and edits one month of a year's working-time register for the employee picked in a combo,
 * whose items run parallel to m_ids. Every read and write goes through the WorkingTime member
 * built for the window's year and month. The edit boxes write the current employee's month row,
 * the year grid writes single cells by IDCP, and the catalogue tables save a field's card constant
 * and description. After a write the grids are refilled; after a refused one the stored values are
 * shown again. m_loading marks refills so their signals are not taken as edits.
 */
#include "personnel/ui/working_time_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "personnel/employee_card.h"
#include "personnel/ui/filter_window.h"
#include "ui/cell_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

using db::field;

namespace {

// Rows of the register; `editable` columns take typed values, the rest
// are read-only. Each row keeps its IDCP.
void fillGrid(
    QTableWidget* grid, const QList<QVariantMap>& rows, const QStringList& columns, const QStringList& editable = {})
{
    // Blocks the grid's signals during the refill, so the cellChanged that setItem emits never
    // reaches yearCellEdited as an edit.
    const QSignalBlocker quiet(grid);
    grid->setColumnCount(int(columns.size()));
    grid->setHorizontalHeaderLabels(columns);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            auto* item = new QTableWidgetItem(zelbor::ui::cellText(field(rows.at(r), columns.at(c))));
            // Every cell of a row carries that row's IDCP, which yearCellEdited sends as the key
            // of the update.
            item->setData(Qt::UserRole, field(rows.at(r), QStringLiteral("IDCP")));
            if (!editable.contains(columns.at(c)))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(r, c, item);
        }
    }
}

}  // namespace

// m_time is built in the initializer, so its rights check and table creation run before any widget
// exists.
TfmCP::TfmCP(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_time(session, year, month)
{
    setObjectName(QStringLiteral("fmCP"));
    setWindowTitle(m_time.caption());
    resize(1000, 640);
    setStyleSheet(QStringLiteral("QLineEdit:focus { font-weight: bold; }"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // The month is zero-padded to two digits, so month 3 shows as 03.
    top->addWidget(new QLabel(QStringLiteral("okres: %1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year), this));
    m_employee = new QComboBox(this);
    auto* previous = new QPushButton(QStringLiteral("Poprzedni"), this);
    auto* nextButton = new QPushButton(QStringLiteral("Następny"), this);
    auto* filter = new QPushButton(QStringLiteral("Filtruj"), this);
    top->addWidget(m_employee, 1);
    top->addWidget(previous);
    top->addWidget(nextButton);
    top->addWidget(filter);
    layout->addLayout(top);

    auto* pages = new QTabWidget(this);
    pages->addTab(buildPage(QStringLiteral("CP"), WorkingTime::timeFields()), QStringLiteral("Czas pracy"));
    pages->addTab(buildPage(QStringLiteral("PR"), WorkingTime::breakFields()), QStringLiteral("Przerwy w pracy"));
    m_year = new QTableWidget(pages);
    connect(m_year, &QTableWidget::cellChanged, this, &TfmCP::yearCellEdited);
    pages->addTab(m_year, QStringLiteral("Czas pracy w roku"));
    m_month = new QTableWidget(pages);
    m_month->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pages->addTab(m_month, QStringLiteral("Wprowadzone dane (bieżący m-c)"));
    layout->addWidget(pages, 1);

    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(QStringLiteral("Przepisz do kartoteki pracownika"), this);
    auto* fill = new QPushButton(QStringLiteral("Uzupełnij pozostałe czasy pracy wg bieżącego"), this);
    m_onlyNonZero = new QCheckBox(QStringLiteral("Zmieniaj tylko pozycje różne od 0"), this);
    m_onlyNonZero->setChecked(true);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    buttons->addWidget(copy);
    buttons->addWidget(fill);
    buttons->addWidget(m_onlyNonZero);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // reloadEmployees clears and refills the combo, which changes the index many times; the guard
    // skips those changes, and reloadEmployees shows the employee once at the end.
    connect(m_employee, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_loading)
            showEmployee(index);
    });
    // The index is clamped, so Previous on the first employee and Next on the last set the same
    // index, and nothing reloads.
    connect(previous, &QPushButton::clicked, this,
        [this] { m_employee->setCurrentIndex(std::max(0, m_employee->currentIndex() - 1)); });
    connect(nextButton, &QPushButton::clicked, this,
        [this] { m_employee->setCurrentIndex(std::min(m_employee->count() - 1, m_employee->currentIndex() + 1)); });
    connect(filter, &QPushButton::clicked, this, [this] {
        // The filter dialog starts from the current filter; its filter() afterwards goes to
        // setFilter, which rebuilds the list.
        TfmFilterFrm window(m_session, m_ui, m_filter, this);
        window.exec();
        setFilter(window.filter());
    });
    connect(copy, &QPushButton::clicked, this, &TfmCP::copyToCards);
    connect(fill, &QPushButton::clicked, this, &TfmCP::fillOthers);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // index starts at 0, so unless an id equals the argument, the first listed employee is shown.
    reloadEmployees(0);
}

QWidget* TfmCP::buildPage(const QString& type, const QStringList& fields)
{
    // m_editors is shared by both pages and keyed by field name, so showEmployee fills the boxes
    // of both pages.
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    // the catalogue: which constant each field fills and what it means
    auto* catalogue = new QTableWidget(page);
    // Fetched once; the lambda below keeps this copy, so rows are indexed as they were when the
    // page was built.
    const auto rows = m_time.catalogue(type);
    catalogue->setColumnCount(3);
    catalogue->setHorizontalHeaderLabels({QStringLiteral("Pole"), QStringLiteral("Stała na kartotece pracownika"),
        QStringLiteral("Opis rejestrowanego czasu")});
    catalogue->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto* name = new QTableWidgetItem(field(rows.at(r), QStringLiteral("Pole")).toString());
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        catalogue->setItem(r, 0, name);
        catalogue->setCellWidget(r, 1, constantChooser(rows.at(r), catalogue, r));
        catalogue->setItem(r, 2, new QTableWidgetItem(field(rows.at(r), QStringLiteral("Opis")).toString()));
    }
    catalogue->horizontalHeader()->setStretchLastSection(true);
    // Connected after the loop, so filling the cells saves nothing. Only edits in the description
    // column are saved, together with the row's chosen constant.
    connect(catalogue, &QTableWidget::cellChanged, this, [this, rows, catalogue](int row, int column) {
        if (column != 2 || row >= rows.size())
            return;
        describeRow(catalogue, rows.at(row), row);
    });
    layout->addWidget(catalogue, 2);
    auto* form = new QFormLayout;
    for (const QString& f : fields) {
        auto* edit = new QLineEdit(page);
        connect(edit, &QLineEdit::editingFinished, this, [this, f, edit] {
            // isModified is set only when the user changes the text, so leaving an untouched box
            // saves nothing. Clearing the flag stops a second editingFinished, such as Return
            // followed by focus loss, from saving the same text twice.
            if (!m_loading && edit->isModified())
                setValue(f, edit->text());
            edit->setModified(false);
        });
        form->addRow(f + QLatin1Char(':'), edit);
        m_editors.insert(f, edit);
    }
    layout->addLayout(form, 1);
    return page;
}

// "Stała na kartotece pracownika": the card constant the field fills,
// chosen by its description; the first choice fills none.
QComboBox* TfmCP::constantChooser(const QVariantMap& row, QTableWidget* catalogue, int r)
{
    auto* chooser = new QComboBox(catalogue);
    chooser->setObjectName(QStringLiteral("stala_") + field(row, QStringLiteral("Pole")).toString());
    // This first entry carries an empty string, which describe stores as the Symbol when the field
    // fills no card constant.
    chooser->addItem(QStringLiteral("<nie przepisywać>"), QString());
    const QString symbol = field(row, QStringLiteral("Symbol")).toString();
    for (const auto& [pole, opis] : m_time.targetConstants()) {
        chooser->addItem(opis.isEmpty() ? pole : opis, pole);
        // The stored Symbol is matched ignoring case; when nothing matches, the first entry stays
        // current.
        if (pole.compare(symbol, Qt::CaseInsensitive) == 0)
            chooser->setCurrentIndex(chooser->count() - 1);
    }
    // activated fires only on a user's choice, not on the setCurrentIndex above, so building the
    // page saves nothing.
    connect(chooser, &QComboBox::activated, this, [this, catalogue, row, r] { describeRow(catalogue, row, r); });
    return chooser;
}

void TfmCP::describeRow(QTableWidget* catalogue, const QVariantMap& row, int r)
{
    const auto* chooser = qobject_cast<QComboBox*>(catalogue->cellWidget(r, 1));
    // The chooser's entry wins; the stored Symbol is used only when the cell holds no combo.
    const QString symbol
        = chooser ? chooser->currentData().toString() : field(row, QStringLiteral("Symbol")).toString();
    run([&] {
        m_time.describe(field(row, QStringLiteral("IDpole")).toLongLong(), symbol, catalogue->item(r, 2)->text());
    });
}

void TfmCP::yearCellEdited(int row, int column)
{
    const QTableWidgetItem* item = m_year->item(row, column);
    const QString name = m_year->horizontalHeaderItem(column)->text();
    if (!item || currentId() <= 0)
        return;
    // setYearValue refuses the write unless the IDCP still belongs to the current employee.
    if (!run([&] { m_time.setYearValue(currentId(), item->data(Qt::UserRole).toLongLong(), name, item->text()); }))
        return showGrids();  // the refused text goes back to the stored value
    // The year row for the window's month is also the row the edit boxes show, so the boxes are
    // refreshed along with the grids.
    showEmployee(m_employee->currentIndex());
}

qint64 TfmCP::currentId() const
{
    const int index = m_employee->currentIndex();
    // Returns 0 when the combo is empty (index -1) or its index lies outside m_ids.
    return index >= 0 && index < m_ids.size() ? m_ids.at(index) : 0;
}

void TfmCP::reloadEmployees(qint64 select)
{
    m_loading = true;
    m_ids.clear();
    m_employee->clear();
    int index = 0;
    for (const QVariantMap& e : EmployeeFile(m_session).employees(Employment::All, EmployeeOrder::Name, &m_filter)) {
        const qint64 id = field(e, QStringLiteral("IDPrac")).toLongLong();
        // The employee whose id equals select keeps the selection in the new list.
        if (id == select)
            index = int(m_ids.size());
        m_ids << id;
        m_employee->addItem(field(e, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
            + field(e, QStringLiteral("Imie")).toString());
    }
    // An empty list leaves no current item, so currentId gives 0 and the boxes and year grid come
    // out empty.
    m_employee->setCurrentIndex(m_ids.isEmpty() ? -1 : index);
    m_loading = false;
    showEmployee(m_employee->currentIndex());
}

void TfmCP::showEmployee(int)
{
    m_loading = true;
    // With no employee, or no register row for the month, the map is empty and each box shows the
    // cellText of a missing field.
    const QVariantMap row = currentId() > 0 ? m_time.row(currentId()) : QVariantMap();
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const QVariant v = field(row, it.key());
        it.value()->setText(zelbor::ui::cellText(v));
    }
    m_loading = false;
    showGrids();
}

void TfmCP::showGrids()
{
    QStringList yearColumns = {QStringLiteral("MC"), QStringLiteral("ROK")};
    // The year grid shows all 27 register fields after MC and ROK, and only those 27 are editable.
    yearColumns << WorkingTime::timeFields() << WorkingTime::breakFields();
    QStringList editable = WorkingTime::timeFields();
    editable << WorkingTime::breakFields();
    fillGrid(m_year, currentId() > 0 ? m_time.yearRows(currentId()) : QList<QVariantMap>(), yearColumns, editable);
    QStringList monthColumns = {QStringLiteral("NazIm")};
    monthColumns << WorkingTime::timeFields() << WorkingTime::breakFields();
    fillGrid(m_month, m_time.monthRows(), monthColumns);
    // fillGrid labels the header with the column names, so the name column is relabelled
    // afterwards.
    m_month->horizontalHeaderItem(0)->setText(QStringLiteral("Nazwisko i imię"));
}

void TfmCP::setValue(const QString& fieldName, const QString& text)
{
    const qint64 id = currentId();
    if (id <= 0)
        return;
    // On refusal, showEmployee resets every box to the stored row. On success only the grids need
    // refilling, since the box already shows the new text.
    if (!run([&] { m_time.setValue(id, fieldName, text); }))
        return showEmployee(m_employee->currentIndex());  // back to the stored value
    showGrids();
}

void TfmCP::copyToCards()
{
    // The wait cursor is restored after run returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    run([this] { m_time.copyToCards(m_onlyNonZero->isChecked()); });
    QApplication::restoreOverrideCursor();
}

void TfmCP::fillOthers()
{
    const qint64 id = currentId();
    if (id <= 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Passes the window's filter, so only the employees the combo can list are filled.
    run([&] { m_time.fillFrom(id, m_onlyNonZero->isChecked(), &m_filter); });
    QApplication::restoreOverrideCursor();
    showEmployee(m_employee->currentIndex());
}

void TfmCP::setFilter(const EmployeeFilter& filter)
{
    m_filter = filter;
    // currentId is read before the reload, so the current employee stays selected if the new
    // filter still lists them.
    reloadEmployees(currentId());
}

bool TfmCP::run(const std::function<void()>& action)
{
    // The boolean from reportErrors is what callers test to decide whether to restore the stored
    // values.
    return reportErrors(m_ui, action);
}

}  // namespace zelbor::personnel::ui
