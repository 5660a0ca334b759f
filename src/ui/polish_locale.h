#pragma once

class QCoreApplication;

namespace zelbor::ui {

// The program speaks Polish whatever the machine's settings: the Polish
// locale for every number and date Qt shows, and Qt's own Polish texts for
// calendars, standard dialogs and buttons (from the Qt translations the
// system carries). False when those texts are missing; the locale is set
// either way.
bool usePolishLocale(QCoreApplication& application);

}  // namespace zelbor::ui
