#pragma once

#include "db/audit_trail.h"

#include <QList>
#include <QString>

namespace zelbor::app {

class CompanySession;

// "Historia zmian": the open company's history of changes to pay data, as
// the store recorded it (db/audit_trail.h); read only - the program offers
// no way to change or remove it. Both need the rights of the menu entry.
QList<db::AuditRow> HistoriaZmian(const CompanySession& session, db::AuditFilter filter);

// The rows as a text file for a spreadsheet (UTF-8, tab-separated, a header
// line), written through the checked writer.
void exportHistory(const CompanySession& session, const QList<db::AuditRow>& rows, const QString& path);

// One line per changed field of a row: "Pole: stara → nowa" (a bulk
// operation: its counts).
QStringList describeChange(const db::AuditRow& row);

}  // namespace zelbor::app
