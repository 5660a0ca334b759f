#pragma once

#include "annual/annual_copy.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace zelbor::annual::ui {

// "Przepisz dane z [mm\yyyy]": copies the month's lists into the annual
// register, or only the loan-fund entries ("Tylko kasa").
class TfmROKprzyg : public QDialog
{
    Q_OBJECT

public:
    TfmROKprzyg(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent = nullptr);

    QStringList labels() const;
    QRadioButton* withoutMonth() const { return m_withoutMonth; }  // radio index 1
    void copy();  // "Przepisz dane"
    void copyLoanFundOnly();  // "Tylko kasa"

private:
    void runStep(const std::function<void()>& step);
    void showLabels(const QStringList& lines);

    AnnualCopy m_copy;
    Interaction& m_ui;
    QLabel* m_first;
    QLabel* m_second;
    QRadioButton* m_withoutMonth;
    QPushButton* m_copyButton;
    QPushButton* m_kasaButton;
};

}  // namespace zelbor::annual::ui
