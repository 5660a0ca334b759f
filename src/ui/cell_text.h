#pragma once

#include <QString>
#include <QVariant>

namespace zelbor::ui {

// A stored value as the grids show it: dates as DD.MM.RRRR, numbers in the
// Polish form with every decimal they have, text as it is.
QString cellText(const QVariant& value);

}  // namespace zelbor::ui
