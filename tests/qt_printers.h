/*
 * Gives GoogleTest readable output for Qt values in failed expectations: strings quoted, string
 * lists bracketed and comma-joined, variants printed through toString.
 */
#pragma once

// Readable test failure output for Qt values.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << v.toString().toStdString();
}
