#pragma once

#include "ui/window_links.h"

#include <QDialog>
#include <QVariantMap>

class QLabel;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}
namespace zelbor::ui {
class RecordForm;
}

namespace zelbor::payroll {
class TemplateWorkspace;
}

namespace zelbor::payroll::ui {

// TfmSklPrac, "Opracowanie listy płac": one template entry with its
// amounts, the break period and the working time of the wage month.
class TfmSklPrac : public QDialog
{
    Q_OBJECT

public:
    TfmSklPrac(const app::CompanySession& session, Interaction& ui, TemplateWorkspace& workspace, qint64 idSP,
        QWidget* parent = nullptr);

    zelbor::ui::RecordForm* form() const { return m_form; }
    QLabel* totalLabel() const { return m_total; }
    bool store();
    void recompute();
    void openLoanFund();
    void openWorkingTime();  // "Czas pracy..."
    void openWorkOrders();  // "Zlecenia..."
    void openCard();  // double click on the employee

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void showWorkingTime();
    void openForWageMonth(const zelbor::ui::MonthWindowLink& link);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    TemplateWorkspace& m_workspace;
    qint64 m_idSP;
    zelbor::ui::RecordForm* m_form;
    QLabel* m_head;
    QLabel* m_amounts;
    QLabel* m_total;
    QLabel* m_workingTime;
};

// "Operacje w kasach pożyczkowych": the employee's loan-fund operations,
// read-only.
class TfmKasaPrac : public QDialog
{
    Q_OBJECT

public:
    TfmKasaPrac(const QList<QVariantMap>& operations, QWidget* parent = nullptr);
    QTableWidget* grid() const { return m_grid; }

private:
    QTableWidget* m_grid;
};

}  // namespace zelbor::payroll::ui
