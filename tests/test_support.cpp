#include "test_support.h"

#include "annual/annual_copy.h"

#include "app/company_session.h"
#include "common/error.h"
#include "db/store.h"
#include "payroll/list_computation.h"
#include "payroll/list_generation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>

namespace zelbor::test {

void ScriptedInteraction::message(MessageKind kind, const QString& text)
{
    messages << text;
    kinds << kind;
}

Answer ScriptedInteraction::ask(const QString& question, QuestionButtons)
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

void ScriptedInteraction::progressPercent(int)
{
}

void ScriptedInteraction::progressEnd()
{
    progress << QStringLiteral("end");
}

namespace {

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

TemporaryProgramDirectory::TemporaryProgramDirectory()
{
    copyTree(initialisedTemplate(), m_dir.path());
    m_directory = std::make_unique<app::ProgramDirectory>(m_dir.path());
}

QString testDataPath(const QString& relative)
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZELBOR_TEST_DATA")) + QLatin1Char('/')
        + relative;
}

std::unique_ptr<app::CompanySession> openCompany(const TemporaryProgramDirectory& home, int level, const QString& firma)
{
    auto session = app::CompanySession::open(home.directory(), firma);
    session->setUser({1, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), QStringLiteral("Systemu"), level});
    return session;
}

QString refusalOf(const std::function<void()>& action)
{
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
        ui.answers = {Answer::No, Answer::Yes};
        payroll::GenerujListe(*session, ui, {list, QDate(2002, 1, 31)});
        if (month.compute)
            payroll::PodliczWszystko(*session, ui, 2002, 1, list);
    }
    ui.answers.clear();
    if (month.marked)
        session->store().exec(QStringLiteral("UPDATE PA200201 SET Oznacz1 = 1"));
    if (month.copied)
        annual::AnnualCopy(*session, ui, 2002, 1).run(annual::YearToDate::WithMonth);
    return session;
}

std::unique_ptr<app::CompanySession> openDemoJanuary(const TemporaryProgramDirectory& home, ScriptedInteraction& ui)
{
    return openDemoJanuary(home, ui, DemoMonth{});
}

}  // namespace zelbor::test
