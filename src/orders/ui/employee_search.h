#pragma once

#include <QList>
#include <QVariantMap>

class QComboBox;

namespace zelbor {
class Interaction;
}

namespace zelbor::orders::ui {

// Enter in the registers' search box: the next employee whose surname holds
// the text becomes current in `chooser`; at the end the clerk is told and
// the first one is current, and `restart` makes the next search begin
// from the top (as does a changed text).
void searchNextEmployee(
    QComboBox* chooser, const QList<QVariantMap>& employees, const QString& text, bool& restart, Interaction& ui);

}  // namespace zelbor::orders::ui
