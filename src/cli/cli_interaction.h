#pragma once

#include "common/interaction.h"

#include <QTextStream>

#include <optional>

namespace zelbor::cli {

// The command line's side of the conversation: messages on stderr,
// questions answered by --answer, progress as a line per step.
class CliInteraction : public Interaction
{
public:
    CliInteraction(QTextStream& err, std::optional<Answer> answer);

    void showMessage(MessageKind kind, const QString& text) override;
    Answer askQuestion(const QString& question, QuestionButtons buttons) override;
    void progressBegin(const QString& title, const QStringList& steps) override;
    void progressStepDone(int step) override;
    void progressPercent(int percent) override;
    void progressEnd() override;

private:
    QTextStream& m_err;
    std::optional<Answer> m_answer;
    QStringList m_steps;
};

}  // namespace zelbor::cli
