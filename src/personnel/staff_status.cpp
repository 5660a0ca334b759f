/*
 * Builds the staffing list of employees on a chosen day, the dictionaries used to narrow it and a
 * printable report of it. Each public function first checks the user's right to the staffing menu
 * entry. staffOnDay joins KartaP with the branch, division, department and group dictionaries, so
 * each row carries the names the report prints. staffReport only lays out the rows it is given, in
 * their order. staffDictionaryKey turns a dictionary name back into the key a StaffFilter holds.
 */
#include "personnel/staff_status.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/text_format.h"
#include "db/record.h"
#include "db/store.h"

namespace zelbor::personnel {

namespace {

struct DictionaryTable {
    const char* table;
    const char* key;  // in the dictionary
    // It can differ from key: for Group the card column is IdGrZaw while the dictionary's is
    // IdGrZawod.
    const char* cardKey;  // on the card
};

DictionaryTable tableOf(StaffDictionary dictionary)
{
    switch (dictionary) {
    case StaffDictionary::Branch: return {"TABODDZ", "IdOddzial", "IdOddzial"};
    case StaffDictionary::Division: return {"TabWyd", "IdWydzial", "IdWydzial"};
    case StaffDictionary::Department: return {"TabDzial", "IdDzial", "IdDzial"};
    case StaffDictionary::Group: return {"TabGrZaw", "IdGrZawod", "IdGrZaw"};
    }
    // Reached only for a value outside the four enumerators, and then falls back to branches.
    return {"TABODDZ", "IdOddzial", "IdOddzial"};
}

void checkRights(const app::CompanySession& session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kStanZatrudnienia));
}

}  // namespace

QList<QVariantMap> staffOnDay(
    const app::CompanySession& session, StaffMode mode, const QDate& day, const StaffFilter& filter)
{
    checkRights(session);
    QString where;
    QVariantList params;
    switch (mode) {
    case StaffMode::Employed:
        // dismissed on the day itself: no longer employed
        where = QStringLiteral("K.DataZatr <= ? AND (K.DataZwol IS NULL OR K.DataZwol > ?)");
        params << day << day;
        break;
    case StaffMode::Dismissed:
        where = QStringLiteral("K.DataZwol <= ?");
        params << day;
        break;
    // A condition true for every row, so each narrowing clause below can start with " AND".
    case StaffMode::All: where = QStringLiteral("K.IDPrac IS NOT NULL"); break;
    }
    // The column names are fixed literals. Only the keys are bound, in the same order as the
    // placeholders they fill.
    const std::pair<const std::optional<qint64>*, const char*> narrowing[] = {{&filter.division, "K.IdWydzial"},
        {&filter.branch, "K.IdOddzial"}, {&filter.department, "K.IdDzial"}, {&filter.group, "K.IdGrZaw"}};
    for (const auto& [key, column] : narrowing) {
        if (*key) {
            where += QStringLiteral(" AND %1 = ?").arg(QString::fromLatin1(column));
            params << **key;
        }
    }
    // LEFT JOINs keep an employee who has no branch, division, department or group, with that name
    // left empty. Rows are ordered by the dictionary names, then by surname and first name.
    return db::rowsOf(session.store().exec(
        QStringLiteral(
            "SELECT O.Nazwa AS Oddzial, W.Nazwa AS Wydzial, D.Nazwa AS Dzial, G.Nazwa AS GrupaZaw, "
            "K.Nazwisko, K.Imie, K.DataZatr, K.DataZwol, K.IDPrac, K.PRACOWNI, K.IdOddzial AS IDOddzial, "
            "K.IdWydzial AS IDWydzial, K.IdDzial AS IDDzial, K.IdGrZaw AS IDGrZawod FROM KartaP K "
            "LEFT JOIN TABODDZ O ON O.IdOddzial = K.IdOddzial LEFT JOIN TabWyd W ON W.IdWydzial = K.IdWydzial "
            "LEFT JOIN TabDzial D ON D.IdDzial = K.IdDzial LEFT JOIN TabGrZaw G ON G.IdGrZawod = K.IdGrZaw "
            "WHERE %1 ORDER BY O.Nazwa, W.Nazwa, D.Nazwa, G.Nazwa, K.Nazwisko, K.Imie")
            .arg(where),
        params));
}

QList<QVariantMap> staffDictionary(const app::CompanySession& session, StaffDictionary dictionary)
{
    checkRights(session);
    const DictionaryTable t = tableOf(dictionary);
    // The table and key come from tableOf, never from typed text.
    return db::rowsOf(session.store().exec(QStringLiteral("SELECT %2 AS Id, Nazwa FROM %1 ORDER BY %2")
                                               .arg(QString::fromLatin1(t.table), QString::fromLatin1(t.key))));
}

std::optional<qint64> staffDictionaryKey(
    const app::CompanySession& session, StaffDictionary dictionary, const QString& name)
{
    // Names are compared exactly, letter case included. When names repeat, the lowest key wins;
    // when none matches, nullopt. Each call reads the dictionary again.
    for (const QVariantMap& row : staffDictionary(session, dictionary)) {
        if (db::field(row, QStringLiteral("Nazwa")).toString() == name)
            return db::field(row, QStringLiteral("Id")).toLongLong();
    }
    return std::nullopt;
}

reports::ListReport staffReport(
    const app::CompanySession& session, StaffMode mode, const QDate& day, const QList<QVariantMap>& rows)
{
    checkRights(session);
    reports::ListReport report;
    const QString date = DataDD_MM_RRRR(day);
    // The Employed and Dismissed titles carry the day; the All title has none.
    report.title = mode == StaffMode::Employed ? QStringLiteral("Stan zatrudnienia na dzień %1").arg(date)
        : mode == StaffMode::Dismissed         ? QStringLiteral("Pracownicy zwolnieni do dnia %1").arg(date)
                                               : QStringLiteral("Wszyscy pracownicy");
    report.headerLines << db::field(app::loadParameters(session), QStringLiteral("NazwaFirmy")).toString();
    report.columns = {{QStringLiteral("Lp."), QString(), 12}, {QStringLiteral("Nazwisko"), QString(), 40},
        {QStringLiteral("Imię"), QString(), 28}, {QStringLiteral("Grupa zawodowa"), QString(), 30},
        {QStringLiteral("Dział"), QString(), 30}, {QStringLiteral("Wydział"), QString(), 25},
        {QStringLiteral("Oddział"), QString(), 25}};
    QList<reports::ListRow> lines;
    for (const QVariantMap& r : rows) {
        // Numbers rows from 1 in the order given: "1.", "2.", and so on.
        const QString number = QString::number(lines.size() + 1) + QLatin1Char('.');
        lines << reports::ListRow::single(
            {number, db::field(r, QStringLiteral("Nazwisko")), db::field(r, QStringLiteral("Imie")),
                db::field(r, QStringLiteral("GrupaZaw")), db::field(r, QStringLiteral("Dzial")),
                db::field(r, QStringLiteral("Wydzial")), db::field(r, QStringLiteral("Oddzial"))});
    }
    report.setRows(lines);
    // Nothing is summed. The closing line counts every row passed in.
    report.summarySums = false;
    report.closingLines << QStringLiteral("liczba pracowników: %1").arg(rows.size());
    return report;
}

}  // namespace zelbor::personnel
