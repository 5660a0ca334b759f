#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// ZUS sets (SYMZUS) and their items (SKLZUS), as the window "Składniki ZUS"
// works on them. Every operation needs the rights of the menu entry "ZUS".

struct ZusSet {
    QString symbol;
    QString opis;
};

QList<ZusSet> listZusSets(const app::CompanySession& session);
QList<QVariantMap> listZusItems(const app::CompanySession& session, const QString& symbol);

// "ZUS-" + n, n from the number of sets plus one up to the first free one.
QString nextZusSetSymbol(const app::CompanySession& session);

// A new set, "Nowy zestaw składników ZUS"; returns its symbol.
QString newZusSet(const app::CompanySession& session);

// Stores a set's header under a (possibly new) symbol; its items follow.
void saveZusSet(const app::CompanySession& session, const QString& oldSymbol, const ZusSet& set);

// "Kopiuj zestaw": a new symbol, "Nowy - " + the description, every item
// copied. Returns the new symbol.
QString copyZusSet(const app::CompanySession& session, const QString& symbol);

// The basic sets ("ZUS", and those with "REF" or "ZUSUZ" in the symbol)
// cannot be deleted; others after the question. False when not deleted.
bool deleteZusSet(const app::CompanySession& session, Interaction& ui, const QString& symbol);
bool isBasicZusSet(const QString& symbol);

qint64 saveZusItem(const app::CompanySession& session, const QVariantMap& item);
void deleteZusItem(const app::CompanySession& session, qint64 id);

// The fields of PByyyymm an item may fill (PoleSPR, PolePodst, PoleSPR2):
// the offered targets; anything stored must be a real totals field.
QStringList zusTargetChoices();
bool isTotalsField(const QString& name);

// Income-tax types (SKLPOD), window "Podatki" (rights of "Podatek").
QList<QVariantMap> listTaxTypes(const app::CompanySession& session);
qint64 saveTaxType(const app::CompanySession& session, const QVariantMap& taxType);
// PD, R20 and R50 cannot be deleted; others go without a question.
void deleteTaxType(const app::CompanySession& session, qint64 id);

}  // namespace zelbor::payroll
