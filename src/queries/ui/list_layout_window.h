#pragma once

#include "queries/list_layout.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::queries::ui {

// "Wzorzec": the simple designer of the payroll list's layout ("LP1.frf"):
// the title, and the columns with their field, title, width and sum, in
// the order they print.
class TfmWzorzecLP : public QDialog
{
    Q_OBJECT

public:
    TfmWzorzecLP(const QString& path, const QStringList& fields, Interaction& ui, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    QLineEdit* titleEdit() const { return m_title; }
    ListLayout layout() const;
    bool save();  // "Zapisz"
    void addColumn(const LayoutColumn& column);
    void move(int row, int by);  // "W górę" (-1), "W dół" (+1)

private:
    QString m_path;
    QStringList m_fields;
    Interaction& m_ui;
    QLineEdit* m_title;
    QTableWidget* m_grid;
};

}  // namespace zelbor::queries::ui
