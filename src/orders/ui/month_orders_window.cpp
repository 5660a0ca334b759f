/*
 * A dialog for one month's work-order register. A combo box picks an employee, the upper grid
 * shows that employee's rows with 31 day columns, and the lower grid sums the month per employee.
 * MonthOrders m_orders reads and stores everything, and the window redisplays after each call. A
 * typed cell reaches typeCell through cellChanged, so every programmatic fill blocks the grid's
 * signals or sets m_loading. Row cells carry the row's IDZlecPrac in Qt::UserRole, with 0 for an
 * unstored row, and summary cells carry IDPrac.
 */
#include "orders/ui/month_orders_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "orders/order_catalogue.h"
#include "orders/order_row.h"
#include "orders/order_templates.h"
#include "orders/ui/employee_search.h"
#include "orders/ui/order_catalogue_window.h"
#include "personnel/ui/filter_window.h"
#include "reports/ui/grid_report.h"
#include "reports/ui/report_preview.h"
#include "ui/button_row.h"
#include "ui/cell_text.h"
#include "ui/column_choice.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::orders::ui {

using db::field;

namespace {

// One register column: header title, row field, whether the clerk may edit it, and whether it is
// visible after the grid's first fill.
struct Column {
    const char* title;
    const char* field;
    bool editable;
    bool shown;
};

// The register's columns before the day columns "1".."31".
const QList<Column>& columns()
{
    // There are fifteen columns, so day d sits at grid column 14 + d; for example, day 1 is at
    // column 15. The last six start hidden.
    static const QList<Column> list = {{"Symbol", "Symbol", true, true}, {"Od dnia", "OdDx", true, true},
        {"Do dnia", "DoDx", true, true}, {"Ilość", "Ilosc", true, true}, {"Jm", "Jm", true, true},
        {"Stawka", "Stawka", true, true}, {"Wartość", "Wartosc", true, true}, {"Uwagi", "Uwagi", true, true},
        {"Opis zlecenia", "ZlecenieOpis", false, true}, {"Od daty", "OdDnia", true, false},
        {"Do daty", "DoDnia", true, false}, {"Dni", "Dni", true, false}, {"Od godz.", "OdGodz", true, false},
        {"Do godz.", "DoGodz", true, false}, {"Godzin", "Godzin", true, false}};
    return list;
}

// Plain gives an invalid colour, which showRows takes as keeping the default background.
QColor colourOf(DayColour colour)
{
    switch (colour) {
    case DayColour::Saturday: return QColor(204, 255, 204);
    case DayColour::Sunday: return QColor(255, 204, 204);
    case DayColour::Symbol: return QColor(Qt::lightGray);
    case DayColour::Plain: break;
    }
    return {};
}

// Rates and values as amounts (",0.00"), the rest as typed.
QString cellOf(const QVariantMap& row, QLatin1String name)
{
    const QVariant value = field(row, name);
    if (name == QLatin1String("Stawka") || name == QLatin1String("Wartosc"))
        return formatAmount(value);
    return zelbor::ui::cellText(value);
}

// Only the editable flag is removed, so the item can still be selected.
QTableWidgetItem* readOnly(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

TfmZlecMC::TfmZlecMC(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_orders(session, year, month)
{
    setObjectName(QStringLiteral("fmZlecMC"));
    setWindowTitle(m_orders.caption());
    resize(1200, 720);

    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QStringLiteral("wpisz fragment nazwiska pracownika i naciśnij [Enter]"));
    // textEdited fires only for the clerk's typing, so changing the text makes the next Enter
    // start from the first employee.
    connect(m_search, &QLineEdit::textEdited, this, [this] { m_restartSearch = true; });
    connect(m_search, &QLineEdit::returnPressed, this, &TfmZlecMC::findNext);
    m_employee = new QComboBox(this);
    m_name = new QLabel(this);
    m_name->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // While reloadEmployees refills the combo, m_loading suppresses this redisplay;
    // reloadEmployees calls showRows itself at the end.
    connect(m_employee, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            showRows();
    });
    auto* people = new QHBoxLayout;
    people->addWidget(m_search, 1);
    people->addWidget(m_employee, 1);
    // Clamping keeps the buttons in range: "<" on the first employee stays there, and with no
    // employees nothing happens.
    auto step = [this](int index) {
        if (m_employee->count() > 0)
            m_employee->setCurrentIndex(std::clamp(index, 0, m_employee->count() - 1));
    };
    zelbor::ui::addButton(this, people, QStringLiteral("|<"), [step] { step(0); });
    zelbor::ui::addButton(this, people, QStringLiteral("<"), [this, step] { step(m_employee->currentIndex() - 1); });
    zelbor::ui::addButton(this, people, QStringLiteral(">"), [this, step] { step(m_employee->currentIndex() + 1); });
    zelbor::ui::addButton(this, people, QStringLiteral(">|"), [this, step] { step(m_employee->count() - 1); });
    people->addWidget(m_name, 1);

    auto* rowsNavigator = new QHBoxLayout;
    zelbor::ui::addButton(this, rowsNavigator, QStringLiteral("+"), [this] { insertRow(); });
    zelbor::ui::addButton(this, rowsNavigator, QStringLiteral("-"), [this] { deleteRow(); });
    // Clearing the current item closes the open editor and commits its text, which then goes
    // through cellChanged and is stored.
    zelbor::ui::addButton(this, rowsNavigator, QStringLiteral("Zapisz"), [this] { m_grid->setCurrentItem(nullptr); });
    zelbor::ui::addButton(this, rowsNavigator, QStringLiteral("Anuluj"), [this] { cancelRow(); });
    rowsNavigator->addStretch();

    m_grid = new QTableWidget(this);
    m_grid->verticalHeader()->hide();
    zelbor::ui::enableColumnChoice(m_grid);
    connect(m_grid, &QTableWidget::cellChanged, this, &TfmZlecMC::cellChanged);
    m_summary = new QTableWidget(this);
    m_summary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summary->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_summary->verticalHeader()->hide();
    // Column 0's UserRole holds the IDPrac, so a click anywhere in a summary row selects that
    // employee.
    connect(m_summary, &QTableWidget::cellClicked, this, [this](int row) {
        if (const QTableWidgetItem* item = m_summary->item(row, 0))
            selectEmployee(item->data(Qt::UserRole).toLongLong());
    });
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_grid);
    split->addWidget(m_summary);

    m_status = new QLabel(this);
    auto* buttons = new QHBoxLayout;
    zelbor::ui::addButton(this, buttons, QStringLiteral("Drukuj"), [this] { print(); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Twórz wzorzec listy"), [this] { makeTemplates(); });
    // The window's filter is applied however the window was closed.
    zelbor::ui::addButton(this, buttons, QStringLiteral("Filtruj pracowników"), [this] {
        personnel::ui::TfmFilterFrm window(m_session, m_ui, m_filter, this);
        window.exec();
        setFilter(window.filter());
    });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Przepisz do tabeli rocznej"), [this] { copyToYear(); });
    buttons->addWidget(m_status, 1);
    zelbor::ui::addButton(this, buttons, QStringLiteral("Zamknij"), [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(people);
    layout->addLayout(rowsNavigator);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    // 0 matches no employee, so the first one becomes current.
    reloadEmployees(0);
}

// Returns 0 when the combo has no current item or its index lies beyond the loaded list; callers
// treat anything not above 0 as no employee.
qint64 TfmZlecMC::currentId() const
{
    const int index = m_employee->currentIndex();
    return index >= 0 && index < m_employees.size()
        ? field(m_employees.at(index), QStringLiteral("IDPrac")).toLongLong()
        : 0;
}

// Register fields match case-insensitively, e.g. "ilosc" gives 3; otherwise a day number gives its
// column, "5" giving 19. Anything else, such as "0", "32" or a non-number, gives -1.
int TfmZlecMC::columnOf(const QString& name) const
{
    for (int c = 0; c < columns().size(); ++c) {
        if (name.compare(QLatin1String(columns().at(c).field), Qt::CaseInsensitive) == 0)
            return c;
    }
    const int day = name.toInt();
    return day >= 1 && day <= 31 ? int(columns().size()) + day - 1 : -1;
}

void TfmZlecMC::reloadEmployees(qint64 select)
{
    // m_loading covers the clear, each addItem and the final index change, all of which fire the
    // combo's signal.
    m_loading = true;
    m_employee->clear();
    // When `select` is not in the new list, index stays 0, the first employee.
    int index = 0;
    run([&] { m_employees = m_orders.employees(&m_filter); });
    for (int i = 0; i < m_employees.size(); ++i) {
        if (field(m_employees.at(i), QStringLiteral("IDPrac")).toLongLong() == select)
            index = i;
        m_employee->addItem(field(m_employees.at(i), QStringLiteral("NazIm")).toString());
    }
    // An empty list gets -1, so currentId returns 0 and showRows shows no rows.
    m_employee->setCurrentIndex(m_employees.isEmpty() ? -1 : index);
    m_loading = false;
    showRows();
    showSummary();
}

void TfmZlecMC::selectEmployee(qint64 idPrac)
{
    // An IDPrac not in the loaded list leaves the choice unchanged; a change redisplays through
    // the combo's signal.
    for (int i = 0; i < m_employees.size(); ++i) {
        if (field(m_employees.at(i), QStringLiteral("IDPrac")).toLongLong() == idPrac)
            m_employee->setCurrentIndex(i);
    }
}

void TfmZlecMC::showRows()
{
    // Blocked so filling items does not call cellChanged and store back what was just read.
    const QSignalBlocker quiet(m_grid);
    const int index = m_employee->currentIndex();
    m_name->setText(index >= 0 ? m_employee->currentText() : QString());
    QList<QVariantMap> rows;
    // Rows are read only for a real employee; otherwise the grid keeps its headers and no rows.
    if (currentId() > 0)
        run([&] { rows = m_orders.rows(currentId()); });
    QStringList titles;
    for (const Column& c : columns())
        titles << QString::fromUtf8(c.title);
    for (int d = 1; d <= 31; ++d)
        titles << QString::number(d);
    // Hiding and widths apply on the first fill only, so later redisplays keep any column changes
    // the clerk made.
    const bool firstTime = m_grid->columnCount() == 0;
    m_grid->setColumnCount(int(titles.size()));
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantMap& row = rows.at(r);
        for (int c = 0; c < columns().size(); ++c) {
            const Column& column = columns().at(c);
            const QString text = cellOf(row, QLatin1String(column.field));
            auto* item = column.editable ? new QTableWidgetItem(text) : readOnly(text);
            // Every register cell carries the row's IDZlecPrac; typeCell and deleteRow read it
            // from column 0.
            item->setData(Qt::UserRole, field(row, QStringLiteral("IDZlecPrac")));
            m_grid->setItem(r, c, item);
        }
        for (int d = 1; d <= 31; ++d) {
            const QString cell = field(row, QString::number(d)).toString();
            auto* item = readOnly(cell);
            if (const QColor colour = colourOf(dayColour(cell)); colour.isValid())
                item->setBackground(colour);
            m_grid->setItem(r, int(columns().size()) + d - 1, item);
        }
    }
    if (firstTime) {
        for (int c = 0; c < columns().size(); ++c)
            m_grid->setColumnHidden(c, !columns().at(c).shown);
        for (int d = 0; d < 31; ++d)
            m_grid->setColumnWidth(int(columns().size()) + d, 28);
    }
    selectInSummary();
}

void TfmZlecMC::showSummary()
{
    QList<QVariantMap> rows;
    run([&] { rows = m_orders.summary(); });
    m_summary->setColumnCount(4);
    m_summary->setHorizontalHeaderLabels(
        {QStringLiteral("Nazwisko"), QStringLiteral("Imię"), QStringLiteral("Ilość"), QStringLiteral("Wartość")});
    m_summary->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantMap& row = rows.at(r);
        // Only the value column is formatted as an amount; the quantity is shown as read.
        const QVariant values[] = {field(row, QStringLiteral("Nazwisko")), field(row, QStringLiteral("Imie")),
            field(row, QStringLiteral("Ilość")), field(row, QStringLiteral("Wartość"))};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(c == 3 ? formatAmount(values[c]) : zelbor::ui::cellText(values[c]));
            item->setData(Qt::UserRole, field(row, QStringLiteral("IDPrac")));
            m_summary->setItem(r, c, item);
        }
    }
    selectInSummary();
}

// The summary positioned on the current employee.
void TfmZlecMC::selectInSummary()
{
    // Clearing first leaves no row selected when the current employee has no summary row.
    m_summary->clearSelection();
    for (int r = 0; r < m_summary->rowCount(); ++r) {
        if (m_summary->item(r, 0) && m_summary->item(r, 0)->data(Qt::UserRole).toLongLong() == currentId())
            m_summary->selectRow(r);
    }
}

void TfmZlecMC::findNext()
{
    searchNextEmployee(m_employee, m_employees, m_search->text(), m_restartSearch, m_ui);
}

void TfmZlecMC::insertRow()
{
    // Without a current employee there is nowhere to store the row.
    if (currentId() <= 0)
        return;
    // Blocked so the empty items are not passed to cellChanged.
    const QSignalBlocker quiet(m_grid);
    const int r = m_grid->rowCount();
    m_grid->insertRow(r);
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        // Only register columns can be editable; the 31 day columns after them are read-only.
        const bool editable = c < columns().size() && columns().at(c).editable;
        auto* item = editable ? new QTableWidgetItem : readOnly(QString());
        // typeCell passes this 0 to m_orders.type as the row id, and the following redisplay shows
        // the id it returns.
        item->setData(Qt::UserRole, 0);
        m_grid->setItem(r, c, item);
    }
    m_grid->setCurrentCell(r, 0);
    m_grid->editItem(m_grid->item(r, 0));
}

void TfmZlecMC::deleteRow()
{
    const int r = m_grid->currentRow();
    const QTableWidgetItem* item = r >= 0 ? m_grid->item(r, 0) : nullptr;
    if (!item)
        return;
    // A row with id 0 was never stored, so the redisplay alone removes it, without asking.
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    if (id > 0) {
        if (m_ui.ask(QStringLiteral("Czy usunąć wiersz?"), QuestionButtons::YesNo) != Answer::Yes)
            return;
        run([&] { m_orders.deleteRow(currentId(), id); });
    }
    showRows();
    showSummary();
}

void TfmZlecMC::cancelRow()
{
    // Rereading the stored rows drops an unstored new row and any shown edits.
    showRows();
}

void TfmZlecMC::cellChanged(int row, int column)
{
    // Day columns lie outside columns() and are ignored, as are changes made while loading.
    if (m_loading || column < 0 || column >= columns().size())
        return;
    const QTableWidgetItem* item = m_grid->item(row, column);
    if (item)
        typeCell(row, column, item->text());
}

void TfmZlecMC::typeCell(int row, int column, const QString& text)
{
    const QTableWidgetItem* key = m_grid->item(row, 0);
    // Typing is ignored on read-only or day columns, on a row without a column-0 item, and when no
    // employee is current.
    if (!key || column < 0 || column >= columns().size() || !columns().at(column).editable || currentId() <= 0)
        return;
    const qint64 id = key->data(Qt::UserRole).toLongLong();
    const QString name = QString::fromLatin1(columns().at(column).field);
    // an order not in the catalogue yet: the catalogue opens with it new
    if (name == QLatin1String("Symbol") && !text.trimmed().isEmpty()) {
        QVariantMap order;
        // run returns false on an error, so a failed lookup does not open the catalogue.
        if (run([&] { order = orderBySymbol(m_session, text); }) && order.isEmpty()) {
            TfmZlecRej catalogue(m_session, m_ui, text.trimmed(), this);
            catalogue.exec();
        }
    }
    // If type fails, stored keeps the typed row's id: an existing row is found again, while a new
    // row (0) is not.
    qint64 stored = id;
    run([&] { stored = m_orders.type(currentId(), id, name, text); });
    showRows();
    showSummary();
    // back on the row typed into (a new one is stored last)
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        if (m_grid->item(r, 0) && m_grid->item(r, 0)->data(Qt::UserRole).toLongLong() == stored && stored > 0) {
            const QSignalBlocker quiet(m_grid);
            m_grid->setCurrentCell(r, column);
        }
    }
}

void TfmZlecMC::makeTemplates()
{
    m_status->setText(QStringLiteral("Tworzenie wzorców list trwa..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<TemplatesMade> made;
    const bool ok = run([&] { made = TworzWzorceList(m_session, m_ui, m_orders.year(), m_orders.month()); });
    QApplication::restoreOverrideCursor();
    // The status is cleared both on an error and on the clerk's No, when TworzWzorceList returns
    // nothing.
    m_status->setText(ok && made ? QStringLiteral("Listy zostały przygotowane") : QString());
}

void TfmZlecMC::copyToYear()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    run([&] { m_orders.PrzepiszDoTabeliRocznej(&m_filter); });
    QApplication::restoreOverrideCursor();
    // After copying, the first employee becomes current, and so does the grid's first cell when
    // there is a row.
    if (m_employee->count() > 0)
        m_employee->setCurrentIndex(0);
    m_grid->setCurrentCell(0, 0);
}

void TfmZlecMC::setFilter(const personnel::EmployeeFilter& filter)
{
    m_filter = filter;
    // The current employee stays selected if the new filter still lists them, otherwise the first
    // one does.
    reloadEmployees(currentId());
}

void TfmZlecMC::print()
{
    // Month 3 gives "Zlecenia [03/", then the year and the employee name shown above the grid.
    const QString title = QStringLiteral("Zlecenia [%1/%2]: %3")
                              .arg(m_orders.month(), 2, 10, QLatin1Char('0'))
                              .arg(m_orders.year())
                              .arg(m_name->text());
    reports::ui::preview(reports::layoutList(reports::ui::gridReport(*m_grid, title)), m_ui, this);
}

bool TfmZlecMC::run(const std::function<void()>& action)
{
    // Callers capture locals by reference and check the result, e.g. typeCell opens the catalogue
    // only after a lookup that succeeded.
    return reportErrors(m_ui, action);
}

}  // namespace zelbor::orders::ui
