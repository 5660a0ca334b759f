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
//
// While a write transaction is open on this thread (WritingScope), other
// clerks wait on its lock for as long as a box would stay up: messages then
// wait and are shown when it ends, and a question is a fault of the
// operation (it asks before it begins writing) and is refused.
class Interaction
{
public:
    virtual ~Interaction();

    void message(MessageKind kind, const QString& text);

    // A question the operation cannot go on without. Implementations that
    // cannot ask throw Error with Kind::Unanswered.
    Answer ask(const QString& question, QuestionButtons buttons);

    // Progress of a long operation: a checklist of steps and a gauge.
    virtual void progressBegin(const QString& title, const QStringList& steps) = 0;
    virtual void progressStepDone(int step) = 0;
    virtual void progressPercent(int percent) = 0;
    virtual void progressEnd() = 0;

    void inform(const QString& text) { message(MessageKind::Information, text); }
    void warn(const QString& text) { message(MessageKind::Warning, text); }

protected:
    virtual void showMessage(MessageKind kind, const QString& text) = 0;
    virtual Answer askQuestion(const QString& question, QuestionButtons buttons) = 0;

private:
    friend class WritingScope;
};

// Marks a write transaction open on this thread (db::Transaction holds one
// for its outermost level). When the last one ends, the messages held
// meanwhile are shown in their order.
class WritingScope
{
public:
    WritingScope();
    ~WritingScope();
    WritingScope(const WritingScope&) = delete;
    WritingScope& operator=(const WritingScope&) = delete;

    static bool isOpen();
};

// How the error that ended an operation is shown: the clerk's own "Nie" and
// a refusal as information, a busy company or a question left unanswered
// as a warning, a failure as an error.
MessageKind messageKindOf(const Error& error);
// Shows the error that ended an operation as messageKindOf says.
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
