// Two clerks at once, as two real processes of zelbor-cli on one company
// (on the store the suite runs on), and a computation killed outright:
// whoever collides is told so, and the list is always whole.

#include "app/company_session.h"
#include "db/audit_trail.h"
#include "db/bulk_insert.h"
#include "db/record.h"
#include "db/store.h"
#include "db/transaction.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

constexpr int kEmployees = 800;

// DEMO's list 1 with copies of its first employee (card, place on the
// list, template entries) up to `employees` on the list.
void enlargeDemo(const TemporaryProgramDirectory& home, int employees)
{
    auto session = openCompany(home);
    db::Store& store = session->store();
    db::Transaction tx(store);
    db::BulkChange history(store, QStringLiteral("Wczytanie pracowników"),
        {QStringLiteral("KartaP"), QStringLiteral("ListPrac"), QStringLiteral("SKLADP")});
    QVariantMap card = db::rowOf([&] {
        QSqlQuery q = store.exec(QStringLiteral("SELECT * FROM KartaP WHERE IDPrac = 1"));
        q.next();
        return q;
    }());
    QList<QVariantMap> entries
        = db::rowsOf(store.exec(QStringLiteral("SELECT * FROM SKLADP WHERE IDPRAC = 1 AND IDLISTA = 1")));
    const qint64 onList = store.scalar(QStringLiteral("SELECT COUNT(*) FROM ListPrac WHERE IDLISTA = 1")).toLongLong();
    const qint64 top = store.scalar(QStringLiteral("SELECT MAX(IDPrac) FROM KartaP")).toLongLong();
    for (QVariantMap& e : entries)
        e.remove(QStringLiteral("IDSP"));
    ASSERT_FALSE(entries.isEmpty());
    db::BulkInsert cards(store, QStringLiteral("KartaP"), card.keys());
    db::BulkInsert places(store, QStringLiteral("ListPrac"), {QStringLiteral("IDPRAC"), QStringLiteral("IDLISTA")});
    db::BulkInsert templates(store, QStringLiteral("SKLADP"), entries.first().keys());
    for (qint64 id = top + 1; id <= top + employees - onList; ++id) {
        card.insert(QStringLiteral("IDPrac"), id);
        card.insert(QStringLiteral("Nazwisko"), QStringLiteral("Kopia%1").arg(id, 5, 10, QLatin1Char('0')));
        cards.insert(card.values());
        places.insert({id, 1});
        for (QVariantMap e : entries) {
            e.insert(QStringLiteral("IDPRAC"), id);
            templates.insert(e.values());
        }
    }
    history.finish();
    tx.commit();
}

struct Finished {
    int code = -1;
    QString out;
};

class CliProcesses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_cli = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZELBOR_CLI"));
        if (m_cli.isEmpty())
            FAIL() << "ZELBOR_CLI nie ustawione (ustawia je CTest)";
        enlargeDemo(home, kEmployees);
    }

    std::unique_ptr<QProcess> start(const QStringList& args)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(m_cli,
            QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--company"), QStringLiteral("DEMO"),
                QStringLiteral("--answer"), QStringLiteral("yes")}
                + args);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    static Finished finish(QProcess& p)
    {
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }

    Finished run(const QStringList& args) { return finish(*start(args)); }

    // The list of January 2002 as a newly opened session sees it.
    struct ListState {
        qint64 totals = 0;  // totals rows
        qint64 entries = 0;  // entries from the template
        qint64 computed = 0;  // tax and contribution entries
        qint64 withoutNet = 0;  // totals rows not computed
        double net = 0;
        bool operator==(const ListState&) const = default;
    };
    ListState listState()
    {
        auto session = openCompany(home);
        db::Store& store = session->store();
        if (!store.tableExists(QStringLiteral("PB200201")))
            return {};
        auto count = [&](const QString& sql) { return store.scalar(sql).toLongLong(); };
        return {count(QStringLiteral("SELECT COUNT(*) FROM PB200201 WHERE IDLISTA = 1")),
            count(QStringLiteral(
                "SELECT COUNT(*) FROM PL200201 WHERE IDLISTA = 1 AND COALESCE(TypSkl, '') NOT IN ('X', 'Y')")),
            count(QStringLiteral("SELECT COUNT(*) FROM PL200201 WHERE IDLISTA = 1 AND TypSkl IN ('X', 'Y')")),
            count(QStringLiteral("SELECT COUNT(*) FROM PB200201 WHERE IDLISTA = 1 AND NETTO IS NULL")),
            store.scalar(QStringLiteral("SELECT ROUND(SUM(NETTO), 2) FROM PB200201 WHERE IDLISTA = 1")).toDouble()};
    }

    qint64 templateEntries()
    {
        auto session = openCompany(home);
        return session->store()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM SKLADP S JOIN ListPrac L ON L.IDPRAC = S.IDPRAC AND "
                                   "L.IDLISTA = 1 JOIN SKLADNIK C ON C.IDSkladnik = S.IDSKLADNIK WHERE S.IDLISTA = 1"))
            .toLongLong();
    }

    TemporaryProgramDirectory home;

private:
    QString m_cli;
};

const QString kGenerationBusy = QStringLiteral("Tabela płac miesięcznych jest zajęta przez innego użytkownika.");

// Both at the same moment: they follow one another (the second regenerates
// what the first made) or the second is told the list is busy; never two
// lists mixed into one.
TEST_F(CliProcesses, TwoClerksGenerateTheSameListAtOnce)
{
    auto first = start({QStringLiteral("generate"), QStringLiteral("1")});
    auto second = start({QStringLiteral("generate"), QStringLiteral("1")});
    const Finished a = finish(*first);
    const Finished b = finish(*second);
    for (const Finished& f : {a, b})
        EXPECT_TRUE(f.code == 0 || (f.code == 1 && f.out.contains(kGenerationBusy))) << f.out.toStdString();
    EXPECT_TRUE(a.code == 0 || b.code == 0);
    const ListState state = listState();
    EXPECT_EQ(state.totals, kEmployees);
    EXPECT_EQ(state.entries, templateEntries());
    EXPECT_EQ(state.withoutNet, 0);
}

// Another clerk holds the company's writing: the generation in the second
// process gives up after its patience with the list's busy message and
// leaves no list; once the other is done it goes through.
TEST_F(CliProcesses, AGenerationWhileAnotherClerkWritesIsToldTheListIsBusy)
{
    auto other = openCompany(home);
    holdWriteLock(other->store());
    const Finished refused = run({QStringLiteral("generate"), QStringLiteral("1")});
    other->store().exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.out.contains(kGenerationBusy)) << refused.out.toStdString();
    EXPECT_EQ(listState().totals, 0);
    EXPECT_EQ(run({QStringLiteral("generate"), QStringLiteral("1")}).code, 0);
    EXPECT_EQ(listState().totals, kEmployees);
}

// A card edited while the list is computed: both are saved, the list is
// computed whole.
TEST_F(CliProcesses, ACardEditedWhileTheListIsComputed)
{
    ASSERT_EQ(run({QStringLiteral("generate"), QStringLiteral("1")}).code, 0);
    auto computing = start({QStringLiteral("compute"), QStringLiteral("2002-01"), QStringLiteral("1")});
    QThread::msleep(150);
    {
        auto clerk = openCompany(home);
        db::Transaction tx(clerk->store());
        clerk->store().update(QStringLiteral("KartaP"), {{QStringLiteral("Imie"), QStringLiteral("Janina")}},
            QStringLiteral("IDPrac = ?"), {2});
        tx.commit();
    }
    const Finished computed = finish(*computing);
    EXPECT_EQ(computed.code, 0) << computed.out.toStdString();
    auto session = openCompany(home);
    EXPECT_EQ(session->store().scalar(QStringLiteral("SELECT Imie FROM KartaP WHERE IDPrac = 2")).toString(),
        QStringLiteral("Janina"));
    const ListState state = listState();
    EXPECT_EQ(state.totals, kEmployees);
    EXPECT_EQ(state.withoutNet, 0);
}

// The month closed while its list is generated: either the closing came
// first and the generation is refused, or the list was generated whole
// before the month closed.
TEST_F(CliProcesses, AClosingRacingAGeneration)
{
    auto generating = start({QStringLiteral("generate"), QStringLiteral("1")});
    QThread::msleep(QRandomGenerator::global()->bounded(0, 300));
    auto closing = start({QStringLiteral("close-period")});
    const Finished generated = finish(*generating);
    const Finished closed = finish(*closing);
    EXPECT_EQ(closed.code, 0) << closed.out.toStdString();
    const ListState state = listState();
    if (generated.code == 0) {
        EXPECT_EQ(state.totals, kEmployees);
        EXPECT_EQ(state.entries, templateEntries());
        EXPECT_EQ(state.withoutNet, 0);
    } else {
        EXPECT_EQ(state.totals, 0) << generated.out.toStdString();
        EXPECT_EQ(state.entries, 0);
    }
}

// A computation killed at any moment of its run leaves the list exactly
// as the last whole computation left it.
TEST_F(CliProcesses, AKilledComputationLeavesTheListAsItWas)
{
    ASSERT_EQ(run({QStringLiteral("generate"), QStringLiteral("1")}).code, 0);
    const QStringList compute = {QStringLiteral("compute"), QStringLiteral("2002-01"), QStringLiteral("1")};
    QElapsedTimer whole;
    whole.start();
    ASSERT_EQ(run(compute).code, 0);
    const int duration = static_cast<int>(whole.elapsed());
    const ListState before = listState();
    ASSERT_EQ(before.totals, kEmployees);
    ASSERT_GT(before.computed, 0);
    int killedRunning = 0;
    for (int k = 0; k < 3; ++k) {
        auto computing = start(compute);
        QThread::msleep(QRandomGenerator::global()->bounded(duration / 5, duration * 19 / 20));
        killedRunning += computing->state() == QProcess::Running ? 1 : 0;
        computing->kill();  // SIGKILL
        computing->waitForFinished(10000);
        EXPECT_EQ(listState(), before) << "po przerwaniu " << k + 1;
    }
    EXPECT_GT(killedRunning, 0);
    EXPECT_EQ(run(compute).code, 0);
    EXPECT_EQ(listState(), before);
}

}  // namespace
}  // namespace zelbor::test
