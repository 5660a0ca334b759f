#pragma once

#include "annual/year_components.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace zelbor {
class Interaction;
}

namespace zelbor::annual::ui {

// "Podsumowanie składnków wypłaconych w yyyy": the year's component totals
// as a tree, employee to components or component to employees.
class TfmRokTree : public QDialog
{
    Q_OBJECT

public:
    TfmRokTree(const app::CompanySession& session, Interaction& ui, int year, QWidget* parent = nullptr);

    QSpinBox* fromMonth() const { return m_from; }
    QSpinBox* toMonth() const { return m_to; }
    QRadioButton* byEmployee() const { return m_byEmployee; }
    QRadioButton* byComponent() const { return m_byComponent; }
    QTreeWidget* tree() const { return m_tree; }
    QTableWidget* grid() const { return m_grid; }
    QLabel* hint() const { return m_hint; }
    QString shownField(const QString& caption) const;  // the fields below the tree

    void showLayout(TreeLayout layout);
    void toggleGrid();  // double click on "ID pracownika:"
    reports::ListReport printout() const;  // "Drukuj" for the current row
    void print();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rangeChanged();
    void showRow(int row);
    int currentRow() const;

    YearComponents m_year;
    Interaction& m_ui;
    QList<YearComponentRow> m_rows;
    std::optional<TreeLayout> m_layout;
    QSpinBox* m_from;
    QSpinBox* m_to;
    QRadioButton* m_byEmployee;
    QRadioButton* m_byComponent;
    QLabel* m_hint;
    QStackedWidget* m_views;
    QTreeWidget* m_tree;
    QTableWidget* m_grid;
    QLabel* m_idLabel;
    QMap<QString, QLabel*> m_fields;
};

}  // namespace zelbor::annual::ui
