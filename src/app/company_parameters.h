#pragma once

#include "db/lookups.h"

#include <QString>
#include <QVariantMap>

namespace zelbor::app {

class CompanySession;

// The company's row of PARAM ("Parametry firmy").
QVariantMap loadParameters(const CompanySession& session);

// One parameter of the company (empty when not set), and its full name.
QVariant parameter(const CompanySession& session, const QString& field);
QString companyName(const CompanySession& session);
// The name of the company's tax office: its row of TABUS named by the
// parameter IDUrzad; empty when none is set.
QString companyTaxOffice(const CompanySession& session, const QVariantMap& parameters);

// Stores changed parameters (needs the rights of "Parametry firmy"). The
// symbol cannot change; in the template company DEMO neither can its two
// names.
void saveParameters(const CompanySession& session, const QVariantMap& changes);

// What a parameter that names a row offers to choose from: the tax offices
// (IDUrzad), the components (IDSkladnikD), the employees (IDPracD, by
// surname and first name) and the list definitions (IDListaD).
enum class ParameterChoice { TaxOffice, Component, Employee, List };
QList<db::KeyCaption> parameterChoices(const CompanySession& session, ParameterChoice choice);

// Whether the names of this company are locked (the template company).
bool namesLocked(const QString& firma);

}  // namespace zelbor::app
