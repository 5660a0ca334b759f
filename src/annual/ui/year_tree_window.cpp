/*
 * Browses one year's pay component amounts for a month range, either as a tree grouped by employee
 * or by component, or as a flat table of the same rows. Changing a month bound clears both views
 * and unchecks both layout buttons. Clicking a layout button loads the rows from m_year, fills
 * both views and selects a tree item. Each tree leaf stores the index of its row in m_rows, which
 * is also its table row number, so the detail labels, currentRow and the print find the same row
 * from either view. Double-clicking the first field's caption switches between the tree and the
 * table.
 */
#include "annual/ui/year_tree_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "reports/ui/report_preview.h"
#include "ui/grid_widgets.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelbor::annual::ui {

namespace {

// Captions of the four detail labels; they are also the keys of m_fields, and showRow fills the
// labels in this order.
const char* const kFields[] = {"ID pracownika:", "Nazwiski i imię:", "Składnik płacowy:", "Kwota składnika:"};

}  // namespace

TfmRokTree::TfmRokTree(const app::CompanySession& session, Interaction& ui, int year, QWidget* parent)
    : QDialog(parent), m_year(session, year), m_ui(ui)
{
    setObjectName(QStringLiteral("fmRokTree"));
    setWindowTitle(m_year.caption());
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* range = new QGroupBox(QStringLiteral(" Zakres danych "), this);
    auto* rangeLayout = new QFormLayout(range);
    // The range starts as the whole year, months 1 to 12; nothing loads until a layout is clicked.
    m_from = zelbor::ui::monthBox(1, range);
    m_to = zelbor::ui::monthBox(12, range);
    rangeLayout->addRow(QStringLiteral("od m-ca:"), m_from);
    rangeLayout->addRow(QStringLiteral("do m-ca:"), m_to);
    top->addWidget(range);
    auto* layoutBox = new QGroupBox(QStringLiteral(" Układ danych "), this);
    auto* layoutLayout = new QVBoxLayout(layoutBox);
    m_byEmployee = new QRadioButton(QStringLiteral("Pracownik -> Składniki"), layoutBox);
    m_byComponent = new QRadioButton(QStringLiteral("Składnik -> Pracownicy"), layoutBox);
    layoutLayout->addWidget(m_byEmployee);
    layoutLayout->addWidget(m_byComponent);
    top->addWidget(layoutBox);
    layout->addLayout(top);

    m_hint = new QLabel(QStringLiteral("Proszę wyznaczyć zakres danych a następnie wybrać układ"), this);
    layout->addWidget(m_hint);
    m_views = new QStackedWidget(this);
    m_tree = new QTreeWidget(m_views);
    m_tree->setHeaderHidden(true);
    m_grid = new QTableWidget(m_views);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("ID pracownika"), QStringLiteral("Nazwisko i imię"),
        QStringLiteral("Składnik płacowy"), QStringLiteral("Wartość")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The tree is added first, so it is the view shown at the start; toggleGrid switches between
    // the two.
    m_views->addWidget(m_tree);
    m_views->addWidget(m_grid);
    layout->addWidget(m_views, 1);

    auto* fields = new QFormLayout;
    for (const char* caption : kFields) {
        auto* value = new QLabel(this);
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        fields->addRow(label, value);
        m_fields.insert(QString::fromUtf8(caption), value);
        // m_fields holds one entry right after the first caption is inserted, so only the ID
        // caption gets the tooltip and the event filter.
        if (m_fields.size() == 1) {
            m_idLabel = label;
            label->setToolTip(QStringLiteral("Kliknij dwukrotnie, aby przełączyć drzewo i tabelę"));
            label->installEventFilter(this);
        }
    }
    layout->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("Drukuj"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Any change of either bound discards the loaded rows through rangeChanged.
    connect(m_from, &QSpinBox::valueChanged, this, &TfmRokTree::rangeChanged);
    connect(m_to, &QSpinBox::valueChanged, this, &TfmRokTree::rangeChanged);
    // clicked, not toggled: showLayout and rangeChanged set the checks themselves without
    // triggering another load.
    connect(m_byEmployee, &QRadioButton::clicked, this, [this] { showLayout(TreeLayout::EmployeeComponents); });
    connect(m_byComponent, &QRadioButton::clicked, this, [this] { showLayout(TreeLayout::ComponentEmployees); });
    // Branch nodes carry -1, which blanks the detail labels; leaves carry their row index.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* item) { showRow(item ? item->data(0, Qt::UserRole).toInt() : -1); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
    connect(print, &QPushButton::clicked, this, &TfmRokTree::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

QString TfmRokTree::shownField(const QString& caption) const
{
    const QLabel* value = m_fields.value(caption);
    return value ? value->text() : QString();
}

void TfmRokTree::rangeChanged()
{
    // a new range needs a new layout choice
    m_layout.reset();
    // A checked auto-exclusive radio button cannot be unchecked directly, so exclusivity is
    // switched off around setChecked(false). An empty m_layout makes printout refuse until a
    // layout is chosen again.
    for (auto* radio : {m_byEmployee, m_byComponent}) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
    m_tree->clear();
    m_grid->setRowCount(0);
    m_rows.clear();
    m_hint->setText(QStringLiteral("Proszę wyznaczyć zakres danych a następnie wybrać układ"));
    m_hint->show();
}

void TfmRokTree::showLayout(TreeLayout layout)
{
    m_layout = layout;
    (layout == TreeLayout::EmployeeComponents ? m_byEmployee : m_byComponent)->setChecked(true);
    // The hint and the wait cursor cover the data fetch; both are cleared once the two views are
    // filled.
    m_hint->setText(QStringLiteral("przygotowanie danych trwa - proszę czekać..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_tree->clear();
    // Rows for months m_from to m_to; componentTree groups these same rows, so each leaf's row is
    // an index into m_rows.
    m_rows = m_year.rows(m_from->value(), m_to->value());
    for (const TreeNode& node : componentTree(m_rows, layout)) {
        auto* upper = new QTreeWidgetItem(m_tree, {node.text});
        upper->setData(0, Qt::UserRole, -1);
        for (const TreeNode& leaf : node.children)
            (new QTreeWidgetItem(upper, {leaf.text}))->setData(0, Qt::UserRole, leaf.row);
    }
    // The table is filled from m_rows in order, so table row i and a leaf holding i show the same
    // data.
    m_grid->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const auto& r = m_rows.at(i);
        const QStringList cells = {QString::number(r.idPrac), r.employee, r.component, formatAmount(r.amount)};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
    m_tree->expandAll();
    QApplication::restoreOverrideCursor();
    m_hint->hide();
    // the third node: the second leaf of the first branch, or the next branch
    QTreeWidgetItemIterator it(m_tree);
    // Iteration is pre-order. With branch A holding a1 and a2, the order is A, a1, a2, and a2
    // becomes current. If A holds only a1, the third node is branch B, whose -1 blanks the labels.
    // Fewer than three nodes leave no item current.
    for (int n = 0; *it && n < 2; ++n)
        ++it;
    if (*it)
        m_tree->setCurrentItem(*it);
}

void TfmRokTree::showRow(int row)
{
    // Any index outside m_rows, including -1 from a branch, blanks all four labels.
    const bool leaf = row >= 0 && row < m_rows.size();
    const YearComponentRow r = leaf ? m_rows.at(row) : YearComponentRow();
    const QStringList values = leaf
        ? QStringList{QString::number(r.idPrac), r.employee, r.component, formatAmount(r.amount)}
        : QStringList{QString(), QString(), QString(), QString()};
    int i = 0;
    for (const char* caption : kFields)
        m_fields.value(QString::fromUtf8(caption))->setText(values.at(i++));
}

int TfmRokTree::currentRow() const
{
    // The table gives its row directly; the tree gives the row stored in its current item, which
    // is -1 for a branch or for no item.
    if (m_views->currentWidget() == m_grid)
        return m_grid->currentRow();
    const QTreeWidgetItem* item = m_tree->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void TfmRokTree::toggleGrid()
{
    // The static_cast gives both branches of the conditional a common pointer type.
    m_views->setCurrentWidget(m_views->currentWidget() == m_tree ? static_cast<QWidget*>(m_grid) : m_tree);
}

bool TfmRokTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_idLabel && event->type() == QEvent::MouseButtonDblClick) {
        toggleGrid();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

reports::ListReport TfmRokTree::printout() const
{
    const int row = currentRow();
    // Refused when nothing valid is current or when no layout has been chosen since the last range
    // change.
    if (row < 0 || row >= m_rows.size() || !m_layout)
        throw Error::refused(QStringLiteral("Proszę wybrać składnik pracownika."));
    // Both report builders take the same arguments, so the layout picks one and it is called once
    // with all rows, the chosen row, the year and the range.
    const auto build
        = *m_layout == TreeLayout::EmployeeComponents ? employeeComponentsReport : componentEmployeesReport;
    return build(m_rows, m_rows.at(row), m_year.year(), m_from->value(), m_to->value());
}

void TfmRokTree::print()
{
    // Errors from printout, such as the refusal above, are shown through reportErrors and no
    // preview opens.
    reportErrors(m_ui, [this] { reports::ui::preview(reports::layoutList(printout()), m_ui, this); });
}

}  // namespace zelbor::annual::ui
