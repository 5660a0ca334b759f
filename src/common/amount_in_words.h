#pragma once

#include <QString>

namespace zelbor {

// An amount in Polish words as printed on bank lists and tax forms:
// 1234.5 -> "JedenTYSDwieścieTrzydzieściCztery,   50/100".
QString KwotaSlownie(double amount);

}  // namespace zelbor
