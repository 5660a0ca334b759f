/*
 * Shows the windows' messages and questions as modal message boxes over the parent window, and
 * passes progress calls on to a TfmPostep window. That window is either given through
 * setProgressWindow or created by the first progressBegin. Because it is held in a QPointer, the
 * step, percent and end calls do nothing until a window exists, and nothing after the held window
 * has been destroyed.
 */
#include "ui/widget_interaction.h"

#include "ui/progress_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace zelbor::ui {

WidgetInteraction::WidgetInteraction(QWidget* parent) : m_parent(parent)
{
}

WidgetInteraction::~WidgetInteraction() = default;

void WidgetInteraction::setProgressWindow(TfmPostep* window)
{
    m_progress = window;
}

void WidgetInteraction::showMessage(MessageKind kind, const QString& text)
{
    switch (kind) {
    case MessageKind::Information:
        QMessageBox::information(m_parent, QApplication::applicationDisplayName(), text);
        break;
    case MessageKind::Warning: QMessageBox::warning(m_parent, QStringLiteral("Ostrzeżenie"), text); break;
    case MessageKind::Error: QMessageBox::critical(m_parent, QStringLiteral("Błąd"), text); break;
    }
}

// The first button gives Yes and the second gives No, whatever their captions ("OK"/"Rezygnuj" or
// "Tak"/"Nie"). Any other outcome gives Cancel, the "Anuluj" button of YesNoCancel included.
Answer WidgetInteraction::askQuestion(const QString& question, QuestionButtons buttons)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Ostrzeżenie"), question, QMessageBox::NoButton, m_parent);
    auto* yes = box.addButton(
        buttons == QuestionButtons::OkCancel ? QStringLiteral("OK") : QStringLiteral("Tak"), QMessageBox::YesRole);
    auto* no = box.addButton(
        buttons == QuestionButtons::OkCancel ? QStringLiteral("Rezygnuj") : QStringLiteral("Nie"), QMessageBox::NoRole);
    if (buttons == QuestionButtons::YesNoCancel)
        box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
    // The confirming button is the default, so Enter answers Yes or OK.
    box.setDefaultButton(yes);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    return box.clickedButton() == no ? Answer::No : Answer::Cancel;
}

void WidgetInteraction::progressBegin(const QString& title, const QStringList& steps)
{
    // A window is created only when none was set or the held one is gone. Later calls reuse it, so
    // one run of steps goes to one window.
    if (!m_progress)
        m_progress = new TfmPostep(m_parent);  // owned by the parent window
    m_progress->begin(title, steps);
}

void WidgetInteraction::progressStepDone(int step)
{
    if (m_progress)
        m_progress->stepDone(step);
}

void WidgetInteraction::progressPercent(int percent)
{
    if (m_progress)
        m_progress->setPercent(percent);
}

void WidgetInteraction::progressEnd()
{
    if (m_progress)
        m_progress->finish();
}

}  // namespace zelbor::ui
