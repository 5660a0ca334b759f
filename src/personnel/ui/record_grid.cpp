/*
 * A grid that keeps m_rows, a copy of the table's rows whose indexes match the grid's rows. reload
 * fetches the rows again under the current narrowing and rebuilds every cell; setNarrowing and
 * addComputedColumn both end with it. An edited cell is written at once through update, keyed by
 * the row's key field, while "+" and "-" go through insert and remove and then reload. m_loading
 * marks a rebuild, so the cellChanged signals raised while the cells are filled are not taken as
 * edits.
 */
#include "personnel/ui/record_grid.h"

#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::personnel::ui {

RecordGrid::RecordGrid(RecordTable table, Interaction& ui, QList<Column> columns, QWidget* parent)
    : QWidget(parent), m_table(std::move(table)), m_ui(ui), m_columns(std::move(columns))
{
    // Default columns are all the table's columns except its key and IDPrac, both compared
    // case-insensitively, each titled with its own field name.
    if (m_columns.isEmpty()) {
        for (const QString& c : m_table.columns()) {
            if (c.compare(m_table.key(), Qt::CaseInsensitive) != 0
                && c.compare(QLatin1String("IDPrac"), Qt::CaseInsensitive) != 0)
                m_columns.append({c, c});
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new QTableWidget(this);
    m_grid->setColumnCount(int(m_columns.size()));
    QStringList titles;
    for (const auto& c : m_columns)
        titles << c.title;
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid);
    m_buttons = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* add = new QPushButton(QStringLiteral("+"), m_buttons);
    add->setToolTip(QStringLiteral("Dodaj pozycję"));
    auto* remove = new QPushButton(QStringLiteral("-"), m_buttons);
    remove->setToolTip(QStringLiteral("Usuń pozycję"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addWidget(m_buttons);
    connect(add, &QPushButton::clicked, this, &RecordGrid::addRow);
    connect(remove, &QPushButton::clicked, this, &RecordGrid::removeCurrent);
    connect(m_grid, &QTableWidget::cellChanged, this, &RecordGrid::cellEdited);
    // The first load has no narrowing, because m_narrowing starts empty.
    reload();
}

QVariantMap RecordGrid::currentRow() const
{
    const int row = m_grid->currentRow();
    // An empty map stands for no current row, including a row index beyond the cached rows.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantMap();
}

void RecordGrid::setNarrowing(std::optional<RecordTable::Narrowing> narrowing)
{
    m_narrowing = std::move(narrowing);
    reload();
}

void RecordGrid::setReadOnly(bool readOnly)
{
    // Read-only also hides the "+" and "-" buttons; computed columns stay non-editable either way.
    m_grid->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
    m_buttons->setVisible(!readOnly);
}

void RecordGrid::addComputedColumn(const QString& title, std::function<QString(const QVariantMap&)> value)
{
    m_computed.append({title, std::move(value)});
    // Computed columns come after all stored columns, in the order added, so the new one is always
    // the last and takes the last header.
    m_grid->setColumnCount(int(m_columns.size() + m_computed.size()));
    m_grid->setHorizontalHeaderItem(m_grid->columnCount() - 1, new QTableWidgetItem(title));
    reload();
}

void RecordGrid::reload()
{
    // The current row is restored after the reload, clamped to the new count: row 5 with 3 rows
    // left becomes row 2, and no current row (-1) becomes row 0.
    const int current = m_grid->currentRow();
    // Set before any setItem, so cellEdited ignores the cellChanged signals of the rebuild.
    m_loading = true;
    m_rows = m_table.rows(m_narrowing);
    m_grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        for (int c = 0; c < m_columns.size(); ++c) {
            const QVariant value = db::field(m_rows.at(r), m_columns.at(c).field);
            m_grid->setItem(r, c, new QTableWidgetItem(value.toString()));
        }
        for (int k = 0; k < m_computed.size(); ++k) {
            auto* item = new QTableWidgetItem(m_computed.at(k).second(m_rows.at(r)));
            // Computed cells cannot be edited, and cellEdited also ignores columns at or past
            // m_columns.size().
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(r, int(m_columns.size()) + k, item);
        }
    }
    if (!m_rows.isEmpty())
        m_grid->setCurrentCell(std::clamp(current, 0, int(m_rows.size()) - 1), 0);
    m_loading = false;
}

void RecordGrid::cellEdited(int row, int column)
{
    if (m_loading || row < 0 || row >= m_rows.size() || column >= m_columns.size())
        return;
    const QString text = m_grid->item(row, column)->text();
    try {
        // Empty text is stored as a null value; the row is found by its key field in the cached
        // row.
        m_table.update(db::field(m_rows.at(row), m_table.key()),
            {{m_columns.at(column).field, text.isEmpty() ? QVariant() : QVariant(text)}});
        // The cached row is updated too, so currentRow and computed values see the edit without a
        // reload.
        m_rows[row].insert(m_columns.at(column).field, text);
    } catch (const Error& e) {
        reportError(m_ui, e);
        // After a refused update the reload puts the stored value back into the edited cell.
        reload();
    }
}

void RecordGrid::addRow()
{
    reportErrors(m_ui, [&] {
        m_table.insert({});
        reload();
        // The last grid row is selected after the empty record is inserted and the rows are
        // reloaded.
        m_grid->setCurrentCell(m_grid->rowCount() - 1, 0);
    });
}

void RecordGrid::removeCurrent()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    // Nothing is removed unless the answer is Yes.
    if (m_ui.ask(QStringLiteral("Czy usunąć wybraną pozycję?"), QuestionButtons::YesNo) != Answer::Yes)
        return;
    reportErrors(m_ui, [&] {
        m_table.remove(db::field(row, m_table.key()));
        reload();
    });
}

}  // namespace zelbor::personnel::ui
