// Generation of a monthly list for a large company: builds a company from
// the template with N employees, each with 15 template entries on the
// employment list, and generates January. Prints the time of the
// generation alone; run it under /usr/bin/time -v for the peak memory.
//
//   bench_generation [EMPLOYEES]     (default 10000)

#include "app/company_creator.h"
#include "app/company_session.h"
#include "app/program_directory.h"
#include "common/interaction.h"
#include "db/transaction.h"
#include "payroll/list_generation.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

class Answers : public zelbor::Interaction
{
public:
    void message(zelbor::MessageKind, const QString&) override { }
    zelbor::Answer ask(const QString&, zelbor::QuestionButtons) override { return zelbor::Answer::Yes; }
    void progressBegin(const QString&, const QStringList&) override { }
    void progressStepDone(int) override { }
    void progressPercent(int) override { }
    void progressEnd() override { }
};

// N employees copied from the template's first one, each with the same
// 15 entries on list 1.
void populate(const zelbor::db::Store& store, int employees)
{
    zelbor::db::Transaction tx(store);
    store.exec(QStringLiteral("DELETE FROM SKLADP"));
    store.exec(QStringLiteral("DELETE FROM ListPrac"));
    store.exec(QStringLiteral("DELETE FROM KartaP WHERE IDPrac > 1"));
    QSqlQuery card(store.database());
    card.prepare(
        QStringLiteral("INSERT INTO KartaP (IDPrac, PRACOWNI, Nazwisko, Imie, StalA, StalB, StalD, ProcA, Rok2, KUmc2, "
                       "ULmc2, A1, A2, DataZatr) SELECT ?, ?, ?, 'Jan', StalA + ? % 1000, StalB, StalD, ProcA, Rok2, "
                       "KUmc2, ULmc2, A1, A2, DataZatr FROM KartaP WHERE IDPrac = 1"));
    QSqlQuery assign(store.database());
    assign.prepare(
        QStringLiteral("INSERT INTO ListPrac (ID, IDPRAC, IDLISTA, KU, UL) VALUES (?, ?, 1, 102.25, 43.18)"));
    QSqlQuery entry(store.database());
    entry.prepare(
        QStringLiteral("INSERT INTO SKLADP (IDPRAC, IDSKLADNIK, IDLISTA, LP, ObliczWG, ILOSC, STALAIND, PROCIND, "
                       "PODATEK, ZUS, ZnR, ZnP, ZnZ, ZnO, ZnU) VALUES (?, ?, 1, ?, ?, ?, ?, ?, 1, 1, 1, 1, 1, 0, 1)"));
    // components: ZAS, FUN, STA (formula), PRE (group sum), NAD (formula), and fixed amounts
    const struct {
        int component;
        const char* group;
        double quantity, fixed, percent;
    } entries[] = {{1, "A", 1, 0, 0}, {2, "A", 1, 0, 0}, {3, "A", 1, 0, 0}, {4, "As", 0, 0, 0.2}, {5, "B", 8, 0, 0},
        {6, "B", 0, 250, 1}, {7, "B", 0, 100, 1}, {6, "B", 0, 50, 1}, {7, "B", 0, 75, 1}, {6, "B", 0, 12.5, 1},
        {8, "C", 2, 0, 0}, {13, "D", 1, 0, 0}, {14, "D", 1, 0, 0}, {15, "D", 0, 100, 1}, {17, "D", 0, 50, 1}};
    for (int id = 1; id <= employees; ++id) {
        if (id > 1) {
            card.bindValue(0, id);
            card.bindValue(1, id);
            card.bindValue(2, QStringLiteral("Pracownik%1").arg(id, 6, 10, QLatin1Char('0')));
            card.bindValue(3, id);
            card.exec();
        }
        assign.bindValue(0, id);
        assign.bindValue(1, id);
        assign.exec();
        int lp = 0;
        for (const auto& e : entries) {
            entry.bindValue(0, id);
            entry.bindValue(1, e.component);
            entry.bindValue(2, ++lp);
            entry.bindValue(3, QString::fromLatin1(e.group));
            entry.bindValue(4, e.quantity);
            entry.bindValue(5, e.fixed);
            entry.bindValue(6, e.percent);
            entry.exec();
        }
    }
    tx.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int employees = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir dir;
    const zelbor::app::ProgramDirectory directory(dir.path());
    directory.init();
    auto session = zelbor::app::CompanySession::open(directory, QStringLiteral("DEMO"));
    session->setUser({1, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), QStringLiteral("Systemu"), 0});
    populate(session->store(), employees);

    Answers answers;
    QElapsedTimer timer;
    timer.start();
    const auto result = zelbor::payroll::GenerujListe(*session, answers, {1, QDate(2002, 1, 31)});
    const qint64 ms = timer.elapsed();
    QTextStream(stdout) << "employees " << result.employees << " entries " << result.entries << " generation_ms " << ms
                        << '\n';
    return result.entries == employees * 15 ? 0 : 1;
}
