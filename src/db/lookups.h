#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace zelbor::db {

class Store;

// What a chooser offers: a key and the caption shown for it.
using KeyCaption = std::pair<QVariant, QString>;

// The rows of a table as choices: the key column and a caption made of
// `captions` joined by `separator` (an empty part stays empty), ordered by
// the `order` columns in Polish alphabetical order (the first caption when
// none is given). Table and column names are checked against the real
// ones, so they may come from data.
QList<KeyCaption> keyCaptions(Store& store, const QString& table, const QString& key, const QStringList& captions,
    const QStringList& order = {}, const QString& separator = QStringLiteral(" - "));

// The different values one column holds, in order.
QStringList distinctValues(Store& store, const QString& table, const QString& column);

}  // namespace zelbor::db
