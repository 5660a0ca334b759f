#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelbor {
class Interaction;
}

namespace zelbor::reports {

// The copy of a grid the export window writes: column titles and rows of
// texts already in the bytes they are written in.
struct ExportCopy {
    QList<QByteArray> titles;
    QList<QList<QByteArray>> rows;
};

// The columns a grid shows: the field each shows and its title
// ("Wynagrodzenie|Zasadnicze" for a two-level title).
struct GridColumn {
    QString field;
    QString title;
};

// PrzepiszDoListView: the copy of a data set as its grid shows it. The
// first column is titled "Numer ID" when it shows IDPrac; values are the
// fields' plain texts (numbers with the system's decimal separator);
// every column but the first goes through the character conversion with
// the company's code.
ExportCopy PrzepiszDoListView(
    const QList<GridColumn>& columns, const QList<QVariantList>& rows, const QString& companyConversionCode);

// The ".XLS" file: the titles each followed by a tab, then a line per row
// with its values separated by tabs; lines end CR LF.
QByteArray xlsBytes(const ExportCopy& copy);

// The file actually written for a chosen name: its extension becomes ".XLS".
QString xlsFileName(const QString& chosen);

// "Eksport do formatu XLS": writes the copy; an existing file is replaced
// only after "Naciśnij OK aby zamienić ..." is answered yes. Returns the
// file written, or an empty text when nothing was written.
QString writeXls(const ExportCopy& copy, const QString& chosen, Interaction& ui);

}  // namespace zelbor::reports
