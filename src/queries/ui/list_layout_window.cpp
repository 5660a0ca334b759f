/*
 * A dialog for designing the payroll list's print layout, kept in the file at m_path. The
 * constructor loads that file into the title box and a four-column grid with one row per printed
 * column: a combo of the offered fields, an editable title, a width spin box and a sum check box.
 * layout() reads the grid back in row order, and that order is the print order. move() rebuilds
 * the grid from that read-back, and save() writes it out. "Zapisz" closes the dialog only after a
 * successful save.
 */
#include "queries/ui/list_layout_window.h"

#include "common/error.h"
#include "common/interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::queries::ui {

namespace {

// The grid's column indexes. The order must match the header labels set in the constructor.
enum Column { Field, Title, Width, Sum };

}  // namespace

TfmWzorzecLP::TfmWzorzecLP(const QString& path, const QStringList& fields, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_path(path), m_fields(fields), m_ui(ui), m_title(new QLineEdit(this)),
      m_grid(new QTableWidget(0, 4, this))
{
    setObjectName(QStringLiteral("TfmWzorzecLP"));
    setWindowTitle(QStringLiteral("Wzorzec listy płac"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Pole"), QStringLiteral("Tytuł kolumny"),
        QStringLiteral("Szerokość [mm]"), QStringLiteral("Suma")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListLayout layout;
    // When loading fails the error goes to the clerk and the default-constructed layout stays, so
    // the designer opens with no columns.
    reportErrors(m_ui, [&] { layout = loadListLayout(path); });
    m_title->setText(layout.title);
    for (const LayoutColumn& c : layout.columns)
        addColumn(c);

    auto* buttons = new QHBoxLayout;
    auto add = [&](const QString& caption, const std::function<void()>& action) {
        auto* b = new QPushButton(caption, this);
        // Keeps Enter, pressed while editing a cell, from triggering a button such as "Zapisz".
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    add(QStringLiteral("Dodaj"), [this] {
        // A new column takes the first offered field as both its field and its title, 25 mm wide
        // with no sum. With no fields offered both are empty strings.
        addColumn({m_fields.value(0), m_fields.value(0), 25, false});
        m_grid->setCurrentCell(m_grid->rowCount() - 1, Title);
    });
    add(QStringLiteral("Usuń"), [this] {
        if (m_grid->currentRow() >= 0)
            m_grid->removeRow(m_grid->currentRow());
    });
    add(QStringLiteral("W górę"), [this] { move(m_grid->currentRow(), -1); });
    add(QStringLiteral("W dół"), [this] { move(m_grid->currentRow(), 1); });
    buttons->addStretch();
    add(QStringLiteral("Zapisz"), [this] {
        if (save())
            accept();
    });
    add(QStringLiteral("Zamknij"), [this] { reject(); });
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tytuł:"), m_title);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(m_grid, 1);
    main->addLayout(buttons);
    resize(640, 420);
}

void TfmWzorzecLP::addColumn(const LayoutColumn& column)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    auto* field = new QComboBox(m_grid);
    field->addItems(m_fields);
    // A stored field that is no longer offered is added to this row's combo, so setCurrentText can
    // select it and a later save keeps it unchanged.
    if (!m_fields.contains(column.field))
        field->addItem(column.field);
    field->setCurrentText(column.field);
    m_grid->setCellWidget(row, Field, field);
    m_grid->setItem(row, Title, new QTableWidgetItem(column.title));
    auto* width = new QDoubleSpinBox(m_grid);
    // A stored width outside 5–150 mm is clamped into that range when shown, and is therefore
    // saved clamped.
    width->setRange(5, 150);
    width->setDecimals(0);
    width->setValue(column.widthMm);
    m_grid->setCellWidget(row, Width, width);
    auto* sum = new QCheckBox(m_grid);
    sum->setChecked(column.sum);
    m_grid->setCellWidget(row, Sum, sum);
}

ListLayout TfmWzorzecLP::layout() const
{
    ListLayout l;
    // A blank or all-space title is saved as "Lista płac".
    l.title = m_title->text().trimmed().isEmpty() ? QStringLiteral("Lista płac") : m_title->text().trimmed();
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        // The casts rely on addColumn having put a combo, a spin box and a check box in every row.
        // A missing title item reads as an empty title.
        l.columns.append({static_cast<QComboBox*>(m_grid->cellWidget(r, Field))->currentText(),
            m_grid->item(r, Title) ? m_grid->item(r, Title)->text() : QString(),
            static_cast<QDoubleSpinBox*>(m_grid->cellWidget(r, Width))->value(),
            static_cast<QCheckBox*>(m_grid->cellWidget(r, Sum))->isChecked()});
    }
    return l;
}

void TfmWzorzecLP::move(int row, int by)
{
    // For example, moving row 0 up gives to = -1 and does nothing, and so does moving the last row
    // down.
    const int to = row + by;
    if (row < 0 || to < 0 || to >= m_grid->rowCount())
        return;
    // Cell widgets cannot be swapped between rows, so the rows are read back, swapped in the list,
    // and the whole grid is rebuilt in the new order.
    ListLayout l = layout();
    l.columns.swapItemsAt(row, to);
    m_grid->setRowCount(0);
    for (const LayoutColumn& c : l.columns)
        addColumn(c);
    // Keeps the moved row selected, so repeated clicks keep moving the same column.
    m_grid->setCurrentCell(to, Title);
}

bool TfmWzorzecLP::save()
{
    // The result is true only when no error was raised. An empty grid is refused before the file
    // is touched.
    return reportErrors(m_ui, [&] {
        if (m_grid->rowCount() == 0)
            throw Error::refused(QStringLiteral("Wzorzec listy płac musi mieć choć jedną kolumnę."));
        saveListLayout(m_path, layout());
    });
}

}  // namespace zelbor::queries::ui
