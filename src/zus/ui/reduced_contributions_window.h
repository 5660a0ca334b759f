#pragma once

#include "payroll/cash_statement.h"

#include <QDialog>

class QRadioButton;
class QTableWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::zus::ui {

// TfmSkladUZ, "Ograniczone składki ub. zdr. w okresie dekl. [mm\yyyy]": the
// employees whose health contribution of the declaration month was reduced.
class TfmSkladUZ : public QDialog
{
    Q_OBJECT

public:
    TfmSkladUZ(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    payroll::PrintOrder order() const;
    void setOrder(payroll::PrintOrder order);
    void reload();
    void print();  // "Drukuj"

private:
    const app::CompanySession& m_session;
    Interaction& m_ui;
    int m_year;
    int m_month;
    QTableWidget* m_grid;
    QRadioButton* m_bySymbol;
    QRadioButton* m_byName;
};

}  // namespace zelbor::zus::ui
