/*
 * Keeps employees' absences in KartaAB, each of a kind from TabAB, and keeps the card totals in
 * KartaP in step with them. Listing reads the rows and adds day counts from absenceDays; save and
 * remove change KartaAB and then call recount for that employee before committing. recount zeroes
 * the total fields and writes, per employee and per field a kind names, the days of absences
 * starting in the object's year. Construction hands the signed-in user and the card menu entry to
 * SprawdzPrawa.
 */
#include "personnel/absences.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "common/input_rule.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/transaction.h"

#include <QSqlQuery>

#include <cmath>

namespace zelbor::personnel {

using db::field;

AbsenceDays absenceDays(const QDate& from, const QDate& to)
{
    AbsenceDays days;
    if (!from.isValid() || !to.isValid() || to < from)
        return days;
    // Both ends count: a Friday to the next Monday gives 4 days, 2 of them Monday to Friday, 1
    // Saturday and 1 Sunday, and a single day gives 1. Qt numbers the days Monday 1 to Sunday 7.
    days.dni = static_cast<int>(from.daysTo(to)) + 1;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        switch (d.dayOfWeek()) {
        case 6: ++days.dniS; break;
        case 7: ++days.dniN; break;
        default: ++days.dniR;
        }
    }
    return days;
}

const QStringList& Absences::totalFields()
{
    static const QStringList fields = {QStringLiteral("UrWypRok"), QStringLiteral("UrSzkWyk"),
        QStringLiteral("OpiekaND"), QStringLiteral("Opiek"), QStringLiteral("Macierz"), QStringLiteral("UrOkol"),
        QStringLiteral("UrBezp"), QStringLiteral("DniNN"), QStringLiteral("DniCh")};
    return fields;
}

Absences::Absences(const app::CompanySession& session, int year) : m_session(session), m_year(year)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kKartoteki));
}

QList<QVariantMap> Absences::of(qint64 idPrac, std::optional<int> year, const QString& kind) const
{
    // The left join keeps an absence whose kind is missing from TabAB, with Opis and Pole empty.
    QString sql
        = QStringLiteral("SELECT A.IDAB, A.IDPrac, A.Symbol, B.OpisAB AS Opis, B.Pole, A.OD, A.DO FROM KartaAB A "
                         "LEFT JOIN TabAB B ON B.Symbol = A.Symbol WHERE A.IDPrac = ?");
    QVariantList params = {idPrac};
    if (year) {
        // The year is matched against the first four characters of the stored first and last day,
        // so an absence that starts before the year and ends after it is not listed for it.
        sql += QStringLiteral(" AND (substr(A.OD, 1, 4) = ? OR substr(A.DO, 1, 4) = ?)");
        params << QString::number(*year) << QString::number(*year);
    }
    if (!kind.isEmpty()) {
        sql += QStringLiteral(" AND A.Symbol = ?");
        params << kind;
    }
    QList<QVariantMap> rows
        = db::rowsOf(m_session.store().exec(sql + QStringLiteral(" ORDER BY A.OD, A.IDAB"), params));
    for (QVariantMap& row : rows) {
        const AbsenceDays d
            = absenceDays(db::toDate(row.value(QStringLiteral("OD"))), db::toDate(row.value(QStringLiteral("DO"))));
        row.insert(QStringLiteral("Dni"), d.dni);
        row.insert(QStringLiteral("DniR"), d.dniR);
        row.insert(QStringLiteral("DniS"), d.dniS);
        row.insert(QStringLiteral("DniN"), d.dniN);
    }
    return rows;
}

QList<std::pair<QString, QString>> Absences::kinds() const
{
    QList<std::pair<QString, QString>> kinds;
    QSqlQuery q = m_session.store().exec(QStringLiteral("SELECT Symbol, OpisAB FROM TabAB ORDER BY Symbol"));
    while (q.next())
        kinds.append({q.value(0).toString(), q.value(1).toString()});
    return kinds;
}

qint64 Absences::save(const QVariantMap& absence) const
{
    const QVariantMap& row = absence;
    const QDate from = db::toDate(field(row, QStringLiteral("OD")));
    QDate to = db::toDate(field(row, QStringLiteral("DO")));
    if (!from.isValid())
        throw Error::refused(QStringLiteral("Proszę uzupełnić datę początkową."));
    if (!to.isValid())
        to = from;
    if (to < from)
        throw Error::refused(QStringLiteral("Datę początkowa nie może być późniejsza niż końcowa!"));
    if (!input::isDateInRange(from) || !input::isDateInRange(to))
        throw Error::refused(QStringLiteral("Daty nieobecności muszą przypadać w latach 1900–2099."));
    const qint64 idPrac = field(row, QStringLiteral("IDPrac")).toLongLong();
    const qint64 id = field(row, QStringLiteral("IDAB")).toLongLong();
    auto& checks = m_session.store();
    // Both checks run before the transaction: the employee must have a card and the kind must
    // exist in TabAB.
    if (checks.scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE IDPrac = ?"), {idPrac}).toInt() == 0)
        throw Error::refused(QStringLiteral("Nie ma kartoteki pracownika o numerze %1.").arg(idPrac));
    const QString kind = field(row, QStringLiteral("Symbol")).toString();
    if (checks.scalar(QStringLiteral("SELECT COUNT(*) FROM TabAB WHERE Symbol = ?"), {kind}).toInt() == 0)
        throw Error::refused(QStringLiteral("Nieznany rodzaj nieobecności: %1.").arg(kind));
    // Only these four columns are written; any other keys in the map are ignored.
    const QVariantMap values = {{QStringLiteral("IDPrac"), idPrac}, {QStringLiteral("OD"), from},
        {QStringLiteral("DO"), to}, {QStringLiteral("Symbol"), field(row, QStringLiteral("Symbol"))}};
    auto& store = m_session.store();
    db::Transaction tx(store);
    qint64 saved = id;
    if (id > 0)
        store.update(QStringLiteral("KartaAB"), values, QStringLiteral("IDAB = ?"), {id});
    else
        saved = store.insert(QStringLiteral("KartaAB"), values);
    // recount runs before the commit, so the totals are written in the same transaction as the
    // absence; only this object's year is counted.
    recount(idPrac);
    tx.commit();
    return saved;
}

void Absences::remove(qint64 idAB) const
{
    auto& store = m_session.store();
    // The employee is read before the row goes; for an unknown IDAB it is null and nothing is
    // recounted.
    const QVariant idPrac = store.scalar(QStringLiteral("SELECT IDPrac FROM KartaAB WHERE IDAB = ?"), {idAB});
    db::Transaction tx(store);
    store.exec(QStringLiteral("DELETE FROM KartaAB WHERE IDAB = ?"), {idAB});
    if (!idPrac.isNull())
        recount(idPrac.toLongLong());
    tx.commit();
}

void Absences::recount(std::optional<qint64> idPrac) const
{
    auto& store = m_session.store();
    db::Transaction tx(store);
    // Only absences whose first day lies in the year are summed, with all their days counted there
    // even when they run into the next year; the days come from the dialect's inclusive difference
    // of OD and DO.
    QString sql = QStringLiteral("SELECT A.IDPrac, B.Pole, SUM(%1) AS Dni FROM KartaAB A "
                                 "JOIN TabAB B ON A.Symbol = B.Symbol WHERE A.OD >= ? AND A.OD <= ?")
                      .arg(db::dialect::daysCountingBoth(QStringLiteral("A.OD"), QStringLiteral("A.DO")));
    QVariantList params = {QDate(m_year, 1, 1), QDate(m_year, 12, 31)};
    if (idPrac) {
        sql += QStringLiteral(" AND A.IDPrac = ?");
        params << *idPrac;
    }
    sql += QStringLiteral(" GROUP BY A.IDPrac, B.Pole ORDER BY A.IDPrac");
    QVariantMap zero;
    for (const QString& f : totalFields())
        zero.insert(f, 0);
    // the one employee is cleared even without absences in the year
    if (idPrac)
        store.update(QStringLiteral("KartaP"), zero, QStringLiteral("IDPrac = ?"), {*idPrac});
    // Rows come ordered by employee, so each one is zeroed once before its fields are written;
    // starting at the given employee avoids zeroing it twice, and -1 makes sure the first row's
    // employee is zeroed. In the run for everyone, an employee without absences in the year keeps
    // the old totals.
    qint64 current = idPrac.value_or(-1);
    for (const QVariantMap& row : db::rowsOf(store.exec(sql, params))) {
        const qint64 employee = row.value(QStringLiteral("IDPrac")).toLongLong();
        if (employee != current) {
            store.update(QStringLiteral("KartaP"), zero, QStringLiteral("IDPrac = ?"), {employee});
            current = employee;
        }
        // Pole is matched to a total field by matchingField; a kind whose Pole matches none is
        // skipped.
        const QString target = db::matchingField(totalFields(), row.value(QStringLiteral("Pole")).toString().trimmed());
        if (target.isEmpty())
            continue;  // a kind counted nowhere
        // The summed days are rounded to a whole number before being stored.
        store.update(QStringLiteral("KartaP"), {{target, std::round(row.value(QStringLiteral("Dni")).toDouble())}},
            QStringLiteral("IDPrac = ?"), {employee});
    }
    tx.commit();
}

}  // namespace zelbor::personnel
