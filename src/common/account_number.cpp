/*
 * Reads, checks and formats Polish NRB account numbers kept as 26 plain digits. nrbDigits
 * normalizes typed text and nrbCheckDigitsHold verifies it; the other functions group, slice,
 * store or warn on top of those two.
 */
#include "common/account_number.h"

namespace zelbor {

namespace {

constexpr int kNrbDigits = 26;

}  // namespace

std::optional<QString> nrbDigits(const QString& typed)
{
    QString text = typed.trimmed();
    // Removed before scanning; the comparison ignores case, so a lowercase "pl" prefix is accepted
    // too.
    if (text.startsWith(QLatin1String("PL"), Qt::CaseInsensitive))
        text = text.mid(2);
    QString digits;
    for (const QChar c : text) {
        // Requires ASCII, so digits from other scripts, which isDigit accepts, make the text no
        // NRB.
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('-'))
            return std::nullopt;
    }
    if (digits.size() != kNrbDigits)
        return std::nullopt;
    return digits;
}

bool nrbCheckDigitsHold(const QString& digits)
{
    if (digits.size() != kNrbDigits)
        return false;
    // "PL" is 25 21 in the letters' numbering of ISO 13616
    const QString rearranged = digits.mid(2) + QStringLiteral("2521") + digits.left(2);
    // Reduces digit by digit, so the 30-digit number never has to fit in an integer; rest stays
    // below 97.
    int rest = 0;
    for (const QChar c : rearranged) {
        if (!c.isDigit())
            return false;
        rest = (rest * 10 + c.digitValue()) % 97;
    }
    return rest == 1;
}

QString groupedNrb(const QString& digits)
{
    if (digits.size() != kNrbDigits)
        return digits;
    QString grouped = digits.left(2);
    // Two check digits followed by six groups of four cover all 26 digits.
    for (int at = 2; at < kNrbDigits; at += 4)
        grouped += QLatin1Char(' ') + digits.mid(at, 4);
    return grouped;
}

QString nrbSettlementNumber(const QString& digits)
{
    return digits.size() == kNrbDigits ? digits.mid(2, 8) : QString();
}

QString storedAccount(const QString& typed)
{
    if (const auto digits = nrbDigits(typed))
        return *digits;
    return typed.trimmed();
}

QString nrbWarning(const QString& typed, const QString& whose)
{
    const auto digits = nrbDigits(typed);
    // A foreign or malformed number gets no warning; only an NRB whose check fails does.
    if (!digits || nrbCheckDigitsHold(*digits))
        return {};
    return QStringLiteral("Nieprawidłowa suma kontrolna rachunku %1 %2 - proszę sprawdzić numer (rachunek zagraniczny "
                          "lub dawny można zostawić).")
        .arg(groupedNrb(*digits), whose);
}

}  // namespace zelbor
