#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// An entry of the template given with the employees put on a list: the
// component by its symbol, with its own value rule, a fixed amount (the
// entry's rate times one) or a percentage (the entry's PROCIND).
struct TemplateItem {
    QString symbol;
    std::optional<double> amount;
    std::optional<double> percent;  // a fraction: 0.015 for 1,5 %
};

struct EnrolmentResult {
    int employees = 0;
    int entries = 0;
};

// The employees put on a list definition ("Przypisanie pracowników do
// list") with the template entries of each ("Wzorce list płac"), in one
// transaction: an unknown list, employee or component, or an employee
// already on the list, is refused and nothing is changed.
EnrolmentResult przypiszDoListy(const app::CompanySession& session, Interaction& ui, qint64 listId,
    const QList<qint64>& employees, const QList<TemplateItem>& items);

// The employees taken off a list definition, as the window does it: their
// template entries stay for a later return. An employee who is not on the
// list is refused and nothing is changed.
int usunZListy(const app::CompanySession& session, qint64 listId, const QList<qint64>& employees);

}  // namespace zelbor::payroll
