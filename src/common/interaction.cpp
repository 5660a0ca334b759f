/*
 * Routes core's messages and questions to an Interaction and holds messages back while a write
 * transaction is open on this thread. WritingScope counts nested scopes in a thread-local counter.
 * While that count is above zero, message() logs at once but queues the message in a thread-local
 * list; the end of the outermost scope shows the queue in order. ask() is refused outright while
 * writing, and the error helpers map Error kinds to message kinds.
 */
#include "common/interaction.h"

#include "common/error.h"
#include "common/program_log.h"

#include <exception>

namespace zelbor {

namespace {

struct HeldMessage {
    Interaction* ui;
    MessageKind kind;
    QString text;
};

// per thread: a transaction of this thread holds this thread's boxes only
thread_local int openWrites = 0;
thread_local QList<HeldMessage> held;

}  // namespace

Interaction::~Interaction()
{
    // Drops this object's held messages so the outermost scope never calls showMessage on a
    // destroyed Interaction.
    held.removeIf([this](const HeldMessage& m) { return m.ui == this; });
}

void Interaction::message(MessageKind kind, const QString& text)
{
    if (kind == MessageKind::Information)
        qCInfo(log::shown).noquote() << text;
    else
        qCWarning(log::shown).noquote() << (kind == MessageKind::Error ? "błąd:" : "ostrzeżenie:") << text;
    if (openWrites > 0) {
        held.append({this, kind, text});
        return;
    }
    showMessage(kind, text);
}

Answer Interaction::ask(const QString& question, QuestionButtons buttons)
{
    // Thrown with kind Failed; only the question's first line goes into the message.
    if (openWrites > 0)
        throw Error(QStringLiteral("Błąd programu: pytanie w trakcie zapisu danych (zapis wycofano): %1")
                        .arg(question.section(QLatin1Char('\n'), 0, 0)));
    const Answer answer = askQuestion(question, buttons);
    qCInfo(log::shown).noquote() << "pytanie:" << question << "odpowiedź:"
                                 << (answer == Answer::Yes         ? "tak"
                                            : answer == Answer::No ? "nie"
                                                                   : "anuluj");
    return answer;
}

WritingScope::WritingScope()
{
    ++openWrites;
}

WritingScope::~WritingScope()
{
    // Only the outermost scope shows held messages; inner scopes just decrement.
    if (--openWrites > 0)
        return;
    while (!held.isEmpty()) {
        // Taken off the list before it is shown, so a message whose display throws is dropped, not
        // retried.
        const HeldMessage next = held.takeFirst();
        try {
            next.ui->showMessage(next.kind, next.text);
        } catch (...) {
            // a message that cannot be shown is not worth another failure
        }
    }
}

bool WritingScope::isOpen()
{
    return openWrites > 0;
}

MessageKind messageKindOf(const Error& error)
{
    switch (error.kind()) {
    case Error::Kind::Cancelled:
    case Error::Kind::Refused: return MessageKind::Information;
    case Error::Kind::Busy:
    case Error::Kind::Unanswered: return MessageKind::Warning;
    case Error::Kind::Failed:
    case Error::Kind::PasswordNeeded: break;
    }
    return MessageKind::Error;
}

void reportError(Interaction& ui, const Error& error)
{
    ui.message(messageKindOf(error), error.message());
}

bool reportErrors(Interaction& ui, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const Error& e) {
        reportError(ui, e);
        return false;
    } catch (const std::exception& e) {
        // nothing may leave a window's slot into the event loop
        ui.message(
            MessageKind::Error, QStringLiteral("Nieoczekiwany błąd programu: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

ProgressScope::ProgressScope(Interaction& ui, const QString& title, const QStringList& steps) : m_ui(ui)
{
    m_ui.progressBegin(title, steps);
}

ProgressScope::~ProgressScope()
{
    // Runs during unwinding too, so the progress display closes when an exception leaves the
    // scope.
    m_ui.progressEnd();
}

}  // namespace zelbor
