#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zelbor {

class Error;

enum class Answer { Yes, No, Cancel };

enum class QuestionButtons { YesNo, YesNoCancel, OkCancel };

enum class MessageKind { Information, Warning, Error };

// How core talks to the person at the other end without knowing whether it
// is a window, the command line or a test. Windows implement it with
// message boxes and the progress window, the command line with stderr and
// --answer, tests with scripted answers.
class Interaction
{
public:
    virtual ~Interaction() = default;

    virtual void message(MessageKind kind, const QString& text) = 0;

    // A question the operation cannot go on without. Implementations that
    // cannot ask throw Error with Kind::Unanswered.
    virtual Answer ask(const QString& question, QuestionButtons buttons) = 0;

    // Progress of a long operation: a checklist of steps and a gauge.
    virtual void progressBegin(const QString& title, const QStringList& steps) = 0;
    virtual void progressStepDone(int step) = 0;
    virtual void progressPercent(int percent) = 0;
    virtual void progressEnd() = 0;

    void inform(const QString& text) { message(MessageKind::Information, text); }
    void warn(const QString& text) { message(MessageKind::Warning, text); }
};

// Shows the error that ended an operation: a refusal as information,
// anything else as an error.
void reportError(Interaction& ui, const Error& error);

// Runs what a window's button does; an error that ends it is shown as
// above. True when it ran to the end.
bool reportErrors(Interaction& ui, const std::function<void()>& action);

// Closes the progress display on every way out of a scope.
class ProgressScope
{
public:
    ProgressScope(Interaction& ui, const QString& title, const QStringList& steps);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    void stepDone(int step) { m_ui.progressStepDone(step); }
    void percent(int value) { m_ui.progressPercent(value); }

private:
    Interaction& m_ui;
};

}  // namespace zelbor
