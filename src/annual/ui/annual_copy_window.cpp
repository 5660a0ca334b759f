/*
 * Dialog that runs the annual copy for one month and shows its progress in two label lines. An
 * AnnualCopy built from the session, year and month supplies the caption and the idle, running and
 * finished label texts. Both action buttons go through runStep. runStep disables the buttons, sets
 * a wait cursor and runs the step, then reports any Error through the Interaction and re-enables
 * the buttons. The radio pair decides whether the copy adds the current month to the employees'
 * income.
 */
#include "annual/ui/annual_copy_window.h"

#include "common/error.h"
#include "common/interaction.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelbor::annual::ui {

TfmROKprzyg::TfmROKprzyg(const app::CompanySession& session, Interaction& ui, int year, int month, QWidget* parent)
    : QDialog(parent), m_copy(session, ui, year, month), m_ui(ui)
{
    setObjectName(QStringLiteral("fmROKprzyg"));
    setWindowTitle(m_copy.caption());
    auto* layout = new QVBoxLayout(this);
    m_first = new QLabel(this);
    m_second = new QLabel(this);
    // Both labels are centred and stacked above the options.
    for (auto* label : {m_first, m_second}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    showLabels(AnnualCopy::idleLabels());

    auto* group = new QGroupBox(QStringLiteral("Przepisywanie dochodów roku do kartoteki pracownika"), this);
    auto* groupLayout = new QVBoxLayout(group);
    auto* withMonth = new QRadioButton(QStringLiteral("dodaj do dotychczas. dochodów pracownika bieżący m-c"), group);
    m_withoutMonth = new QRadioButton(QStringLiteral("nie dodawaj bieżącego miesiąca do dochodów pracownika"), group);
    // Only m_withoutMonth is kept as a member because copy() reads just that button; WithMonth is
    // used whenever it is unchecked.
    withMonth->setChecked(true);
    groupLayout->addWidget(withMonth);
    groupLayout->addWidget(m_withoutMonth);
    layout->addWidget(group);

    m_copyButton = new QPushButton(QStringLiteral("Przepisz dane"), this);
    m_kasaButton = new QPushButton(QStringLiteral("Tylko kasa"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(m_copyButton, &QPushButton::clicked, this, &TfmROKprzyg::copy);
    connect(m_kasaButton, &QPushButton::clicked, this, &TfmROKprzyg::copyLoanFundOnly);
    // Closing accepts the dialog whether or not a copy was run.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_copyButton);
    buttons->addWidget(m_kasaButton);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

QStringList TfmROKprzyg::labels() const
{
    return {m_first->text(), m_second->text()};
}

void TfmROKprzyg::showLabels(const QStringList& lines)
{
    m_first->setText(lines.value(0));
    m_second->setText(lines.value(1));
}

void TfmROKprzyg::runStep(const std::function<void()>& step)
{
    showLabels(m_copy.runningLabels());
    // Both buttons stay disabled while a step runs, so a second run can't be started from them
    // meanwhile.
    m_copyButton->setEnabled(false);
    m_kasaButton->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // the cursor is back before an error is shown
    std::optional<Error> failure;
    try {
        step();
    } catch (const Error& e) {
        failure = e;
    }
    QApplication::restoreOverrideCursor();
    if (failure)
        reportError(m_ui, *failure);
    m_copyButton->setEnabled(true);
    m_kasaButton->setEnabled(true);
    // The finished labels are shown even after a failed step.
    showLabels(m_copy.finishedLabels());
}

void TfmROKprzyg::copy()
{
    // The choice is read when the button is pressed, so the clerk can change it between runs.
    runStep([this] { m_copy.run(m_withoutMonth->isChecked() ? YearToDate::WithoutMonth : YearToDate::WithMonth); });
}

void TfmROKprzyg::copyLoanFundOnly()
{
    runStep([this] { m_copy.runLoanFundOnly(); });
}

}  // namespace zelbor::annual::ui
