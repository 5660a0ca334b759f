#pragma once

#include "summaries/month_summary.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::summaries::ui {

class EmployeePanel;
class SummaryGrid;

// TfmTabLPMC, "Miesięczne listy płac": the month's lists with their sums;
// a double click opens the list's employees.
class TfmTabLPMC : public QDialog
{
    Q_OBJECT

public:
    TfmTabLPMC(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    SummaryGrid* grid() const { return m_grid; }
    void openList(int row);
    void print();  // "Podsumowanie list płac"
    void exportRows();
    void showChart();  // "Wykres"

private:
    const app::CompanySession& m_session;
    Interaction& m_ui;
    MonthSummary m_summary;
    SummaryGrid* m_grid;
};

// TfmTabPRMC, "Lista płac: …": the employees of one list with their sums;
// a double click shows the employee's entries.
class TfmTabPRMC : public QDialog
{
    Q_OBJECT

public:
    TfmTabPRMC(const app::CompanySession& session, Interaction& ui, const MonthSummary& summary, qint64 listId,
        const QString& name, QWidget* parent = nullptr);

    SummaryGrid* grid() const { return m_grid; }
    EmployeePanel* panel() const { return m_panel; }
    void openEmployee(int row);
    void print();  // the list in the simple layout
    void exportRows();

private:
    const app::CompanySession& m_session;
    Interaction& m_ui;
    const MonthSummary& m_summary;
    qint64 m_listId;
    SummaryGrid* m_grid;
    EmployeePanel* m_panel;
};

// TfmTabPRa, "Zestawienie miesięcznych list płac wg pracowników": a row per
// employee and combination of list periods; a double click opens the
// employee's lists.
class TfmTabPRa : public QDialog
{
    Q_OBJECT

public:
    TfmTabPRa(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    SummaryGrid* grid() const { return m_grid; }
    EmployeePanel* panel() const { return m_panel; }
    void openEmployee(int row);
    void print();  // the employee's lists of the month, his lines only
    void exportRows();

private:
    const app::CompanySession& m_session;
    Interaction& m_ui;
    MonthSummary m_summary;
    SummaryGrid* m_grid;
    EmployeePanel* m_panel;
};

// TfmTabPRb, "Listy płac pracownika": the employee's lists of the month
// and, below, the entries of the current one.
class TfmTabPRb : public QDialog
{
    Q_OBJECT

public:
    TfmTabPRb(
        const MonthSummary& summary, Interaction& ui, qint64 idPrac, const QString& name, QWidget* parent = nullptr);

    SummaryGrid* lists() const { return m_lists; }
    QTableWidget* entries() const { return m_entries; }
    QLabel* entriesTitle() const { return m_title; }
    void showEntries();

private:
    const MonthSummary& m_summary;
    Interaction& m_ui;
    qint64 m_idPrac;
    QString m_name;
    SummaryGrid* m_lists;
    QLabel* m_title;
    QTableWidget* m_entries;
};

// "Składniki płacowe pracownika: …": the entries of one list and employee.
class EmployeeEntriesWindow : public QDialog
{
    Q_OBJECT

public:
    EmployeeEntriesWindow(const QList<QVariantMap>& entries, const QString& name, QWidget* parent = nullptr);
    QTableWidget* grid() const { return m_grid; }

private:
    QTableWidget* m_grid;
};

// The entries' grid: "Składnik" and "Wartość" (",0.00").
void fillEntries(QTableWidget* grid, const QList<QVariantMap>& entries);

}  // namespace zelbor::summaries::ui
