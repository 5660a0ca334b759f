#pragma once

#include <QLoggingCategory>
#include <QString>

// The program's log: what went wrong and what the clerk was shown, for the
// questions a support person gets. One category per subsystem; the lines
// go to zelbor.log in the program directory (beside the program database).
//
// The level is read from ZELBOR_LOG, else from the line "poziom=" of
// zelbor.ini in the program directory: "debug", "info", "warning" (the
// default) or "off".
namespace zelbor::log {

Q_DECLARE_LOGGING_CATEGORY(shown)  // every message and error shown to the clerk
Q_DECLARE_LOGGING_CATEGORY(files)  // every file written for the clerk or another program
Q_DECLARE_LOGGING_CATEGORY(db)
Q_DECLARE_LOGGING_CATEGORY(app)
Q_DECLARE_LOGGING_CATEGORY(payroll)
Q_DECLARE_LOGGING_CATEGORY(annual)
Q_DECLARE_LOGGING_CATEGORY(cli)

// Sends the categories' lines at the level chosen to `folder`/zelbor.log
// from now on (the last folder installed wins). Qt's own messages keep
// going where they went.
void installProgramLog(const QString& folder);

// The level a text names; the default for an empty or unknown one.
QtMsgType levelNamed(const QString& name, bool* off = nullptr);

}  // namespace zelbor::log
