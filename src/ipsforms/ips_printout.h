#pragma once

#include "ipsforms/print_definition.h"
#include "reports/form_report.h"

#include <QList>
#include <QString>

namespace zelbor::ipsforms {

// The definition file and the data file of a menu entry: "powiaz.dta"
// ("Formularze IPS (PIT)") or "powiaz2.dta" ("Formularze IPS", Kadry) in
// the program directory, "DanePIT.dbf" in the company's folder.
QString definitionFile(const QString& programDirectory, bool kadry);
QString dataFile(const QString& companyFolder);

// One definition of the file, its data file set; Refused when there is none.
Powiazania definitionNumber(const QString& definitions, int number, const QString& dataFile);

// The record list: each record's line with its number (from 0), sorted by
// the line as the window shows it.
struct IpsRecord {
    int number = 0;
    QString line;
};
QList<IpsRecord> recordList(const Powiazania& definition);

// Without the forms server: a plain page per record with the form's symbol,
// the record's line and every link's form field beside its value.
reports::FormReport plainForms(const Powiazania& definition, const QList<int>& records);

}  // namespace zelbor::ipsforms
