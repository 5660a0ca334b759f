#pragma once

#include <QString>

namespace zelbor::ui {

// Opens a document with the program the desktop associates with it ("open
// with its associated program"); where there is no desktop (offscreen,
// tests) nothing is opened. True when it was handed to the desktop.
bool openDocument(const QString& path);

}  // namespace zelbor::ui
