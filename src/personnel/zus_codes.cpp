/*
 * Reads the ZUS code tables of the program database and helps build a chosen code. KodA gives a
 * group's name, and KodC lists the group's codes with subgroup names joined from KodB.
 * appendZusCode joins successive picks into one code, and zusCodeGroupOf maps a card field to the
 * group its button opens.
 */
#include "personnel/zus_codes.h"

#include "app/company_session.h"
#include "db/store.h"

#include <QSqlQuery>

namespace zelbor::personnel {

QString zusCodeGroupName(const app::CompanySession& session, int group)
{
    return session.store().scalar(QStringLiteral("SELECT OPIS FROM KodA WHERE IDA = ?"), {group}).toString();
}

// The LEFT JOIN keeps a code whose subgroup has no KodB row; its subgroup name comes back empty.
// Codes come sorted by subgroup, then by code.
QList<ZusCode> zusCodes(const app::CompanySession& session, int group)
{
    QSqlQuery q = session.store().exec(
        QStringLiteral("SELECT C.IDB, B.OPIS, C.KOD, C.OPIS FROM KodC C LEFT JOIN KodB B ON B.IDA = C.IDA AND B.IDB = "
                       "C.IDB WHERE C.IDA = ? ORDER BY C.IDB, C.KOD"),
        {group});
    QList<ZusCode> codes;
    while (q.next())
        codes.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return codes;
}

QString appendZusCode(const QString& chosen, const QString& kod)
{
    QString joined = QString(chosen + kod).trimmed();
    const qsizetype space = joined.indexOf(QLatin1Char(' '));
    if (space >= 0)
        joined.remove(space, 1);
    return joined;
}

// Card field names match in any letter case. A field not in the table gives 0, and so does an
// empty name.
int zusCodeGroupOf(const QString& cardField)
{
    static const QList<std::pair<QString, int>> groups
        = {{QStringLiteral("KodPrac"), 1}, {QStringLiteral("KodWyksz"), 5}, {QStringLiteral("KodPrSzW"), 6},
            {QStringLiteral("KodKCH"), 7}, {QStringLiteral("KodWyrej"), 11}, {QStringLiteral("KodSwPrz"), 14}};
    for (const auto& [name, group] : groups) {
        if (name.compare(cardField, Qt::CaseInsensitive) == 0)
            return group;
    }
    return 0;
}

}  // namespace zelbor::personnel
