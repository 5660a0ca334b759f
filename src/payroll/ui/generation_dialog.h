#pragma once

#include <QDialog>

namespace zelbor::ui {
class DateBox;
}
class QSpinBox;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll::ui {

// "Generowanie listy płac": the definition's name, the payment date and
// the periods, "Generuj" and "Rezygnuj".
class TfmGenerowanie : public QDialog
{
    Q_OBJECT

public:
    TfmGenerowanie(const app::CompanySession& session, Interaction& ui, qint64 listId, QWidget* parent = nullptr);

    zelbor::ui::DateBox* paymentDate() const { return m_dataWyp; }
    // "Generuj": true when the list was generated.
    bool generate();
    int generatedYear() const { return m_generatedYear; }
    int generatedMonth() const { return m_generatedMonth; }
    bool computed() const { return m_computed; }  // generated and computed in one

private:
    const app::CompanySession& m_session;
    Interaction& m_ui;
    qint64 m_listId;
    zelbor::ui::DateBox* m_dataWyp;
    QSpinBox* m_mcKoszt;
    QSpinBox* m_rokKoszt;
    QSpinBox* m_mcPl;
    QSpinBox* m_rokPl;
    int m_generatedYear = 0;
    int m_generatedMonth = 0;
    bool m_computed = false;
};

}  // namespace zelbor::payroll::ui
