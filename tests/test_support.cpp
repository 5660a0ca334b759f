/*
 * Shared test helpers. A scripted Interaction records every message, question and progress step
 * and plays back queued answers. TemporaryProgramDirectory gives each test its own store: a copy
 * of a template directory initialised once per process on SQLite, or fresh prefixed schemas on a
 * PostgreSQL server named by ZELBOR_TEST_POSTGRES. On top of that sit DEMO sessions with January
 * 2002 lists prepared, triggers that make chosen writes fail, a catcher of refusal messages and a
 * byte-level dBase reader.
 */
#include "test_support.h"

#include "annual/annual_copy.h"

#include "app/company_session.h"
#include "common/error.h"
#include "db/store.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>
#include <QSqlQuery>

namespace zelbor::test {

void ScriptedInteraction::showMessage(MessageKind kind, const QString& text)
{
    messages << text;
    kinds << kind;
}

// The question is recorded before the queue is checked, so even an unanswered question appears in
// questions. Answers are taken first in, first out. An empty queue throws an Unanswered Error, so
// a test that scripts too few answers fails.
Answer ScriptedInteraction::askQuestion(const QString& question, QuestionButtons)
{
    questions << question;
    if (answers.empty())
        throw Error(QStringLiteral("test: unanswered question: ") + question, Error::Kind::Unanswered);
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedInteraction::progressBegin(const QString& title, const QStringList&)
{
    progress << QStringLiteral("begin:") + title;
}

void ScriptedInteraction::progressStepDone(int step)
{
    progress << QStringLiteral("step:%1").arg(step);
}

// Percentages are not recorded, so progress holds only begin, step and end entries.
void ScriptedInteraction::progressPercent(int)
{
}

void ScriptedInteraction::progressEnd()
{
    progress << QStringLiteral("end");
}

namespace {

// Each target path is formed by cutting the source root's length off the iterated path and putting
// the target root in its place. This relies on every iterated path starting with from exactly.
// Hidden entries are included, and empty directories are recreated.
void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(source, target);
    }
}

// Function-local statics build the template once per process, on the first call. The QTemporaryDir
// lives until the program exits, so copies can be taken from it for every later test. The lambda
// is there only so that init runs exactly once, and the cast to void keeps the otherwise unused
// flag quiet.
const QString& initialisedTemplate()
{
    static QTemporaryDir master;
    static const bool ready = [] {
        app::ProgramDirectory(master.path()).init();
        return true;
    }();
    (void)ready;
    static const QString path = master.path();
    return path;
}

}  // namespace

QString testServer()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZELBOR_TEST_POSTGRES"));
}

bool onTestServer()
{
    // Any non-empty value of the variable selects the server.
    return !testServer().isEmpty();
}

namespace {

// A prefix of schema names of its own for every directory of every test
// process, so that tests running side by side share the database safely.
QString nextServerPrefix()
{
    // The counter grows with each call, so process 4321 gets t4321_1_ for its first directory and
    // t4321_2_ for its second.
    static int counter = 0;
    return QStringLiteral("t%1_%2_").arg(QCoreApplication::applicationPid()).arg(++counter);
}

void dropServerSchemas(const app::ProgramDirectory& directory)
{
    const auto& server = directory.storeSettings().server;
    // A directory with no server configured, such as an SQLite copy, has no schemas to drop.
    if (!server)
        return;
    db::Store::dropPrefixedSchemas(*server);
}

}  // namespace

TemporaryProgramDirectory::TemporaryProgramDirectory()
{
    // On a server the settings are written first, with the test address extended by the schemat
    // query and a new prefix. The directory is then initialised afresh in its own schemas, and no
    // template copy is made.
    if (onTestServer()) {
        app::StoreSettings settings;
        settings.usesServer = true;
        settings.server = db::ServerAddress::parse(testServer() + QStringLiteral("?schemat=") + nextServerPrefix());
        settings.write(m_dir.path());
        m_directory = std::make_unique<app::ProgramDirectory>(m_dir.path());
        m_directory->init();
        return;
    }
    // The copied template is already initialised, so init is not run again here.
    copyTree(initialisedTemplate(), m_dir.path());
    m_directory = std::make_unique<app::ProgramDirectory>(m_dir.path());
}

TemporaryProgramDirectory::~TemporaryProgramDirectory()
{
    // The drop's Error is swallowed because an exception leaving a destructor would terminate the
    // program during stack unwinding.
    try {
        dropServerSchemas(*m_directory);
    } catch (const Error&) {
        // the throwaway database is dropped as a whole after the run
    }
}

// A file that cannot be opened gives an empty result. The header numbers are little-endian: the
// record count in bytes 4–7, the header length in 8–9 and the record length in 10–11. Field
// descriptors are 32 bytes each from offset 32, until a 0x0D byte or the header's end. With a
// header length of 97, descriptors are read at 32 and 64 only. Each record starts at headerLength
// + r × recordLength, and its fields are sliced one after another by width.
RawDbase readRawDbase(const QString& path)
{
    QFile file(path);
    RawDbase dbf;
    if (!file.open(QIODevice::ReadOnly))
        return dbf;
    const QByteArray bytes = file.readAll();
    auto byte = [&](qsizetype at) { return static_cast<quint8>(bytes.at(at)); };
    // Byte 7 is widened to quint32 before the 24-bit shift, because a promoted int would overflow
    // when its top bit is set.
    const quint32 count = byte(4) | (byte(5) << 8) | (byte(6) << 16) | (quint32(byte(7)) << 24);
    const int headerLength = byte(8) | (byte(9) << 8);
    const int recordLength = byte(10) | (byte(11) << 8);
    for (qsizetype at = 32; at + 32 <= headerLength && bytes.at(at) != '\x0D'; at += 32) {
        RawDbase::Field f;
        f.name = bytes.mid(at, 11);
        // A name is cut at its first NUL, or kept at all 11 bytes when it has none.
        f.name.truncate(f.name.indexOf('\0') < 0 ? 11 : f.name.indexOf('\0'));
        f.type = bytes.at(at + 11);
        f.width = byte(at + 16);
        f.decimals = byte(at + 17);
        dbf.fields << f;
    }
    for (quint32 r = 0; r < count; ++r) {
        qsizetype at = headerLength + qsizetype(r) * recordLength + 1;  // after the deletion mark
        QList<QByteArray> values;
        for (const RawDbase::Field& f : dbf.fields) {
            values << bytes.mid(at, f.width);
            at += f.width;
        }
        dbf.records << values;
    }
    return dbf;
}

// The first field whose stored name is byte-equal is used. An unknown name gives an empty array.
QByteArray RawDbase::value(int record, const QByteArray& field) const
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).name == field)
            return records.at(record).at(i);
    }
    return {};
}

QString testDataPath(const QString& relative)
{
    // The data root comes from ZELBOR_TEST_DATA, joined to the relative path with a slash.
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZELBOR_TEST_DATA")) + QLatin1Char('/')
        + relative;
}

std::unique_ptr<app::CompanySession> openCompany(const TemporaryProgramDirectory& home, int level, const QString& firma)
{
    auto session = app::CompanySession::open(home.directory(), firma);
    // The session's user is id 1, ADMIN, at the requested rights level.
    session->setUser({1, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), QStringLiteral("Systemu"), level});
    return session;
}

void plantFailure(db::Store& store, const QString& name, const QString& table, const QString& event,
    const QString& condition, const QString& message)
{
    QString quotedMessage = message;
    // Single quotes are doubled so the message can sit inside a SQL string literal.
    quotedMessage.replace(QLatin1Char('\''), QStringLiteral("''"));
    // Without server triggers, one CREATE TRIGGER with RAISE(ABORT) does the work, and a WHEN
    // clause is added only when a condition is given.
    if (!store.engine().has(db::Engine::Feature::ServerTriggers)) {
        store.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                       .arg(name, event, table, condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition,
                           quotedMessage));
        return;
    }
    // On a server, a plpgsql function named name_f in the table's own schema raises
    // check_violation when the condition, translated by serverText, holds. An empty condition
    // becomes true. A row-level BEFORE trigger then calls that function.
    const QString schema = db::dialect::quoteIdentifier(store.schemaOf(table));
    const QString test = condition.isEmpty() ? QStringLiteral("true") : store.serverText(condition);
    // CREATE OR REPLACE lets a later plant under the same name reuse the function that
    // removeFailure leaves behind.
    store.execNative(QStringLiteral("CREATE OR REPLACE FUNCTION %1.%2_f() RETURNS trigger LANGUAGE plpgsql AS $f$ "
                                    "BEGIN IF %3 THEN RAISE EXCEPTION USING ERRCODE = 'check_violation', "
                                    "MESSAGE = '%4'; END IF; RETURN NEW; END $f$")
                         .arg(schema, name, test, quotedMessage));
    store.execNative(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3.%4 FOR EACH ROW EXECUTE FUNCTION %3.%1_f()")
                         .arg(name, store.serverText(event), schema, store.nativeName(store.quotedTable(table))));
}

void removeFailure(db::Store& store, const QString& name, const QString& table)
{
    if (!store.engine().has(db::Engine::Feature::ServerTriggers)) {
        store.exec(QStringLiteral("DROP TRIGGER %1").arg(name));
        return;
    }
    store.execNative(QStringLiteral("DROP TRIGGER %1 ON %2.%3")
                         .arg(name, db::dialect::quoteIdentifier(store.schemaOf(table)),
                             store.nativeName(store.quotedTable(table))));
}

void holdWriteLock(db::Store& store)
{
    // The transaction is begun and left open. Ending it is up to the test.
    store.beginTransaction();
}

QString refusalOf(const std::function<void()>& action)
{
    // Only Error is caught, so any other exception still propagates out of the test.
    try {
        action();
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("<accepted>");
}

std::unique_ptr<app::CompanySession> openDemoJanuary(
    const TemporaryProgramDirectory& home, ScriptedInteraction& ui, const DemoMonth& month)
{
    auto session = openCompany(home);
    for (qint64 list : month.lists) {
        // Each list gets a fresh script of No then Yes, which discards any answer the previous
        // list left unused. The list is dated 31 January 2002.
        ui.answers = {Answer::No, Answer::Yes};
        payroll::GenerujListe(*session, ui, {list, QDate(2002, 1, 31)});
        if (month.compute)
            payroll::PodliczWszystko(*session, ui, 2002, 1, list);
    }
    // The script is emptied so the caller starts with no queued answers.
    ui.answers.clear();
    if (month.marked)
        session->store().exec(QStringLiteral("UPDATE PA200201 SET Oznacz1 = 1"));
    if (month.copied)
        annual::AnnualCopy(*session, ui, 2002, 1).run(annual::YearToDate::WithMonth);
    return session;
}

std::unique_ptr<app::CompanySession> openDemoJanuary(const TemporaryProgramDirectory& home, ScriptedInteraction& ui)
{
    // The defaults are list 1 only, computed, not marked and not copied.
    return openDemoJanuary(home, ui, DemoMonth{});
}

}  // namespace zelbor::test
