#pragma once

#include "app/program_directory.h"
#include "common/interaction.h"

#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::test {

// Answers questions from a script and records every message and question.
class ScriptedInteraction : public Interaction
{
public:
    std::deque<Answer> answers;
    QStringList messages;
    QList<MessageKind> kinds;  // the kind of each message, in step with `messages`
    QStringList questions;
    QStringList progress;

    void showMessage(MessageKind kind, const QString& text) override;
    Answer askQuestion(const QString& question, QuestionButtons buttons) override;
    void progressBegin(const QString& title, const QStringList& steps) override;
    void progressStepDone(int step) override;
    void progressPercent(int percent) override;
    void progressEnd() override;
};

// A program directory in a temporary folder, initialised with DEMO once
// per test executable and copied for every test that asks for one (the
// template build is the slow part).
// The store the tests run on: SQLite files, or - with ZELBOR_TEST_POSTGRES
// set to a server's address (postgres://USER@HOST:PORT/DB) - schemas of a
// PostgreSQL database, a set of its own for every temporary directory.
QString testServer();
bool onTestServer();
// Skips a test that is about SQLite's files, with the reason.
#define ZELBOR_SQLITE_ONLY(why)                                                                                        \
    do {                                                                                                               \
        if (::zelbor::test::onTestServer())                                                                            \
            GTEST_SKIP() << "tylko SQLite: " << (why);                                                                 \
    } while (false)

class TemporaryProgramDirectory
{
public:
    TemporaryProgramDirectory();
    ~TemporaryProgramDirectory();
    TemporaryProgramDirectory(const TemporaryProgramDirectory&) = delete;
    TemporaryProgramDirectory& operator=(const TemporaryProgramDirectory&) = delete;
    const app::ProgramDirectory& directory() const { return *m_directory; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<app::ProgramDirectory> m_directory;
};

// A company of the directory (DEMO unless named) opened with the
// administrator signed in at the given rights level.
std::unique_ptr<app::CompanySession> openCompany(
    const TemporaryProgramDirectory& home, int level = 0, const QString& firma = QStringLiteral("DEMO"));

// DEMO's lists of January 2002 generated (the new-year question answered
// "No") and, with `compute`, computed; `marked` marks them for printing;
// `copied` copies the month into the annual register.
struct DemoMonth {
    QList<qint64> lists = {1};
    bool compute = true;
    bool marked = false;
    bool copied = false;
};
std::unique_ptr<app::CompanySession> openDemoJanuary(
    const TemporaryProgramDirectory& home, ScriptedInteraction& ui, const DemoMonth& month);
std::unique_ptr<app::CompanySession> openDemoJanuary(const TemporaryProgramDirectory& home, ScriptedInteraction& ui);

// A failure planted in the company's store for a test: a write of `table`
// (`event`: "INSERT", "UPDATE" or "UPDATE OF Pole") is refused with
// `message`, as a rule of the data refuses it, when `condition` (in the
// program's SQL, NEW.Pole for the row) holds; always when it is empty.
void plantFailure(db::Store& store, const QString& name, const QString& table, const QString& event,
    const QString& condition, const QString& message);
void removeFailure(db::Store& store, const QString& name, const QString& table);
// Another clerk's write transaction begun on `store` and held (ended by
// the test's "ROLLBACK").
void holdWriteLock(db::Store& store);

// The message an operation is refused with, or "<accepted>".
QString refusalOf(const std::function<void()>& action);

// An empty temporary folder for a company database of its own.
QString testDataPath(const QString& relative);

// A dBase III file read byte by byte from the format's own description,
// without the library the program writes it with: the fields as the
// header declares them and every record's fields as raw bytes.
struct RawDbase {
    struct Field {
        QByteArray name;
        char type = 'C';
        int width = 0;
        int decimals = 0;
    };
    QList<Field> fields;
    QList<QList<QByteArray>> records;
    QByteArray value(int record, const QByteArray& field) const;
};
RawDbase readRawDbase(const QString& path);

}  // namespace zelbor::test
