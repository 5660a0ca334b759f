#include "queries/user_statement.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "app/users.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/company_views.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/sql_names.h"
#include "db/sql_script.h"
#include "db/statement_check.h"
#include "db/store.h"
#include "db/transaction.h"

#include <QSqlRecord>

#include <optional>

namespace zelbor::queries {

namespace {

struct EngineMessage {
    const char* marker;  // part of the engine's text
    int tailFrom;  // where the named object starts (counted from 1), 0: the whole text, -1: after the marker
    const char* message;
    const char* tailEnd = nullptr;  // where the named object ends, when something follows it
};

// The old engine's texts keep the positions its messages were cut at; the
// present engines name the object after the marker (SQLite) or between the
// marker and "does not exist" (the server, quoted or qualified).
const EngineMessage kEngineMessages[] = {
    {"Table does not exist.", 57, "Brak pliku: %1"},
    {"Token not found.", 18, "Błąd składni SQL: %1"},
    {"Invalid use of keyword.", 24, "Błąd składni SQL: %1"},
    {"Invalid field name.", 20, "Użyto nazwy nieistniejącego pola: %1"},
    {"no such table: ", -1, "Brak pliku: %1"},
    {"no such column: ", -1, "Użyto nazwy nieistniejącego pola: %1"},
    {"relation ", -1, "Brak pliku: %1", " does not exist"},
    {"column ", -1, "Użyto nazwy nieistniejącego pola: %1", " does not exist"},
    {"syntax error", 0, "Błąd składni SQL: %1"},
    {"incomplete input", 0, "Błąd składni SQL: %1"},
    {"unrecognized token", 0, "Błąd składni SQL: %1"},
};

// The object named by the engine's text from `at`, or nothing when the text
// does not go on as the entry expects.
std::optional<QString> namedObject(const QString& engineText, const EngineMessage& m, qsizetype at)
{
    QString tail = engineText;
    if (m.tailFrom < 0)
        tail = engineText.mid(at + QLatin1String(m.marker).size());
    else if (m.tailFrom > 0)
        tail = engineText.mid(m.tailFrom - 1);
    if (m.tailEnd) {
        const qsizetype end = tail.indexOf(QLatin1String(m.tailEnd));
        if (end < 0)
            return std::nullopt;
        tail = tail.left(end).remove(QLatin1Char('"'));
    }
    return tail.trimmed();
}

db::StatementPolicy policyFor(const app::CompanySession& session)
{
    const app::User& user = session.signedInUser();
    db::StatementPolicy policy;
    policy.mayWrite = !session.isReadOnly() && app::mayRun(user, app::menuEntry(app::menu::kZapytaniaSql).tag);
    if (user.priorytet > 1)
        policy.mayRead = isPersonnelTable;
    return policy;
}

[[noreturn]] void rethrowInClerksWords(const Error& e, const QString& statement)
{
    if (e.kind() == Error::Kind::Refused)
        throw e;
    throw Error(engineErrorMessage(db::engineText(e.message()), statement), e.kind());
}

// Checked with the views of the company's rows of the program tables in
// place. A statement that changes data runs without the history's view
// (its record of the change goes to the history itself, which the view
// would stand in for), so one that changes data or fails with the view is
// checked again without it, and that check decides.
db::StatementAccess checkWithViews(
    const app::CompanySession& session, const QString& statement, db::StatementPolicy policy, bool withHistory)
{
    auto& store = session.store();
    if (withHistory) {
        try {
            const db::CompanyViews views(store, session.firma(), true);
            policy.programViews = views.names();
            db::StatementAccess access = db::checkStatement(store, statement, policy);
            if (!access.writes)
                return access;
        } catch (const Error&) {
            // decided by the check without the history's view
        }
    }
    const db::CompanyViews views(store, session.firma(), false);
    policy.programViews = views.names();
    return db::checkStatement(store, statement, policy);
}

}  // namespace

StatementResult resultOf(QSqlQuery& q)
{
    StatementResult result;
    const QSqlRecord record = q.record();
    result.columns = db::resultNames(q);
    result.amounts = QList<bool>(record.count(), false);
    while (q.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i) {
            const QVariant value = q.value(i);
            // an empty value says nothing: the server gives it the column's
            // type, SQLite none, and both must read the same
            if (!value.isNull() && value.typeId() == QMetaType::Double)
                result.amounts[i] = true;
            row << value;
        }
        result.rows << row;
    }
    return result;
}

QString engineErrorMessage(const QString& engineText, const QString& statement)
{
    for (const auto& m : kEngineMessages) {
        const qsizetype at = engineText.indexOf(QLatin1String(m.marker));
        if (at < 0)
            continue;
        if (const auto name = namedObject(engineText, m, at))
            return QString::fromUtf8(m.message).arg(db::spelledAsIn(statement, *name));
    }
    return QStringLiteral("Błąd wykonania zapytania SQL: %1").arg(engineText);
}

bool isPersonnelTable(const QString& table)
{
    static const QStringList personnel = {QStringLiteral("KartaP"), QStringLiteral("TABUS"), QStringLiteral("Banki"),
        QStringLiteral("TabEtat"), QStringLiteral("Rodzina"), QStringLiteral("KartaSA"), QStringLiteral("KartaAB"),
        QStringLiteral("TabAB"), QStringLiteral("KartaBA"), QStringLiteral("KartaUP"), QStringLiteral("KartaPop"),
        QStringLiteral("TABODDZ"), QStringLiteral("TabWyd"), QStringLiteral("TabDzial"), QStringLiteral("TabGrZaw"),
        QStringLiteral("Zlecenia"), QStringLiteral("DNIROB"), QStringLiteral("M_MC"), QStringLiteral("M_ROK"),
        QStringLiteral("SYMZUS"), QStringLiteral("KodA"), QStringLiteral("KodB"), QStringLiteral("KodC")};
    if (personnel.contains(table, Qt::CaseInsensitive))
        return true;
    const auto period = db::parsePeriodTableName(table);
    return period
        && (period->family == db::PeriodFamily::ZLmc || period->family == db::PeriodFamily::ZLrok
            || period->family == db::PeriodFamily::CP);
}

StatementResult runUserStatement(
    const app::CompanySession& session, Interaction& ui, const QString& sql, QuerySource source)
{
    if (source == QuerySource::Workbench)
        app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kZapytaniaSql));
    const QStringList statements = db::splitStatements(sql);
    if (statements.isEmpty())
        throw Error::refused(QStringLiteral("Brak zapytania SQL."));
    if (statements.size() > 1)
        throw Error::refused(QStringLiteral("Proszę podać jedno zapytanie SQL naraz."));

    auto& store = session.store();
    const QString statement = store.mapFileNames(statements.first());
    db::StatementPolicy policy = policyFor(session);
    // compiled once with writes allowed, to tell the clerk why a change is refused
    db::StatementPolicy probe = policy;
    probe.mayWrite = true;
    const bool mayReadHistory = app::mayRun(session.signedInUser(), app::menuEntry(app::menu::kHistoriaZmian).tag);
    db::StatementAccess access;
    try {
        access = checkWithViews(session, statement, probe, mayReadHistory);
    } catch (const Error& e) {
        rethrowInClerksWords(e, statement);
    }
    if (access.writes) {
        if (session.isReadOnly())
            throw Error::refused(QStringLiteral("Firma %1 jest otwarta tylko do odczytu: zapytanie zmieniające "
                                                "dane nie zostanie wykonane.")
                                     .arg(session.firma()));
        if (!policy.mayWrite)
            throw Error::refused(app::refusalMessage(session.signedInUser(), QStringLiteral("Zapytania SQL")));
        if (ui.ask(QStringLiteral("Zapytanie zmieni dane firmy %1. Wykonać je?").arg(session.firma()),
                QuestionButtons::YesNo)
            != Answer::Yes)
            throw Error::refused(QStringLiteral("Zapytanie nie zostało wykonane."));
    }

    std::optional<db::Transaction> tx;
    if (access.writes)
        tx.emplace(store);
    StatementResult result;
    try {
        // a changing statement's record of changes goes to the history the
        // view would stand in for: no view of it then
        const db::CompanyViews views(store, session.firma(), mayReadHistory && !access.writes);
        policy.programViews = views.names();
        db::StatementGuard guard(store, policy);
        QSqlQuery q = store.exec(statement);
        if (q.isSelect())
            result = resultOf(q);
        else
            result.rowsAffected = q.numRowsAffected();
    } catch (const Error& e) {
        rethrowInClerksWords(e, statement);
    }
    if (tx)
        tx->commit();
    return result;
}

}  // namespace zelbor::queries
