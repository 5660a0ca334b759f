#pragma once

#include "app/template_company.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <utility>

namespace zelbor {
class Interaction;
}

namespace zelbor::db {
class Store;
}

namespace zelbor::app {

class ProgramDirectory;

struct NewCompany {
    QString firma;  // "Symbol firmy (katalog danych):"
    QString nazwaFirmy;  // "Nazwa firmy"
    QDate today;  // the settlement period is the month 31 days before it...
    std::optional<std::pair<int, int>> period = std::nullopt;  // ...unless given here (month, year)
    TemplateSet szablon = TemplateSet::Demo;  // the template company it starts from
    QVariantMap otherParameters = {};  // further fields of its parameters row (a company restored from a copy)
};

// Of `values`, the fields the parameters table has, the symbol left out.
QVariantMap parameterFields(const db::Store& program, const QVariantMap& values);

// The settlement period (month, year) a company created on `today` starts with.
std::pair<int, int> initialSettlementPeriod(const QDate& today);

// "Załóż firmę": a company list row and a folder copied from the template
// company DEMO (or built from the data of DEMO2026), both or neither. Refusals raise Error with the message the
// clerk sees; success is reported through `ui`.
void ZalozFirme(const ProgramDirectory& directory, Interaction& ui, const NewCompany& company);

// The same checks and steps with the folder's files made by `fill` (given
// the temporary folder): a company restored from a backup.
void createCompany(const ProgramDirectory& directory, Interaction& ui, const NewCompany& company,
    const std::function<void(const QString& folder)>& fill);

}  // namespace zelbor::app
