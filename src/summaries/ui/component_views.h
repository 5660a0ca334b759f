#pragma once

#include "summaries/month_summary.h"

#include <QDialog>

class QTableWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::summaries::ui {

// TfmSumSklMC, "Suma składników na listach płac miesiąca": the month's
// entries summed per component; a double click or "Lista pracowników"
// opens the component's employees.
class TfmSumSklMC : public QDialog
{
    Q_OBJECT

public:
    TfmSumSklMC(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    void openEmployees(int row);

private:
    Interaction& m_ui;
    MonthSummary m_summary;
    QList<QVariantMap> m_rows;
    QTableWidget* m_grid;
};

// TfmSumSklPR, "Pracownicy - składnik:": the component's sum per employee,
// with its printout.
class TfmSumSklPR : public QDialog
{
    Q_OBJECT

public:
    TfmSumSklPR(const MonthSummary& summary, Interaction& ui, const ComponentKey& key, const QString& name,
        QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    void print();  // "Zestawienie pracowników wg składników płacowych"

private:
    const MonthSummary& m_summary;
    Interaction& m_ui;
    ComponentKey m_key;
    QTableWidget* m_grid;
};

}  // namespace zelbor::summaries::ui
