#pragma once

#include "common/interaction.h"

#include <QPointer>

class QWidget;

namespace zelbor::ui {

class TfmPostep;

// The windows' side of the conversation: message boxes and the progress
// window fmPostep with the checklist of steps.
class WidgetInteraction : public Interaction
{
public:
    explicit WidgetInteraction(QWidget* parent);
    ~WidgetInteraction() override;

    void showMessage(MessageKind kind, const QString& text) override;
    Answer askQuestion(const QString& question, QuestionButtons buttons) override;
    void progressBegin(const QString& title, const QStringList& steps) override;
    void progressStepDone(int step) override;
    void progressPercent(int percent) override;
    void progressEnd() override;

    // The shared progress window to drive (one of its own otherwise).
    void setProgressWindow(TfmPostep* window);

private:
    QWidget* m_parent;
    QPointer<TfmPostep> m_progress;
};

}  // namespace zelbor::ui
