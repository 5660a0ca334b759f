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

// The pay component catalogue (SKLADNIK) as the window "Opracowanie
// składników płacowych" works on it. Every operation needs the rights of
// the menu entry "Składniki płacowe".

QList<QVariantMap> listComponents(const app::CompanySession& session, const QString& orderBy = QStringLiteral("Nazwa"));
QVariantMap loadComponent(const app::CompanySession& session, qint64 id);

// A new component: STALA 1, or a copy of the default component named by
// the company parameter IDSkladnikD ("Kopia: " + its name).
QVariantMap newComponent(const app::CompanySession& session);

// Stores a component (new when it has no IDSkladnik) and returns its id.
// Fields naming other tables' columns or rows are checked: SKL1 and SKL2
// must be card fields offered in "Pola.db", TypSkl a component type, the
// tax type and ZUS set existing ones.
qint64 saveComponent(const app::CompanySession& session, const QVariantMap& component);

// Asks first; refuses while a template entry uses the component.
bool deleteComponent(const app::CompanySession& session, Interaction& ui, qint64 id);

// The sign factors of a component type: a new type copies ZnR, ZnP, ZnZ and
// ZnO from its row of TabTypS (ZnU stays).
void applyComponentType(const app::CompanySession& session, QVariantMap& component, const QString& typSkl);

// The card fields SKL1 and SKL2 may name: rows of "Pola.db" with a
// description, ordered by it.
struct CardField {
    QString pole;
    QString opis;
    QString symbol;
};
QList<CardField> cardFieldChoices(const app::CompanySession& session);

// Sign factor choices with the captions the window shows.
struct FactorChoice {
    double value;
    QString caption;
};
QList<FactorChoice> factorChoices(const QString& factor);  // "ZnR", "ZnP", "ZnU", "ZnO", "ZnZ"

// Group titles of the reports (Grupy.DB): only Opis may change.
void saveGroupTitle(const app::CompanySession& session, const QString& pole, const QString& opis);

// Descriptions of the calculation groups of a list (GrOpis).
void saveGroupDescription(
    const app::CompanySession& session, const QString& obliczWG, const QString& opis, double kolej);
void deleteGroupDescription(const app::CompanySession& session, const QString& obliczWG);

// The component types (TabTypS) by name; `forTemplates` leaves out the sum
// types X and Y, which the template editor does not offer.
QList<std::pair<QVariant, QString>> componentTypes(const app::CompanySession& session, bool forTemplates = false);

// The calculation group descriptions (GrOpis) in their order: ObliczWG,
// OpisGurpy, Kolej.
QList<QVariantMap> groupDescriptions(const app::CompanySession& session);

// The group codes a component may take: "A" .. "E" with "s" and "x", and "X".
QStringList componentGroups();

}  // namespace zelbor::payroll
