#pragma once

#include "reports/list_report.h"

#include <QString>
#include <QVariantList>

namespace zelbor::db {
class Store;
}

namespace zelbor::payroll {

// An entry's component is named by its catalogue: ordinary components
// (SKLADNIK), insurance items "Y" (SKLZUS) and tax items "X" (SKLPOD),
// whose keys are separate sequences. componentNameJoins gives the joins
// for the entries under `alias` (a PL or SK table); kComponentName is the
// name they give.
QString componentNameJoins(const QString& alias);
inline const QString kComponentName = QStringLiteral("COALESCE(S.Nazwa, Z.Opis, P.Opis)");

// The component summaries' groups: for every component type (TabTypS, by
// symbol) the rows of `sql`, which selects name, health-insurance mark and
// amount and takes the type's symbol as its last parameter after
// `params`; under the type's name, with its sum; empty types left out.
QList<reports::ListGroup> componentTypeGroups(db::Store& store, const QString& sql, const QVariantList& params);

}  // namespace zelbor::payroll
