#pragma once

#include "annual/component_report.h"

#include <QDialog>

class QRadioButton;
class QSpinBox;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::annual::ui {

// TfmRapRok, "Podsumowanie składników list płac": the year, the month range
// and the period the months are counted by; "Drukuj" prints the totals.
class TfmRapRok : public QDialog
{
    Q_OBJECT

public:
    TfmRapRok(const app::CompanySession& session, Interaction& ui, int year, QWidget* parent = nullptr);

    QSpinBox* year() const { return m_year; }
    QSpinBox* fromMonth() const { return m_from; }
    QSpinBox* toMonth() const { return m_to; }
    QRadioButton* byCost() const { return m_byCost; }
    QRadioButton* byDeclaration() const { return m_byDeclaration; }

    reports::ListReport printout() const;

private:
    const app::CompanySession& m_session;
    Interaction& m_ui;
    QSpinBox* m_year;
    QSpinBox* m_from;
    QSpinBox* m_to;
    QRadioButton* m_byCost;
    QRadioButton* m_byDeclaration;
};

}  // namespace zelbor::annual::ui
