/*
 * Free functions that read the employee card table (KartaP) through the session's store. They
 * supply the employee pick list, the card's columns, the field list's titled fields that match a
 * real column, the addition of described but absent columns, and the distinct values of one field.
 */
#include "personnel/card_fields.h"

#include "app/company_session.h"
#include "db/lookups.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_creator.h"

#include <QSqlQuery>

namespace zelbor::personnel {

namespace {

const QString kCard = QStringLiteral("KartaP");

}  // namespace

QList<EmployeeChoice> employeeChoices(const app::CompanySession& session)
{
    QList<EmployeeChoice> list;
    QSqlQuery q = session.store().exec(
        QStringLiteral("SELECT IDPrac, Nazwisko, Imie FROM KartaP ORDER BY %1").arg(db::dialect::employeeNameOrder()));
    while (q.next())
        list.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    return list;
}

QStringList cardColumns(const app::CompanySession& session)
{
    return session.store().columns(kCard);
}

QList<TitledField> titledCardFields(const app::CompanySession& session)
{
    const QStringList columns = cardColumns(session);
    QList<TitledField> fields;
    for (const auto& [pole, tytul] : db::keyCaptions(session.store(), QStringLiteral("POLAWZ"), QStringLiteral("Pole"),
             {QStringLiteral("Tytul")}, {QStringLiteral("Opis")})) {
        // Each Pole name from the field list is matched against the card's actual columns. An
        // entry with no matching column yields an empty name and is skipped, so the result keeps
        // the caption lookup's order.
        const QString name = db::matchingField(columns, pole.toString());
        if (!name.isEmpty())
            fields.append({name, tytul});
    }
    return fields;
}

QStringList addMissingCardFields(const app::CompanySession& session)
{
    return db::ensureDescribedFields(session.store(), kCard);
}

QStringList cardFieldValues(const app::CompanySession& session, const QString& field)
{
    return db::distinctValues(session.store(), kCard, field);
}

}  // namespace zelbor::personnel
