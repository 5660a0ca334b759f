/*
 * Backs the working-time register and the working-days table. WorkingTime works on one year's
 * period table, chosen at construction, and filters it by month. It reads employee rows and the
 * PolaG field catalogue, validates field names and numbers before each write, and copies month
 * values into KartaP or from one employee to the others inside transactions. WorkingDays reads and
 * saves DNIROB rows by year. Both constructors run the rights check for their menu entry and
 * create their table when it is missing.
 */
#include "personnel/working_time.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "common/input_rule.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "db/transaction.h"
#include "personnel/employee_card.h"
#include "personnel/employee_filter.h"

namespace zelbor::personnel {

using db::field;

const QStringList& WorkingTime::timeFields()
{
    // 13 time fields, Cp1 to Cp12 and Cpmc; together with the 14 break fields they are the only
    // register columns the write methods accept.
    static const QStringList fields = {QStringLiteral("Cp1"), QStringLiteral("Cp2"), QStringLiteral("Cp3"),
        QStringLiteral("Cp4"), QStringLiteral("Cp5"), QStringLiteral("Cp6"), QStringLiteral("Cp7"),
        QStringLiteral("Cp8"), QStringLiteral("Cp9"), QStringLiteral("Cp10"), QStringLiteral("Cp11"),
        QStringLiteral("Cp12"), QStringLiteral("Cpmc")};
    return fields;
}

const QStringList& WorkingTime::breakFields()
{
    static const QStringList fields = {QStringLiteral("Ch1"), QStringLiteral("Ch2"), QStringLiteral("Ch3"),
        QStringLiteral("Uw"), QStringLiteral("Ub"), QStringLiteral("Uo"), QStringLiteral("Um"), QStringLiteral("Ok"),
        QStringLiteral("Op"), QStringLiteral("Sz"), QStringLiteral("Nn"), QStringLiteral("Inne1"),
        QStringLiteral("Inne2"), QStringLiteral("Inne3")};
    return fields;
}

// The table name depends only on the year; the month is a filter in every query.
WorkingTime::WorkingTime(const app::CompanySession& session, int year, int month)
    : m_session(session), m_year(year), m_month(month), m_table(db::periodTableName(db::PeriodFamily::CP, year))
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kCzasPracy));
    // Creates the year's table when it is absent, so the queries below can rely on it.
    if (!session.store().tableExists(m_table))
        db::TworzTabeleCP(session.store(), QString::number(year));
}

QString WorkingTime::caption() const
{
    // The month is zero-padded, so month 3 gives 03 followed by a slash and the year.
    return QStringLiteral("Rejestracja czasu pracy - %1/%2").arg(m_month, 2, 10, QLatin1Char('0')).arg(m_year);
}

QList<QVariantMap> WorkingTime::catalogue(const QString& type) const
{
    // Returns the catalogue rows of one type in IDpole order. The LEFT JOIN keeps rows whose
    // Symbol matches no POLA entry, with a null Stala, and the match ignores case.
    return db::rowsOf(m_session.store().exec(
        QStringLiteral("SELECT G.IDpole, G.Pole, G.Symbol, P.Opis AS Stala, G.Opis FROM PolaG G LEFT JOIN POLA P ON "
                       "UPPER(P.Pole) = UPPER(G.Symbol) WHERE G.Typ = ? ORDER BY G.IDpole"),
        {type}));
}

void WorkingTime::describe(qint64 idPole, const QString& symbol, const QString& opis) const
{
    // An empty symbol is accepted and stores no card constant; any other symbol must name a KartaP
    // column.
    if (!symbol.isEmpty() && db::matchingField(m_session.store().columns(QStringLiteral("KartaP")), symbol).isEmpty())
        throw Error::refused(QStringLiteral("Kartoteka pracownika nie ma pola %1.").arg(symbol));
    m_session.store().update(QStringLiteral("PolaG"),
        {{QStringLiteral("Symbol"), symbol}, {QStringLiteral("Opis"), opis}}, QStringLiteral("IDpole = ?"), {idPole});
}

QVariantMap WorkingTime::row(qint64 idPrac) const
{
    // value(0) gives an empty map when the employee has no row for this month, which setValue and
    // fillFrom take as the cue to insert.
    return db::rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM %1 WHERE IDPrac = ? AND MC = ? AND ROK = ?")
                                                 .arg(m_session.store().quotedTable(m_table)),
                          {idPrac, m_month, m_year}))
        .value(0);
}

QList<QVariantMap> WorkingTime::monthRows() const
{
    // Inner join, so register rows whose IDPrac has no KartaP row are left out. NazIm joins the
    // surname and first name with a space.
    return db::rowsOf(m_session.store().exec(
        QStringLiteral(
            "SELECT K.Nazwisko || ' ' || K.Imie AS NazIm, C.* FROM %1 C JOIN KartaP K ON K.IDPrac = C.IDPrac "
            "WHERE C.MC = ? AND C.ROK = ? ORDER BY %2")
            .arg(m_session.store().quotedTable(m_table), db::dialect::employeeNameOrder(QStringLiteral("K."))),
        {m_month, m_year}));
}

QList<QVariantMap> WorkingTime::yearRows(qint64 idPrac) const
{
    return db::rowsOf(m_session.store().exec(QStringLiteral("SELECT * FROM %1 WHERE IDPrac = ? ORDER BY ROK, MC")
                                                 .arg(m_session.store().quotedTable(m_table)),
        {idPrac}));
}

QString WorkingTime::checkedField(const QString& name) const
{
    // Time fields are tried before break fields, and a name in neither list is refused, so no
    // other column can be written.
    QString f = db::matchingField(timeFields(), name);
    if (f.isEmpty())
        f = db::matchingField(breakFields(), name);
    if (f.isEmpty())
        throw Error::refused(QStringLiteral("Nieznane pole czasu pracy: %1").arg(name));
    return f;
}

QList<std::pair<QString, QString>> WorkingTime::targetConstants() const
{
    QList<std::pair<QString, QString>> constants;
    for (const QVariantMap& r :
        db::rowsOf(m_session.store().exec(QStringLiteral("SELECT Pole, Opis FROM POLA ORDER BY Symbol, Pole"))))
        constants.append({field(r, QStringLiteral("Pole")).toString(), field(r, QStringLiteral("Opis")).toString()});
    return constants;
}

QVariant WorkingTime::typedValue(const QString& name, const QString& text) const
{
    const auto value = input::number(name, text, input::NumberRange{-999999, 999999, 4});
    // When input::number gives no value, the field is written as a null of type double rather than
    // as 0.
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double));
}

void WorkingTime::setYearValue(qint64 idPrac, qint64 idCP, const QString& name, const QString& text) const
{
    const QString f = checkedField(name);
    const QVariant value = typedValue(f, text);
    auto& store = m_session.store();
    // The ownership check and the update run in one transaction.
    db::Transaction tx(store);
    // the row must be the employee's: a stale grid must not write into another's
    auto owner
        = store.exec(QStringLiteral("SELECT IDPrac FROM %1 WHERE IDCP = ?").arg(store.quotedTable(m_table)), {idCP});
    // Refused both when the IDCP no longer exists and when it belongs to another employee.
    if (!owner.next() || owner.value(0).toLongLong() != idPrac)
        throw Error::refused(QStringLiteral("Ten wiersz czasu pracy nie należy już do pracownika - odśwież okno."));
    store.update(m_table, {{f, value}}, QStringLiteral("IDCP = ?"), {idCP});
    tx.commit();
}

void WorkingTime::setValue(qint64 idPrac, const QString& name, const QString& text) const
{
    const QString f = checkedField(name);
    const QVariant value = typedValue(f, text);
    auto& store = m_session.store();
    // With no row for the month yet, the first value typed inserts it with IDPrac, MC and ROK;
    // later values update it by IDCP.
    const QVariantMap existing = row(idPrac);
    if (existing.isEmpty()) {
        store.insert(m_table,
            {{QStringLiteral("IDPrac"), idPrac}, {QStringLiteral("MC"), m_month}, {QStringLiteral("ROK"), m_year},
                {f, value}});
    } else {
        store.update(m_table, {{f, value}}, QStringLiteral("IDCP = ?"), {field(existing, QStringLiteral("IDCP"))});
    }
}

int WorkingTime::copyToCards(bool onlyNonZero) const
{
    auto& store = m_session.store();
    const QStringList cardColumns = store.columns(QStringLiteral("KartaP"));
    QList<std::pair<QString, QString>> mapping;  // register field -> card field
    // A catalogue row counts only when its trimmed Symbol matches a KartaP column and its Pole is
    // a register field; checkedField then gives that field's listed spelling.
    for (const QString& type : {QStringLiteral("CP"), QStringLiteral("PR")}) {
        for (const QVariantMap& c : catalogue(type)) {
            const QString target
                = db::matchingField(cardColumns, field(c, QStringLiteral("Symbol")).toString().trimmed());
            const QString source = field(c, QStringLiteral("Pole")).toString();
            if (!target.isEmpty()
                && (timeFields().contains(source, Qt::CaseInsensitive)
                    || breakFields().contains(source, Qt::CaseInsensitive)))
                mapping.append({checkedField(source), target});
        }
    }
    db::Transaction tx(store);
    int changed = 0;
    // Every register row of the month, in IDCP order, is handled inside one transaction.
    for (const QVariantMap& r : db::rowsOf(store.exec(
             QStringLiteral("SELECT * FROM %1 WHERE MC = ? AND ROK = ? ORDER BY IDCP").arg(store.quotedTable(m_table)),
             {m_month, m_year}))) {
        QVariantMap values;
        for (const auto& [source, target] : mapping) {
            const double value = field(r, source).toDouble();
            // With onlyNonZero, only values above 0 are copied; e.g. Cp1 160 and Cp2 0 write only
            // Cp1's card field.
            if (value > 0 || !onlyNonZero)
                values.insert(target, value);
        }
        // Rows with nothing to copy neither update KartaP nor count toward the returned number.
        if (values.isEmpty())
            continue;
        store.update(
            QStringLiteral("KartaP"), values, QStringLiteral("IDPrac = ?"), {field(r, QStringLiteral("IDPrac"))});
        ++changed;
    }
    tx.commit();
    return changed;
}

int WorkingTime::fillFrom(qint64 idPrac, bool onlyNonZero, const EmployeeFilter* filter) const
{
    // The source is the given employee's month row; only its time fields are copied, not the break
    // fields.
    const QVariantMap source = row(idPrac);
    auto& store = m_session.store();
    db::Transaction tx(store);
    int filled = 0;
    // The targets are the employees the filter lists, skipping the source employee.
    for (const QVariantMap& e : EmployeeFile(m_session).employees(Employment::All, EmployeeOrder::Name, filter)) {
        const qint64 id = field(e, QStringLiteral("IDPrac")).toLongLong();
        if (id == idPrac)
            continue;
        const QVariantMap existing = row(id);
        QVariantMap values;
        for (const QString& f : timeFields()) {
            const double value = field(source, f).toDouble();
            // An employee with no row gets all 13 time fields, zeros included. E.g. source Cp1 8
            // and Cp2 0 with onlyNonZero update an existing row with Cp1 only, but insert Cp2 0 as
            // well.
            if (value != 0 || !onlyNonZero || existing.isEmpty())
                values.insert(f, value);
        }
        if (existing.isEmpty()) {
            values.insert(QStringLiteral("IDPrac"), id);
            values.insert(QStringLiteral("MC"), m_month);
            values.insert(QStringLiteral("ROK"), m_year);
            store.insert(m_table, values);
        } else if (!values.isEmpty()) {
            store.update(m_table, values, QStringLiteral("IDCP = ?"), {field(existing, QStringLiteral("IDCP"))});
        }
        ++filled;
    }
    tx.commit();
    return filled;
}

WorkingDays::WorkingDays(const app::CompanySession& session) : m_session(session)
{
    // DNIROB is created by TworzTabeleSrednich when it is missing.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kDniRobocze));
    if (!session.store().tableExists(QStringLiteral("DNIROB")))
        db::TworzTabeleSrednich(session.store());
}

QList<QVariantMap> WorkingDays::ofYear(int year) const
{
    return db::rowsOf(
        m_session.store().exec(QStringLiteral("SELECT * FROM DNIROB WHERE ROK = ? ORDER BY MC, IDDR"), {year}));
}

qint64 WorkingDays::save(int year, const QVariantMap& row) const
{
    // The month must be 1 to 12; e.g. MC 13, or a non-numeric MC that toInt turns into 0, is
    // refused.
    const int month = field(row, QStringLiteral("MC")).toInt();
    if (month < 1 || month > 12)
        throw Error::refused(QStringLiteral("Miesiąc musi być liczbą od 1 do 12."));
    // ROK comes from the argument, never from the row; DniR1 and DniR2 are stored as given.
    const QVariantMap values = {{QStringLiteral("MC"), month}, {QStringLiteral("ROK"), year},
        {QStringLiteral("DniR1"), field(row, QStringLiteral("DniR1"))},
        {QStringLiteral("DniR2"), field(row, QStringLiteral("DniR2"))}};
    const qint64 id = field(row, QStringLiteral("IDDR")).toLongLong();
    // A positive IDDR updates that row and returns the same id; otherwise a new row is inserted
    // and insert's result is returned.
    if (id > 0) {
        m_session.store().update(QStringLiteral("DNIROB"), values, QStringLiteral("IDDR = ?"), {id});
        return id;
    }
    return m_session.store().insert(QStringLiteral("DNIROB"), values);
}

void WorkingDays::remove(qint64 idDR) const
{
    m_session.store().exec(QStringLiteral("DELETE FROM DNIROB WHERE IDDR = ?"), {idDR});
}

}  // namespace zelbor::personnel
