#pragma once

#include <QString>
#include <QVariantMap>

namespace zelbor::db {

class Store;

// FIELD=VALUE pairs typed for one record of a table (the command line, an
// import): every field a real column named as it is stored, no key field
// (keys are given by the program), text within its field's width and free
// of control characters. Numbers and dates are read by the store's one
// input rule when the record is written.
QVariantMap typedFields(Store& store, const QString& table, const QVariantMap& typed);

}  // namespace zelbor::db
