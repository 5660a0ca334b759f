#include "app/change_history.h"
#include "app/company_backup.h"
#include "app/company_session.h"
#include "app/user_admin.h"
#include "common/error.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "payroll/list_generation.h"
#include "payroll/month_lists.h"
#include "payroll/tax_corrections.h"
#include "queries/user_statement.h"
#include "test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class ChangeHistory : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;

    QList<db::AuditRow> history(std::unique_ptr<app::CompanySession>& session, const QString& table = {})
    {
        db::AuditFilter filter;
        filter.table = table;
        return app::HistoriaZmian(*session, filter);
    }

    static QJsonObject json(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }
};

// A card change and a hand correction of the advance: who, which row, the
// changed fields only, with their old and new values.
TEST_F(ChangeHistory, ACardChangeAndACorrectionAreRecordedWithOldAndNewValues)
{
    auto demo = openDemoJanuary(home, ui);
    const QString user = demo->signedInUser().symbol;
    demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 2500, Imie = Imie WHERE IDPrac = 1"));
    const auto cards = history(demo, QStringLiteral("KartaP"));
    ASSERT_EQ(cards.size(), 1);
    const db::AuditRow& card = cards.first();
    EXPECT_EQ(card.user, user);
    EXPECT_EQ(card.operation, QStringLiteral("Zmiana"));
    EXPECT_EQ(json(card.key).value(QStringLiteral("IDPrac")).toInt(), 1);
    EXPECT_EQ(json(card.newValues).keys(), QStringList{QStringLiteral("StalA")});  // Imie did not change
    EXPECT_DOUBLE_EQ(json(card.newValues).value(QStringLiteral("StalA")).toDouble(), 2500);
    EXPECT_TRUE(json(card.oldValues).contains(QStringLiteral("StalA")));
    EXPECT_TRUE(app::describeChange(card).first().startsWith(QStringLiteral("StalA: ")));

    const qint64 tax = demo->store()
                           .scalar(QStringLiteral("SELECT IDSP FROM PL200201 WHERE IDPRAC = 1 AND ObliczWG = 'X' "
                                                  "AND NOT CzyUbZDR"))
                           .toLongLong();
    const double before
        = demo->store().scalar(QStringLiteral("SELECT KwotaC FROM PL200201 WHERE IDSP = ?"), {tax}).toDouble();
    ui.answers = {Answer::Yes};
    ASSERT_TRUE(payroll::TaxCorrections(*demo, 2002, 1).correct(ui, tax, {{QStringLiteral("KwotaC"), before - 5}}));
    const auto entries = history(demo, QStringLiteral("PL200201"));
    const auto corrected = std::find_if(entries.cbegin(), entries.cend(),
        [&](const db::AuditRow& r) { return json(r.key).value(QStringLiteral("IDSP")).toInteger() == tax; });
    ASSERT_NE(corrected, entries.cend());
    EXPECT_DOUBLE_EQ(json(corrected->oldValues).value(QStringLiteral("KwotaC")).toDouble(), before);
    EXPECT_DOUBLE_EQ(json(corrected->newValues).value(QStringLiteral("KwotaC")).toDouble(), before - 5);
    EXPECT_EQ(corrected->user, user);
    EXPECT_FALSE(history(demo, QStringLiteral("PB200201")).isEmpty());  // the totals moved with it
}

// A change rolled back leaves no record; the history refuses to be changed;
// a password's hash never reaches it.
TEST_F(ChangeHistory, RolledBackChangesLeaveNothingAndTheHistoryOnlyGrows)
{
    auto demo = openCompany(home);
    const qsizetype before = history(demo).size();
    {
        db::Transaction tx(demo->store());
        demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 1"));
        demo->store().exec(QStringLiteral("DELETE FROM KartaAB"));
    }
    EXPECT_EQ(history(demo).size(), before);

    demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 1 WHERE IDPrac = 1"));
    ASSERT_EQ(history(demo).size(), before + 1);
    EXPECT_THROW(demo->store().exec(QStringLiteral("DELETE FROM HISTZMIAN")), Error);
    EXPECT_THROW(demo->store().exec(QStringLiteral("UPDATE HISTZMIAN SET Uzytkownik = 'X'")), Error);
    EXPECT_EQ(history(demo).size(), before + 1);

    app::UserRow admin = app::listUsers(*demo).first();
    app::setUserPassword(*demo, admin.id, QStringLiteral("tajne1"));
    const auto users = history(demo, QStringLiteral("UZYTKOWN"));
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(
        json(users.first().newValues).value(QStringLiteral("Haslo")).toString(), QStringLiteral("*** (zmienione)"));
    EXPECT_FALSE(users.first().oldValues.contains(QStringLiteral("tajne1")));
    EXPECT_FALSE(users.first().newValues.contains(QStringLiteral("tajne1")));
}

// A generation is one row with its counts, not a row per entry; a wrong
// regeneration undone by restoring the copy taken before it still shows
// who regenerated, and the restore itself.
TEST_F(ChangeHistory, BulkWorkIsOneRowAndTheHistorySurvivesARestore)
{
    auto demo = openDemoJanuary(home, ui);
    const auto generated = history(demo);
    ASSERT_EQ(generated.size(), 2);  // the generation and the computation
    EXPECT_TRUE(generated.at(1).operation.startsWith(QStringLiteral("Wygenerowanie listy 1 za 01/2002")));
    EXPECT_GT(json(generated.at(1).newValues).value(QStringLiteral("pozycji")).toInt(), 0);
    EXPECT_TRUE(generated.at(0).operation.startsWith(QStringLiteral("Obliczenie listy 1 za 01/2002")));

    ui.answers = {Answer::No, Answer::Yes};
    payroll::GenerujListe(*demo, ui, {1, QDate(2002, 1, 31)});
    const auto copies = app::backupsOf(home.directory(), QStringLiteral("DEMO"));
    ASSERT_EQ(copies.size(), 1);
    ui.answers = {Answer::Yes};
    ASSERT_TRUE(app::OdtworzFirme(*demo, ui, copies.first().path));
    const auto after = history(demo);
    ASSERT_GE(after.size(), 3);
    EXPECT_TRUE(after.first().operation.startsWith(QStringLiteral("Odtworzenie kopii z dnia")));
    const auto regenerated = std::find_if(after.cbegin(), after.cend(),
        [](const db::AuditRow& r) { return r.operation.startsWith(QStringLiteral("Ponowne wygenerowanie listy 1")); });
    ASSERT_NE(regenerated, after.cend());
    EXPECT_EQ(regenerated->user, demo->signedInUser().symbol);

    // changes after the restore are recorded again
    demo->store().exec(QStringLiteral("UPDATE KartaP SET StalA = 1 WHERE IDPrac = 1"));
    EXPECT_EQ(history(demo, QStringLiteral("KartaP")).size(), 1);

    const QString file = QFileInfo(home.path() + QStringLiteral("/historia.txt")).absoluteFilePath();
    app::exportHistory(*demo, history(demo), file);
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(exported.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Kiedy\tUżytkownik\tTabela")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ponowne wygenerowanie listy 1")));
}

// Deleting a month's list is one row naming the list, not a row per entry.
TEST_F(ChangeHistory, DeletingAMonthsListIsOneRow)
{
    auto demo = openDemoJanuary(home, ui);
    const qsizetype before = history(demo).size();
    ui.answers = {Answer::Yes};
    ASSERT_TRUE(payroll::deleteMonthList(*demo, ui, 2002, 1, 1));
    const auto after = history(demo);
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_TRUE(after.first().operation.startsWith(QStringLiteral("Usunięcie listy 1 za 01/2002")));
    EXPECT_GT(json(after.first().newValues).value(QStringLiteral("wierszy")).toInt(), 10);
    EXPECT_EQ(after.first().user, demo->signedInUser().symbol);
}

// Of the month tables only those from the settlement year on are watched
// when a company opens; an older month written by a user's statement is
// watched first, so that change is recorded too.
TEST_F(ChangeHistory, AnOlderMonthWrittenByAUsersStatementIsRecorded)
{
    {
        auto demo = openCompany(home);
        db::TworzTabeleMC(demo->store(), 1999, 12);
        demo->store().exec(QStringLiteral("INSERT INTO PB199912 (ID, IDPRAC, IDLISTA, BRUTTO) VALUES (1, 1, 1, 100)"));
    }
    auto demo = openCompany(home);
    const qsizetype before = history(demo, QStringLiteral("PB199912")).size();
    // not watched on SQLite: the program never does it; the server's
    // triggers watch every table whatever writes it
    const qsizetype watchedAlways = onTestServer() ? 1 : 0;
    demo->store().exec(QStringLiteral("UPDATE PB199912 SET BRUTTO = 150"));
    EXPECT_EQ(history(demo, QStringLiteral("PB199912")).size(), before + watchedAlways);
    ui.answers = {Answer::Yes};
    queries::runUserStatement(
        *demo, ui, QStringLiteral("UPDATE PB199912 SET BRUTTO = 200"), queries::QuerySource::Workbench);
    const auto rows = history(demo, QStringLiteral("PB199912"));
    ASSERT_EQ(rows.size(), before + watchedAlways + 1);
    EXPECT_DOUBLE_EQ(json(rows.first().oldValues).value(QStringLiteral("BRUTTO")).toDouble(), 150);
    EXPECT_DOUBLE_EQ(json(rows.first().newValues).value(QStringLiteral("BRUTTO")).toDouble(), 200);
}

// The annual register is pay data like the month's lists: a clerk's
// statement that changes it is recorded row by row; the copy run itself is
// one row of the history.
TEST_F(ChangeHistory, ChangesToTheAnnualRegisterAreRecorded)
{
    DemoMonth month;
    month.copied = true;
    auto demo = openDemoJanuary(home, ui, month);
    // the copy run: one row, named after the first of its tables
    const auto copy = history(demo, QStringLiteral("ROK2002"));
    ASSERT_EQ(copy.size(), 1);
    EXPECT_TRUE(copy.first().operation.startsWith(QStringLiteral("Przepisanie 1/2002")))
        << copy.first().operation.toStdString();
    for (const char* table : {"PR2002", "PS2002", "SK2002", "KasaPR"})
        EXPECT_TRUE(history(demo, QString::fromLatin1(table)).isEmpty()) << table;
    const struct {
        const char* statement;
        const char* table;
        const char* operation;
    } changes[] = {
        {"UPDATE PR2002 SET DochOpOS = DochOpOS + 10000, ZaliczkaOS = 0 WHERE IDPRAC = 1", "PR2002", "Zmiana"},
        {"DELETE FROM ROK2002 WHERE IDPRAC = 2", "ROK2002", "Usunięcie"},
        {"UPDATE SK2002 SET KwotaC = KwotaC + 1 WHERE IDPRAC = 1 AND TypSkl = 'X'", "SK2002", "Zmiana"},
        {"INSERT INTO KasaPR (IDKasa, IDPrac, Wklad, MC, ROK) VALUES (1, 1, 50, 1, 2002)", "KasaPR", "Dodanie"},
    };
    for (const auto& c : changes) {
        ui.answers = {Answer::Yes};
        queries::runUserStatement(*demo, ui, QString::fromUtf8(c.statement), queries::QuerySource::Workbench);
        const auto rows = history(demo, QString::fromLatin1(c.table));
        ASSERT_FALSE(rows.isEmpty()) << c.statement;
        EXPECT_EQ(rows.first().operation, QString::fromUtf8(c.operation)) << c.statement;
        EXPECT_EQ(rows.first().user, demo->signedInUser().symbol) << c.statement;
    }
    const auto pr = history(demo, QStringLiteral("PR2002"));
    EXPECT_TRUE(json(pr.first().newValues).contains(QStringLiteral("DochOpOS")));
}

}  // namespace
}  // namespace zelbor::test
