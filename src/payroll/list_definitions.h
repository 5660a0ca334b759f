#pragma once

#include <QList>
#include <QVariantMap>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// Payroll list definitions (TabListy), window "Tabela list płac"; every
// operation needs the rights of that menu entry.

QList<QVariantMap> listDefinitions(const app::CompanySession& session);
QVariantMap loadListDefinition(const app::CompanySession& session, qint64 id);

// A new definition: the settlement period as both periods, "Lista płac " +
// its number, type "A", "RCA", analytics "550" — or a copy of the default
// definition (company parameter IDListaD, "Kopia listy: " + its name).
QVariantMap newListDefinition(const app::CompanySession& session);

// Stores a definition after the checks (in this order): wage year and
// month, declaration year and month, type, the wage period not before the
// settlement period, the declaration period not before the wage period.
qint64 saveListDefinition(const app::CompanySession& session, const QVariantMap& definition);

// Asks first; refused while employees are assigned or templates use it.
bool deleteListDefinition(const app::CompanySession& session, Interaction& ui, qint64 id);

// "Zamknij okres" of one definition: both periods one month on.
void closeListPeriod(const app::CompanySession& session, qint64 id);

// The list types offered (TabTypL).
QList<std::pair<QString, QString>> listTypes(const app::CompanySession& session);

}  // namespace zelbor::payroll
