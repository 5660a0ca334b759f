#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

namespace zelbor {
class Interaction;
}

namespace zelbor::app {

class ProgramDirectory;

struct NewCompany {
    QString firma;  // "Symbol firmy (katalog danych):"
    QString nazwaFirmy;  // "Nazwa firmy"
    QDate today;  // the settlement period is the month 31 days before it...
    std::optional<std::pair<int, int>> period = std::nullopt;  // ...unless given here (month, year)
};

// The settlement period (month, year) a company created on `today` starts with.
std::pair<int, int> initialSettlementPeriod(const QDate& today);

// "Załóż firmę": a company list row and a folder copied from the template
// company, both or neither. Refusals raise Error with the message the
// clerk sees; success is reported through `ui`.
void ZalozFirme(const ProgramDirectory& directory, Interaction& ui, const NewCompany& company);

}  // namespace zelbor::app
