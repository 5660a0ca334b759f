/*
 * Lets the user pick a payroll list and an employee on it, then assign payroll components to that
 * employee or to every employee of the list, with the state kept in m_workspace. Choosing a list
 * runs chooseList, which points the workspace at the list, shows its periods and working days, and
 * fills the employee list. Choosing an employee runs chooseEmployee, and showEntries lists that
 * employee's entries with amounts. The middle table shows the available components filtered by
 * type, with check marks the workspace stores. Buttons call the workspace and redraw the entries;
 * other windows open modally, and the views are reloaded after them.
 */
#include "payroll/ui/template_window.h"

#include "ui/number_box.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "payroll/component_catalog.h"
#include "payroll/list_definitions.h"
#include "payroll/ui/calculator_window.h"
#include "payroll/ui/component_window.h"
#include "payroll/ui/entry_window.h"
#include "payroll/ui/generation_dialog.h"
#include "payroll/ui/list_definitions_window.h"
#include "payroll/ui/month_list_window.h"
#include "ui/help_window.h"
#include "ui/window_links.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

TfmOpSklad::TfmOpSklad(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_workspace(session, &ui)
{
    setObjectName(QStringLiteral("fmOpSklad"));
    setWindowTitle(QStringLiteral("Opracowanie składników płacowych pracownika"));

    m_list = new QComboBox(this);
    m_list->setToolTip(QStringLiteral("Kliknij dwukrotnie nazwę listy, aby otworzyć definicje list płac"));
    m_listLabel = new QLabel(QStringLiteral("&Lista:"), this);
    m_listLabel->setBuddy(m_list);
    // Both the list combo box and its label are watched, so a double-click on either one opens the
    // list definitions through eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_listLabel)})
        w->installEventFilter(this);
    // Unless some definition has IdLista 0, the first list stays current, because adding to an
    // empty combo box makes item 0 current.
    fillListChoice(0);
    m_periods = new QLabel(this);
    m_days1 = new zelbor::ui::NumberBox(this, 0);
    m_days2 = new zelbor::ui::NumberBox(this, 0);
    // Working days are whole numbers from 0 to 31. Finishing an edit in either box sends both
    // values as one pair, which chooseList reads back through x and y.
    for (auto* box : {m_days1, m_days2}) {
        box->setDecimals(0);
        box->setRange(0, 31);
        connect(box, &QDoubleSpinBox::editingFinished, this, [this] {
            guard([this] { m_workspace.setWorkingDays({m_days1->value(), m_days2->value()}); });
        });
    }
    connect(m_list, &QComboBox::currentIndexChanged, this, &TfmOpSklad::chooseList);

    m_employees = new QListWidget(this);
    // chooseEmployee sets this row itself with signals blocked, so it is not re-entered.
    connect(m_employees, &QListWidget::currentRowChanged, this, &TfmOpSklad::chooseEmployee);
    connect(m_employees, &QListWidget::itemDoubleClicked, this, &TfmOpSklad::openCard);
    m_search = new QLineEdit(this);
    m_search->setToolTip(QStringLiteral("wpisz fragment nazwiska pracownika i naciśnij [Enter]"));
    // Only typing sets the flag; the setText in chooseEmployee does not. So Enter after a
    // selection continues past that employee.
    connect(m_search, &QLineEdit::textEdited, this, [this] { m_searchChanged = true; });
    connect(m_search, &QLineEdit::returnPressed, this, &TfmOpSklad::searchBySymbol);

    m_type = new QComboBox(this);
    // The first entry, labelled as all components, has an empty string as its data, and
    // currentType returns that string.
    m_type->addItem(QStringLiteral("<wszystkie składniki>"), QString());
    for (const auto& [symbol, name] : componentTypes(session, true))
        m_type->addItem(name, symbol);
    connect(m_type, &QComboBox::currentIndexChanged, this, &TfmOpSklad::showComponents);
    // Sorting reorders rows, so each cell carries its component id in Qt::UserRole, and
    // currentComponent reads the id instead of relying on the row.
    m_components = new QTableWidget(0, 4, this);
    m_components->setHorizontalHeaderLabels(
        {QStringLiteral("Zaznacz"), QStringLiteral("Symbol"), QStringLiteral("Nazwa"), QStringLiteral("Typ")});
    m_components->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_components->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_components->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_components->verticalHeader()->hide();
    m_components->setSortingEnabled(true);  // a click on a title orders by that column
    // A double-click in any column except the check-mark column opens the component.
    connect(m_components, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column != 0)
            openComponent();
    });
    // Only check-mark changes are stored, as the mark for the component id kept in the item.
    connect(m_components, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != 0 || m_components->signalsBlocked())
            return;
        guard([&] { m_workspace.setMark(item->data(Qt::UserRole).toLongLong(), item->checkState() == Qt::Checked); });
    });

    m_entries = new QTableWidget(0, 4, this);
    m_entries->setHorizontalHeaderLabels(
        {QStringLiteral("Gr"), QStringLiteral("LP"), QStringLiteral("Składnik"), QStringLiteral("Kwota")});
    m_entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entries->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_entries->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_entries->verticalHeader()->hide();
    connect(m_entries, &QTableWidget::cellDoubleClicked, this, &TfmOpSklad::openDetails);

    // Buttons fill a grid six wide: the button at position i goes to row i / 6 and column i % 6.
    // So ▲, the seventh, starts the second row at column 0.
    auto* buttons = new QGridLayout;
    const std::tuple<const char*, const char*, std::function<void()>> actions[] = {
        {">", "dopisz składnik wybranemu pracownikowi", [this] { addCurrent(); }},
        {"<", "usuń wybrany składnik pracownika", [this] { removeCurrent(); }},
        {"> prac.", "dopisz składnik wszystkim pracownikom z listy", [this] { addCurrentToAll(); }},
        {">>", "dopisz wszystkie wybrane składniki wybranemu pracownikowi", [this] { addMarked(); }},
        {"<<", "usuń wszystkie składniki przypisane pracownikowi", [this] { removeAll(); }},
        {">> prac.", "dopisz wszystkie wybrane składniki wszystkim pracownikom z listy", [this] { addMarkedToAll(); }},
        {"▲", "przesuń składnik płacowy wyżej", [this] { move(true); }},
        {"▼", "przesuń składnik płacowy niżej", [this] { move(false); }}, {"Szczegóły", "", [this] { openDetails(); }},
        {"Podlicz grupy", "", [this] { sumGroups(); }}, {"Generuj listę płac", "", [this] { generate(); }},
        {"Zamknij", "", [this] { accept(); }}};
    int i = 0;
    for (const auto& [text, hint, action] : actions) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b, i / 6, i % 6);
        ++i;
    }
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { zelbor::ui::showHelp(this, 7); });
    // The calculator is not modal and deletes itself when closed.
    new QShortcut(QKeySequence(Qt::Key_F9), this, [this] {
        auto* calculator = new zelbor::payroll::ui::TfmKalkulator(this);
        calculator->setAttribute(Qt::WA_DeleteOnClose);
        calculator->show();
    });
    // WidgetShortcut limits Return to the entries table, where it opens the details the same way a
    // double-click does.
    new QShortcut(
        QKeySequence(Qt::Key_Return), m_entries, [this] { openDetails(); }, Qt::WidgetShortcut);

    auto* top = new QFormLayout;
    top->addRow(m_listLabel, m_list);
    top->addRow(QString(), m_periods);
    auto* daysRow = new QHBoxLayout;
    daysRow->addWidget(new QLabel(QStringLiteral("Dni rob. 1:"), this));
    daysRow->addWidget(m_days1);
    daysRow->addWidget(new QLabel(QStringLiteral("Dni rob. 2:"), this));
    daysRow->addWidget(m_days2);
    daysRow->addStretch();
    top->addRow(daysRow);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Pracownicy:"), this));
    left->addWidget(m_search);
    left->addWidget(m_employees);
    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("Dostępne składniki płacowe"), this));
    middle->addWidget(m_type);
    middle->addWidget(m_components);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Składniki pracownika"), this));
    right->addWidget(m_entries);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(middle, 2);
    body->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body);
    layout->addLayout(buttons);
    resize(1150, 640);
    showComponents();
    // Loads the current list, or nothing when there are no lists, since chooseList ignores index
    // -1.
    chooseList(m_list->currentIndex());
}

// Rebuilds the list chooser from the definitions with signals blocked, and makes current the item
// whose IdLista equals select. The caller must call chooseList itself.
void TfmOpSklad::fillListChoice(qint64 select)
{
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const auto& d : listDefinitions(m_session)) {
        m_list->addItem(d.value(QStringLiteral("Nazwa")).toString(), d.value(QStringLiteral("IdLista")));
        if (d.value(QStringLiteral("IdLista")).toLongLong() == select)
            m_list->setCurrentIndex(m_list->count() - 1);
    }
}

bool TfmOpSklad::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the combo box or its label is consumed here and opens the definitions.
    // Other events pass on as usual.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_list || watched == m_listLabel)) {
        openDefinitions();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmOpSklad::openDefinitions()
{
    guard([&] {
        // The list id is taken before the definitions window runs, so the same list can be chosen
        // again by id afterwards even if its position changed.
        const qint64 list = m_workspace.listId();
        TfmTabListy window(m_session, m_ui, this);
        window.goToList(list);
        window.exec();
        // names, periods and the lists themselves may have changed
        fillListChoice(list);
        chooseList(std::max(0, m_list->currentIndex()));
    });
}

void TfmOpSklad::openComponent()
{
    // Nothing opens when no component row is current.
    const qint64 id = currentComponent();
    if (id == 0)
        return;
    guard([&] {
        TfmSkladnik window(m_session, m_ui, this);
        window.goToComponent(id);
        window.exec();
        showComponents();
        // Both views are reloaded after the component window closes, and the selected entry is
        // kept.
        showEntries(currentEntry());
    });
}

void TfmOpSklad::openCard()
{
    const qint64 id = m_workspace.employee();
    const auto& link = zelbor::ui::windowLinks().employeeCard;
    // Nothing opens when no employee is chosen or no employee-card link is registered in
    // windowLinks.
    if (id == 0 || !link)
        return;
    guard([&] {
        link(m_session, m_ui, id, this);
        // costs, relief and constants of the card feed the amounts
        m_workspace.setEmployee(id);
        showEntries(currentEntry());
    });
}

// Most slots wrap their work in this, so errors are reported through m_ui by reportErrors.
void TfmOpSklad::guard(const std::function<void()>& action)
{
    reportErrors(m_ui, action);
}

void TfmOpSklad::chooseList(int index)
{
    // -1 arrives when the chooser is empty or has just been cleared; nothing changes then.
    if (index < 0)
        return;
    guard([&] {
        // Needed when called directly. When the call comes from the chooser's signal, the index is
        // already current.
        m_list->setCurrentIndex(index);
        m_workspace.setList(m_list->itemData(index).toLongLong());
        const QVariantMap& d = m_workspace.definition();
        // The label shows MCkoszt/ROKkoszt after "Wynagrodzenie za" and MCpl/ROKpl after
        // "deklaracja", each value read as an integer.
        m_periods->setText(QStringLiteral("Wynagrodzenie za: %1/%2   deklaracja: %3/%4")
                               .arg(d.value(QStringLiteral("MCkoszt")).toInt())
                               .arg(d.value(QStringLiteral("ROKkoszt")).toInt())
                               .arg(d.value(QStringLiteral("MCpl")).toInt())
                               .arg(d.value(QStringLiteral("ROKpl")).toInt()));
        m_days1->setValue(m_workspace.workingDays().x);
        m_days2->setValue(m_workspace.workingDays().y);
        m_people = m_workspace.employees();
        // Signals are blocked while the employee list is rebuilt, so clear and addItem do not run
        // chooseEmployee on a half-filled list. The first employee is then chosen explicitly, or
        // -1 clears the entries.
        m_employees->blockSignals(true);
        m_employees->clear();
        for (const auto& p : m_people)
            m_employees->addItem(p.value(QStringLiteral("NazImie")).toString());
        m_employees->blockSignals(false);
        chooseEmployee(m_people.isEmpty() ? -1 : 0);
    });
}

void TfmOpSklad::chooseEmployee(int index)
{
    // When the index is out of range, including -1 for an empty list, only the entries table is
    // emptied; the workspace keeps its previous employee.
    if (index < 0 || index >= m_people.size()) {
        m_entries->setRowCount(0);
        return;
    }
    guard([&] {
        m_employees->blockSignals(true);
        m_employees->setCurrentRow(index);
        m_employees->blockSignals(false);
        m_workspace.setEmployee(m_people.at(index).value(QStringLiteral("IDPrac")).toLongLong());
        m_search->setText(m_people.at(index).value(QStringLiteral("PRACOWNI")).toString());
        showEntries();
    });
}

void TfmOpSklad::searchBySymbol()
{
    const QString typed = m_search->text().trimmed();
    // After an edit, the search starts at the first employee; otherwise it starts after the
    // current row. With row 2 selected, the next Enter checks rows 3 onward.
    const int start = m_searchChanged ? 0 : m_employees->currentRow() + 1;
    m_searchChanged = false;
    for (int i = start; i < m_people.size(); ++i) {
        const QVariant symbol = m_people.at(i).value(QStringLiteral("PRACOWNI"));
        // Numeric symbols are turned into text with plainNumber before comparing; other values use
        // toString.
        const QString text = symbol.typeId() == QMetaType::Double ? plainNumber(symbol.toDouble()) : symbol.toString();
        // An empty search text is contained in every string, so Enter on an empty box moves to the
        // next employee.
        if (text.contains(typed, Qt::CaseInsensitive)) {
            chooseEmployee(i);
            return;
        }
    }
    m_ui.inform(QStringLiteral("Zakończono przeszukiwanie danych."));
    // After the last match, or when nothing matches at all, the first employee is chosen again.
    chooseEmployee(0);
}

void TfmOpSklad::showComponents()
{
    // Signals are blocked so the check states set here are not sent to setMark again. Sorting is
    // off so rows do not move while their cells are being set. Turning sorting back on reorders by
    // the current sort column.
    m_components->blockSignals(true);
    m_components->setSortingEnabled(false);
    const auto rows = m_workspace.availableComponents(currentType());
    m_components->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto* mark = new QTableWidgetItem;
        mark->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The check mark starts from the component's Zaok field.
        mark->setCheckState(rows.at(i).value(QStringLiteral("Zaok")).toBool() ? Qt::Checked : Qt::Unchecked);
        mark->setData(Qt::UserRole, rows.at(i).value(QStringLiteral("IDSkladnik")));
        m_components->setItem(i, 0, mark);
        // Columns 1 to 3 take Symbol, Nazwa and TypSkl. Every cell, including the check mark,
        // carries the component id.
        for (int c = 1; c < 4; ++c) {
            auto* item = new QTableWidgetItem(rows.at(i)
                                                  .value(QStringList{QString(), QStringLiteral("Symbol"),
                                                      QStringLiteral("Nazwa"), QStringLiteral("TypSkl")}
                                                             .at(c))
                                                  .toString());
            item->setData(Qt::UserRole, rows.at(i).value(QStringLiteral("IDSkladnik")));
            m_components->setItem(i, c, item);
        }
    }
    m_components->setSortingEnabled(true);
    m_components->blockSignals(false);
    if (!rows.isEmpty())
        m_components->selectRow(0);
}

QString TfmOpSklad::currentType() const
{
    return m_type->currentData().toString();
}

qint64 TfmOpSklad::currentComponent() const
{
    const int row = m_components->currentRow();
    // Returns 0 when no row is current. Otherwise the id comes from the Symbol cell's
    // Qt::UserRole.
    return row >= 0 && m_components->item(row, 1) ? m_components->item(row, 1)->data(Qt::UserRole).toLongLong() : 0;
}

qint64 TfmOpSklad::currentEntry() const
{
    const int row = m_entries->currentRow();
    // The entry id, idSP, is kept in the first cell of each row; 0 means there is no current
    // entry.
    return row >= 0 && m_entries->item(row, 0) ? m_entries->item(row, 0)->data(Qt::UserRole).toLongLong() : 0;
}

void TfmOpSklad::showEntries(qint64 keep)
{
    // Redraws the chosen employee's entries and selects the row whose idSP equals keep. With no
    // match the first row is selected, and with no rows nothing is.
    const auto rows = m_workspace.entries();
    m_entries->setRowCount(static_cast<int>(rows.size()));
    int select = rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < rows.size(); ++i) {
        const auto& r = rows.at(i);
        auto* group = new QTableWidgetItem(r.entry.obliczWG);
        group->setData(Qt::UserRole, r.entry.idSP);
        m_entries->setItem(i, 0, group);
        m_entries->setItem(i, 1, new QTableWidgetItem(QString::number(r.entry.lp)));
        m_entries->setItem(i, 2, new QTableWidgetItem(field(r.component, QStringLiteral("Nazwa")).toString()));
        auto* amount = new QTableWidgetItem(formatAmount(r.amounts.kwotaC));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_entries->setItem(i, 3, amount);
        if (r.entry.idSP == keep)
            select = i;
    }
    if (select >= 0)
        m_entries->selectRow(select);
}

void TfmOpSklad::addCurrent()
{
    guard([&] {
        // Needs both a current component and a chosen employee. value(0) is the first new entry
        // id, or 0 when nothing was added. If addEntries returns 42, the row with idSP 42 is
        // selected.
        if (currentComponent() != 0 && m_workspace.employee() != 0)
            showEntries(m_workspace.addEntries({currentComponent()}).value(0));
    });
}

void TfmOpSklad::addMarked()
{
    guard([&] {
        if (m_workspace.employee() != 0)
            showEntries(m_workspace.addEntries(m_workspace.markedComponents(currentType())).value(0));
    });
}

void TfmOpSklad::addCurrentToAll()
{
    guard([&] {
        if (currentComponent() != 0)
            m_workspace.addEntriesForAll({currentComponent()});
        showEntries();
    });
}

void TfmOpSklad::addMarkedToAll()
{
    guard([&] {
        m_workspace.addEntriesForAll(m_workspace.markedComponents(currentType()));
        showEntries();
    });
}

void TfmOpSklad::removeCurrent()
{
    guard([&] {
        if (currentEntry() != 0)
            m_workspace.removeEntry(currentEntry());
        showEntries();
    });
}

void TfmOpSklad::removeAll()
{
    guard([&] {
        m_workspace.removeAll();
        showEntries();
    });
}

void TfmOpSklad::move(bool up)
{
    guard([&] {
        const qint64 id = currentEntry();
        // The moved entry keeps its id, so it stays selected at its new position.
        if (id != 0)
            m_workspace.moveEntry(id, up);
        showEntries(id);
    });
}

void TfmOpSklad::sumGroups()
{
    guard([&] {
        // The current entry is remembered before podliczGrupy and selected again by id afterwards.
        const qint64 id = currentEntry();
        m_workspace.podliczGrupy();
        showEntries(id);
    });
}

void TfmOpSklad::openDetails()
{
    const qint64 id = currentEntry();
    if (id == 0)
        return;
    guard([&] {
        // The details window runs modally on the same workspace and entry id, and the entry stays
        // selected after it closes.
        TfmSklPrac window(m_session, m_ui, m_workspace, id, this);
        window.exec();
        showEntries(id);
    });
}

void TfmOpSklad::generate()
{
    guard([&] {
        TfmGenerowanie dialog(m_session, m_ui, m_workspace.listId(), this);
        // Nothing else happens when the generation dialog is cancelled.
        if (dialog.exec() != QDialog::Accepted)
            return;
        chooseList(m_list->currentIndex());
        // the new list is computed and shown at once
        TfmPlaceMC window(m_session, m_ui, dialog.generatedYear(), dialog.generatedMonth(), this);
        window.showList(m_workspace.listId());
        // compute runs only when the generation dialog reports that it did not compute the list.
        if (!dialog.computed())
            window.compute();
        window.exec();
    });
}

}  // namespace zelbor::payroll::ui
