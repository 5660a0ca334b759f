/*
 * Connects the program's interaction calls to the command line. Messages, questions and progress
 * all go to the error stream. A question is answered from the preset answer; with none, it ends
 * the command with an Unanswered error. Progress prints the title and then the name of each
 * finished step.
 */
#include "cli/cli_interaction.h"

#include "common/error.h"

namespace zelbor::cli {

CliInteraction::CliInteraction(QTextStream& err, std::optional<Answer> answer) : m_err(err), m_answer(answer)
{
}

void CliInteraction::showMessage(MessageKind, const QString& text)
{
    m_err << text << '\n';
    m_err.flush();
}

Answer CliInteraction::askQuestion(const QString& question, QuestionButtons)
{
    m_err << question << '\n';
    if (!m_answer) {
        m_err.flush();
        throw Error(QStringLiteral("Pytanie bez odpowiedzi - proszę podać --answer yes lub --answer no."),
            Error::Kind::Unanswered);
    }
    m_err << (*m_answer == Answer::Yes ? "-> tak" : "-> nie") << '\n';
    m_err.flush();
    return *m_answer;
}

void CliInteraction::progressBegin(const QString& title, const QStringList& steps)
{
    m_steps = steps;
    m_err << title << '\n';
}

void CliInteraction::progressStepDone(int step)
{
    // A step index outside the list given to progressBegin prints nothing, so a step count that
    // differs from the list cannot overrun it.
    if (step >= 0 && step < m_steps.size())
        m_err << "  " << m_steps.at(step) << '\n';
}

void CliInteraction::progressPercent(int)
{
}

void CliInteraction::progressEnd()
{
    m_err.flush();
}

}  // namespace zelbor::cli
