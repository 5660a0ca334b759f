#pragma once

#include "annual/pit_forms.h"
#include "db/table_description.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::annual {

// "Eksportuj dane dla PIT": the table DanePIT (created when missing, its
// later fields added when absent) emptied and filled with one record per
// row of the declarations (PrzygotujDanePIT): the payer from the company
// parameters, the period ("od" no earlier than the hiring date), the
// person, the twelve sums and their OS + BO totals, PIT-R and the signed-in
// user. Texts are cut to their fields' widths. One transaction; returns
// the table's records by IDPit.
QList<QVariantMap> EksportujDanePIT(
    const app::CompanySession& session, const PitContext& context, const QList<QVariantMap>& rows);

// The records of DanePIT as they stand, by IDPit.
QList<QVariantMap> danePitRecords(const app::CompanySession& session);

// The fields of DanePIT and of its dBase copy, in order.
QList<db::Field> danePitFields();

// "DanePIT.DBF": the whole table written as a dBase file (replacing the
// file; written only when complete).
inline const QString kDanePitFile = QStringLiteral("DanePIT.DBF");
void writeDanePitDbf(const app::CompanySession& session, const QString& path);

}  // namespace zelbor::annual
