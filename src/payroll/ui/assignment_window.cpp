/*
 * Lets the user put the company's employees on a payroll list and take them off it. Every change
 * of the list, department, group, day or all-employees box calls requery. requery reads the
 * employees that pass the filter, those without a hiring date and those already on the list, then
 * refills both grids and the note. The four move buttons and the double clicks read employee IDs
 * from a grid's first column and call the assign or unassign functions. Each move then requeries,
 * so the grids show the stored assignment again.
 */
#include "payroll/ui/assignment_window.h"
#include "payroll/payroll_choices.h"

#include "ui/date_box.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/lookups.h"
#include "payroll/list_assignment.h"
#include "payroll/list_definitions.h"
#include "ui/help_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

namespace {

// Builds a read-only grid with single-row selection and the ID, surname and first-name columns
// that fill writes; idAt reads the employee ID back from column 0.
QTableWidget* employeeGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(0, 3, parent);
    grid->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Nazwisko"), QStringLiteral("Imię")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    return grid;
}

void fill(QTableWidget* grid, const QList<QVariantMap>& rows)
{
    // the position stays where it can after a requery
    const int keep = std::max(0, grid->currentRow());
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(rows.at(i).value(QStringLiteral("IDPrac")).toString()));
        grid->setItem(i, 1, new QTableWidgetItem(rows.at(i).value(QStringLiteral("Nazwisko")).toString()));
        grid->setItem(i, 2, new QTableWidgetItem(rows.at(i).value(QStringLiteral("Imie")).toString()));
    }
    // An empty result leaves no current row, so the clamp runs only when rows exist; e.g. row 5
    // selected and 3 rows returned lands on row 2, and nothing selected before (keep 0) selects
    // the first row.
    if (!rows.isEmpty())
        grid->setCurrentCell(std::min(keep, grid->rowCount() - 1), 0);
}

// The leading entry carries an invalid QVariant, which requery reads as no department or group
// filter; the other entries carry the lookup key.
void fillChoice(QComboBox* box, const QString& empty, const QList<db::KeyCaption>& rows)
{
    box->addItem(empty, QVariant());
    for (const auto& [key, caption] : rows)
        box->addItem(caption, key);
}

}  // namespace

TfmListaPr::TfmListaPr(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui)
{
    setObjectName(QStringLiteral("fmListaPr"));
    setWindowTitle(QStringLiteral("Opracowanie listy płac"));
    m_list = new QComboBox(this);
    // Items are added before any signal is connected, so filling the combo triggers no requery;
    // the call at the end of the constructor does the first fill.
    for (const auto& d : listDefinitions(session))
        m_list->addItem(d.value(QStringLiteral("Nazwa")).toString(), d.value(QStringLiteral("IdLista")));
    m_department = new QComboBox(this);
    fillChoice(m_department, QStringLiteral("<wszystkie działy>"), choices::departments(session));
    m_group = new QComboBox(this);
    fillChoice(m_group, QStringLiteral("<wszystkie grupy>"), choices::professionGroups(session));
    m_day = new zelbor::ui::DateBox(QDate::currentDate(), this);
    m_all = new QCheckBox(QStringLiteral("Wszyscy pracownicy bez względu na datę zatrud."), this);
    m_available = employeeGrid(this);
    m_assigned = employeeGrid(this);

    connect(m_list, &QComboBox::currentIndexChanged, this, &TfmListaPr::requery);
    connect(m_department, &QComboBox::currentIndexChanged, this, &TfmListaPr::requery);
    connect(m_group, &QComboBox::currentIndexChanged, this, &TfmListaPr::requery);
    connect(m_day, &QLineEdit::editingFinished, this, &TfmListaPr::requery);
    // With all employees chosen the day no longer filters, so its box is disabled, and the change
    // requeries at once.
    connect(m_all, &QCheckBox::toggled, this, [this](bool all) {
        m_day->setEnabled(!all);
        requery();
    });
    connect(m_available, &QTableWidget::cellDoubleClicked, this, &TfmListaPr::assignCurrent);
    connect(m_assigned, &QTableWidget::cellDoubleClicked, this, &TfmListaPr::removeCurrent);

    auto* moves = new QVBoxLayout;
    // Each button's text, tooltip and slot; the single-employee slots are the same members the
    // double clicks call.
    const std::tuple<const char*, const char*, void (TfmListaPr::*)()> buttons[]
        = {{">", "Przenieś zaznaczonego pracownika na wybraną listę płac", &TfmListaPr::assignCurrent},
            {">>", "Przenieś wszystkich pracowników na wybraną listę płac.", &TfmListaPr::assignAll},
            {"<", "Wykasuj wybranego pracownika z listy płac.", &TfmListaPr::removeCurrent},
            {"<<", "Wykasuj wszystkich pracowników przypisanych do wybranej listy płac.", &TfmListaPr::removeAll}};
    moves->addStretch();
    for (const auto& [text, hint, slot] : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QPushButton::clicked, this, slot);
        moves->addWidget(b);
    }
    moves->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Pracownicy firmy \nzatrudnieni na dzień:"), this));
    left->addWidget(m_day);
    left->addWidget(m_all);
    auto* filters = new QFormLayout;
    filters->addRow(QStringLiteral("Pracownicy działu:"), m_department);
    filters->addRow(QStringLiteral("Pracownicy z grupy:"), m_group);
    left->addLayout(filters);
    left->addWidget(m_available);
    m_undated = new QLabel(this);
    m_undated->setWordWrap(true);
    m_undated->setStyleSheet(QStringLiteral("color: darkred"));
    m_undated->hide();
    left->addWidget(m_undated);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Pracownicy przypisani do wybranej listy płac:"), this));
    right->addWidget(m_assigned);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(moves);
    body->addLayout(right, 1);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Wybrana lista:"), m_list);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { zelbor::ui::showHelp(this, 6); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(900, 560);
    requery();
}

qint64 TfmListaPr::listId() const
{
    return m_list->currentData().toLongLong();
}

qint64 TfmListaPr::idAt(const QTableWidget* grid, int row)
{
    // Row -1 (no current row), a missing item or a first-column text that is not a number all give
    // 0, which callers treat as no employee.
    return row >= 0 && grid->item(row, 0) ? grid->item(row, 0)->text().toLongLong() : 0;
}

void TfmListaPr::requery()
{
    // An empty list combo has no current data, so listId is 0 and nothing is queried; the grids
    // keep what they showed.
    if (listId() == 0)
        return;
    try {
        EmployeeFilter filter;
        if (!m_all->isChecked())
            filter.employedOn = m_day->date();
        // Invalid data belongs to the leading "all" entry, so that filter field stays unset and
        // the criterion is not applied.
        if (m_department->currentData().isValid())
            filter.department = m_department->currentData().toLongLong();
        if (m_group->currentData().isValid())
            filter.group = m_group->currentData().toLongLong();
        fill(m_available, availableEmployees(m_session, listId(), filter));
        // employees the day filter cannot show are named, not silently missing
        const QStringList undated
            = m_all->isChecked() ? QStringList() : employeesWithoutHiringDate(m_session, listId());
        // The note is filled only while the day filter is active, since with all employees shown
        // nobody is left out; an empty name list hides it.
        m_undated->setText(undated.isEmpty()
                ? QString()
                : QStringLiteral("Bez daty zatrudnienia (nie pokazano - proszę ją uzupełnić w kartotece): ")
                    + undated.join(QStringLiteral(", ")));
        m_undated->setVisible(!undated.isEmpty());
        fill(m_assigned, assignedEmployees(m_session, listId()));
    } catch (const Error& e) {
        // An Error from any of the reads is reported through the interaction; grids not yet
        // refilled keep their previous rows.
        reportError(m_ui, e);
    }
}

void TfmListaPr::assignCurrent()
{
    // Without a selection currentRow is -1, so idAt gives 0 and nothing is assigned.
    const qint64 id = idAt(m_available, m_available->currentRow());
    if (id == 0)
        return;
    assignEmployees(m_session, listId(), {id});
    requery();
}

void TfmListaPr::assignAll()
{
    // Every row shown, i.e. every employee passing the current filters, goes in one call;
    // employees hidden by the filters stay unassigned.
    QList<qint64> ids;
    for (int r = 0; r < m_available->rowCount(); ++r)
        ids << idAt(m_available, r);
    assignEmployees(m_session, listId(), ids);
    requery();
}

void TfmListaPr::removeCurrent()
{
    // Removes only the selected assigned employee; with no selection idAt gives 0 and the method
    // returns.
    const qint64 id = idAt(m_assigned, m_assigned->currentRow());
    if (id == 0)
        return;
    unassignEmployees(m_session, listId(), {id});
    requery();
}

void TfmListaPr::removeAll()
{
    // No filter is passed, so the department, group and day settings, which only shape the left
    // grid, play no part here.
    unassignAll(m_session, listId());
    requery();
}

}  // namespace zelbor::payroll::ui
