#pragma once

#include "payroll/list_templates.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll::ui {

// TfmOpSklad, "Opracowanie składników płacowych pracownika": the template
// of a list definition - its employees, the catalogue to take components
// from, the employee's entries, and the generation of the monthly list.
class TfmOpSklad : public QDialog
{
    Q_OBJECT

public:
    TfmOpSklad(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    TemplateWorkspace& workspace() { return m_workspace; }
    QComboBox* listChoice() const { return m_list; }
    QListWidget* employeeList() const { return m_employees; }
    QTableWidget* components() const { return m_components; }
    QTableWidget* entries() const { return m_entries; }
    QLineEdit* search() const { return m_search; }

    void chooseList(int index);
    void chooseEmployee(int index);
    void searchBySymbol();  // Enter in the search box
    void addCurrent();  // ">"
    void addMarked();  // ">>"
    void addCurrentToAll();  // "> prac."
    void addMarkedToAll();  // ">> prac."
    void removeCurrent();  // "<"
    void removeAll();  // "<<"
    void move(bool up);
    void sumGroups();  // "Podlicz grupy"
    void openDetails();  // "Szczegóły"
    void generate();  // "Generuj listę płac"
    void openDefinitions();  // double click on the list name
    void openComponent();  // double click on an available component
    void openCard();  // double click on an employee

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEntries(qint64 keep = 0);
    void showComponents();
    void fillListChoice(qint64 select);
    qint64 currentComponent() const;
    qint64 currentEntry() const;
    QString currentType() const;
    void guard(const std::function<void()>& action);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    TemplateWorkspace m_workspace;
    QComboBox* m_list;
    QLabel* m_listLabel;
    QLabel* m_periods;
    QDoubleSpinBox* m_days1;
    QDoubleSpinBox* m_days2;
    QListWidget* m_employees;
    QLineEdit* m_search;
    bool m_searchChanged = true;
    QComboBox* m_type;
    QTableWidget* m_components;
    QTableWidget* m_entries;
    QList<QVariantMap> m_people;
};

}  // namespace zelbor::payroll::ui
