#pragma once

#include <QString>

#include <optional>

namespace zelbor {

// Polish bank account numbers (NRB): 26 digits - two check digits, the
// bank's eight-digit settlement number, sixteen digits of the account.
// Clerks type them with "PL" in front, in groups of four, with dashes; the
// program keeps the 26 digits alone and shows them in groups of four.

// The 26 digits of a number typed as an NRB ("PL", spaces and dashes
// allowed); nothing when the text is no NRB (other characters, another
// count of digits) - an old "sort code - account" or a foreign account.
std::optional<QString> nrbDigits(const QString& typed);

// Whether the check digits hold (ISO 13616: the number with "PL" moved
// behind it, modulo 97, gives 1).
bool nrbCheckDigitsHold(const QString& digits);

// "61 1090 1014 0000 0712 1981 2874".
QString groupedNrb(const QString& digits);

// The bank's settlement number: digits 3 to 10.
QString nrbSettlementNumber(const QString& digits);

// What an account field keeps of a typed number: the 26 digits of an NRB,
// else the text as typed without the spaces around it - never cut.
QString storedAccount(const QString& typed);

// The warning a number typed as an NRB with wrong check digits gets
// (empty when it is no NRB or its digits hold); `whose` names the account.
QString nrbWarning(const QString& typed, const QString& whose);

}  // namespace zelbor
