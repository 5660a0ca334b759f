/*
 * Builds the byte copy of a grid that the export window shows and writes, and writes it as a
 * tab-separated .XLS file. PrzepiszDoListView turns each value into text through plainValue and
 * then into Windows-1250 bytes, xlsBytes joins those bytes into lines, and writeXls picks the file
 * through xlsFileName, asks before replacing and writes.
 */
#include "reports/spreadsheet_export.h"

#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "common/text_format.h"
#include "db/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelbor::reports {

namespace {

QString plainValue(const QVariant& value)
{
    // Values db::isEmptyValue counts as empty become empty cells; only Double and Float go through
    // exportNumber, other types use their text form.
    if (db::isEmptyValue(value))
        return QString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return exportNumber(value.toDouble());
    // numbers are written as numbers; a text is one cell and stays a text
    // (a name such as "=SUMA(...)" or "+48 22 ..." is no formula)
    return spreadsheetText(tabSeparatedCell(value.toString()));
}

}  // namespace

ExportCopy PrzepiszDoListView(
    const QList<GridColumn>& columns, const QList<QVariantList>& rows, const QString& companyConversionCode)
{
    ExportCopy copy;
    for (int c = 0; c < columns.size(); ++c) {
        // Only the first column, with field IDPRAC in any letter case, is retitled.
        const bool employeeId = c == 0 && columns.at(c).field.toUpper() == QLatin1String("IDPRAC");
        copy.titles.append(toWindows1250(employeeId ? QStringLiteral("Numer ID") : columns.at(c).title));
    }
    const QString code = resolveConversionCode(QStringLiteral("X"), companyConversionCode);
    for (const auto& row : rows) {
        QList<QByteArray> texts;
        for (int c = 0; c < columns.size(); ++c) {
            // A row shorter than the columns gets empty cells for the missing ones; the first
            // column's bytes skip KonwertujZnaki.
            const QByteArray bytes = toWindows1250(plainValue(c < row.size() ? row.at(c) : QVariant()));
            texts.append(c == 0 ? bytes : KonwertujZnaki(bytes, code));
        }
        copy.rows.append(texts);
    }
    return copy;
}

QByteArray xlsBytes(const ExportCopy& copy)
{
    QByteArray out;
    // Every title, the last too, is followed by a tab: titles A and B give "A\tB\t\r\n", a row 1,
    // 2 gives "1\t2\r\n".
    for (const auto& title : copy.titles)
        out += title + '\t';
    out += "\r\n";
    for (const auto& row : copy.rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += '\t';
            out += row.at(i);
        }
        out += "\r\n";
    }
    return out;
}

QString xlsFileName(const QString& chosen)
{
    const QFileInfo info(chosen);
    // completeBaseName drops only the last suffix: "a.b.csv" becomes "a.b.XLS" in the same
    // directory, and "raport" becomes "raport.XLS".
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QStringLiteral(".XLS"));
}

QString writeXls(const ExportCopy& copy, const QString& chosen, Interaction& ui)
{
    // A copy without rows writes nothing, even when it has titles.
    if (copy.rows.isEmpty())
        return QString();
    // the question names the file that would be replaced: the chosen name
    // with the extension .XLS, whatever extension was typed
    const QString path = xlsFileName(chosen);
    // No and Cancel both leave the existing file untouched.
    if (QFile::exists(path)
        && ui.ask(QStringLiteral("Naciśnij OK aby zamienić %1").arg(path), QuestionButtons::YesNoCancel) != Answer::Yes)
        return QString();
    writeFileChecked(path, xlsBytes(copy));
    return path;
}

}  // namespace zelbor::reports
