#pragma once

#include <optional>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::orders {

// What "Twórz wzorzec listy" made.
struct TemplatesMade {
    int lists = 0;
    int assignments = 0;
    int entries = 0;
};

// "Twórz wzorzec listy": after the clerk's "Tak" to the warning that the
// templates are deleted and made again (nothing on "Nie"), the templates of the lists the month's orders pay
// into are built again from the month's rows. Each such list loses all its
// assignments and template entries (also those entered by hand), gets one
// assignment per employee with rows on it, and one entry per employee,
// list, calculation group, dates, component and component flags, whose
// amount is the group's summed value (STALAIND the average rate, PROCIND the
// summed quantity; a group of zero quantity gets 0 and 0, and a value it
// carries is named in a warning). One transaction: a refusal or failure leaves the old
// templates. Needs the rights of the monthly register and of "Wzorce list
// płac"; refused when the month has no rows or an order used lacks its
// list or component.
std::optional<TemplatesMade> TworzWzorceList(const app::CompanySession& session, Interaction& ui, int year, int month);

}  // namespace zelbor::orders
