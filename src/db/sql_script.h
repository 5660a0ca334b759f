#pragma once

#include <QString>
#include <QStringList>

namespace zelbor::db {

class Store;

// Splits a script into statements at semicolons outside quotes and
// comments; empty statements are dropped.
QStringList splitStatements(const QString& script);

// Runs every statement of a script (seed data of the template company).
void runScript(Store& store, const QString& script);

}  // namespace zelbor::db
