/*
 * Spells an amount in Polish words for printouts. Whole złoty are split into millions, thousands
 * and units, and belowThousand spells each group of at most three digits from the word tables. The
 * grosze follow as a fraction of 100.
 */
#include "common/amount_in_words.h"

#include <cmath>

namespace zelbor {

namespace {

const char* const kUnits[] = {"", "Jeden", "Dwa", "Trzy", "Cztery", "Pięć", "Sześć", "Siedem", "Osiem", "Dziewięć",
    "Dziesięć", "Jedenaście", "Dwanaście", "Trzynaście", "Czternaście", "Piętnaście", "Szesnaście", "Siedemnaście",
    "Osiemnaście", "Dziewiętnaście"};
const char* const kTens[] = {"", "", "Dwadzieścia", "Trzydzieści", "Czterdzieści", "Pięćdziesiąt", "Sześćdziesiąt",
    "Siedemdziesiąt", "Osiemdziesiąt", "Dziewięćdziesiąt"};
const char* const kHundreds[]
    = {"", "Sto", "Dwieście", "Trzysta", "Czterysta", "Pięćset", "Sześćset", "Siedemset", "Osiemset", "Dziewięćset"};

// Expects 0 to 999; the empty first entries make zeros add nothing. For example, 234 gives
// "Dwieście"+"Trzydzieści"+"Cztery" and 15 gives "Piętnaście".
QString belowThousand(long long n)
{
    QString words = QString::fromUtf8(kHundreds[n / 100]);
    const long long rest = n % 100;
    if (rest >= 20)
        words += QString::fromUtf8(kTens[rest / 10]) + QString::fromUtf8(kUnits[rest % 10]);
    else
        words += QString::fromUtf8(kUnits[rest]);
    return words;
}

QString wholeInWords(long long n)
{
    QString words;
    const long long millions = n / 1000000;
    const long long thousands = (n / 1000) % 1000;
    // Millions of a thousand or more are spelled recursively: 2,000,000,000 has millions 2000,
    // which gives "DwaTYS" and then "MLN".
    if (millions > 0)
        words += (millions >= 1000 ? wholeInWords(millions) : belowThousand(millions)) + QStringLiteral("MLN");
    if (thousands > 0)
        words += belowThousand(thousands) + QStringLiteral("TYS");
    return words + belowThousand(n % 1000);
}

}  // namespace

QString KwotaSlownie(double amount)
{
    // Work in whole grosze, so that 1.999 reads as two złoty rather than
    // one złoty and a hundred grosze.
    const long long grosze = std::llround(std::fabs(amount) * 100.0);
    // The sign is tested on the rounded grosze, so -0.004 prints without "Minus". -2.5 gives
    // "MinusDwa,   50/100".
    const QString sign = amount < 0 && grosze > 0 ? QStringLiteral("Minus") : QString();
    return sign + wholeInWords(grosze / 100) + QStringLiteral(",   ") + QString::number(grosze % 100)
        + QStringLiteral("/100");
}

}  // namespace zelbor
