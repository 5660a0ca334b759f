#pragma once

#include <QString>

#include <optional>

namespace zelbor::app {

struct User;

// Rights levels of users (Priorytet) and the tags of menu commands: a
// user may run a command whose tag is at least the user's level.
// 0 "najwyższy", 1 payroll and personnel, 2 personnel only; tag 3 is work
// orders. A command without a tag runs for everybody.
using MenuTag = std::optional<int>;

bool mayRun(const User& user, MenuTag tag);

// Raises Error (Refused) with the refusal text when the user may not run
// the command captioned `caption`.
void SprawdzPrawa(const User& user, MenuTag tag, const QString& caption);

QString refusalMessage(const User& user, const QString& caption);

}  // namespace zelbor::app
