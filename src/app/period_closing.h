#pragma once

#include <QString>

#include <utility>

namespace zelbor::app {

class CompanySession;

// A month and year, as the settlement period and the list periods hold them.
struct Period {
    int month = 0;
    int year = 0;

    Period next() const { return month >= 12 ? Period{1, year + 1} : Period{month + 1, year}; }
    QString text() const { return QStringLiteral("%1/%2").arg(month).arg(year); }
    bool operator==(const Period&) const = default;
};

// "Zamknij okres": the settlement period moves one month on, and so does
// every payroll list definition (wage and declaration period), together in
// one transaction; then the month tables of the new period are created.
// Needs the rights of the menu entry "Zamknij okres". Returns the new period.
Period ZamknijOkres(const CompanySession& session);

}  // namespace zelbor::app
