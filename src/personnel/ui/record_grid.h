#pragma once

#include "personnel/record_table.h"

#include <QWidget>

#include <functional>

class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::personnel::ui {

// A grid over one personnel table: a cell edited is stored at once, "+"
// adds a row, "-" removes the current one after a question. Columns are
// the table's own (the key hidden) unless given.
class RecordGrid : public QWidget
{
    Q_OBJECT

public:
    struct Column {
        QString field;
        QString title;
    };
    RecordGrid(RecordTable table, Interaction& ui, QList<Column> columns = {}, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    const RecordTable& table() const { return m_table; }
    QVariantMap currentRow() const;  // empty when none
    void setNarrowing(std::optional<RecordTable::Narrowing> narrowing);
    void setReadOnly(bool readOnly);

    // A read-only column worked out from the row (the years of a previous
    // employment).
    void addComputedColumn(const QString& title, std::function<QString(const QVariantMap&)> value);

    void reload();
    void addRow();
    void removeCurrent();

private:
    void cellEdited(int row, int column);

    RecordTable m_table;
    Interaction& m_ui;
    QList<Column> m_columns;
    QList<std::pair<QString, std::function<QString(const QVariantMap&)>>> m_computed;
    QList<QVariantMap> m_rows;
    std::optional<RecordTable::Narrowing> m_narrowing;
    QTableWidget* m_grid;
    QWidget* m_buttons;
    bool m_loading = false;
};

}  // namespace zelbor::personnel::ui
