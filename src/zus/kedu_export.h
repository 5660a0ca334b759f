#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zelbor::db {
class Store;
}

namespace zelbor::zus {

// The period of kedu_export as the clerk typed it ("2002" and "01", or
// "1"): the texts name the file, the numbers select the rows.
struct ExportPeriod {
    QString yearText;
    QString monthText;
    int year() const;  // refused when the texts are not a year and a month
    int month() const;
};

// The insured of a period by contract kind: civil-contract lists ("listy
// płac z bezosob. fund. p.") or the others; as the settlement's person rows,
// grouped by the contract kind; of the computed values only KodXXX, the
// employee's own insurance code.
QList<QVariantMap> exportPersonRows(db::Store& store, const ExportPeriod& period, bool civil);

// "200201ZUSRCA200201.kdu": year and month as typed, the symbol, again.
QString exportFileName(const ExportPeriod& period, const QString& symbol);

struct ExportResult {
    QString path;
    QStringList preview;  // every line written, the frames' lines too
    int rows = 0;
};

// "Twórz dokument rozliczeniowy": the document of the template `symbol`
// for the company whose parameters are given, written whole to `path`;
// `declaration` holds the month's totals a declaration's sections read
// (declarationTotals).
ExportResult writeExportDocument(db::Store& store, const QString& programHome, const QVariantMap& company,
    const ExportPeriod& period, const QString& symbol, bool civil, const QString& path,
    const QVariantMap& declaration = {});

}  // namespace zelbor::zus
