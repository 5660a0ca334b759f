/*
 * Turns a query result (its column names, rows and amount columns) into files and text: HTML
 * tables and pages, an XML document, a dBase or tab-separated text file that can be appended to, a
 * dBase cross table, and the plain text the command line prints. The HTML, XML and text file
 * outputs are encoded in Windows-1250 with CR LF line ends, which matches the charset the HTML and
 * XML heads declare. cellText is the shared rule for how one value looks in HTML and XML. The text
 * and dBase savers use plainText and the field shapes from resultField instead. saveResult and
 * writeCrossTable refuse a result with no columns before touching any file.
 */
#include "queries/result_export.h"

#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "common/text_format.h"
#include "db/dbase_file.h"
#include "db/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelbor::queries {

namespace {

// Body row r takes kRowColours[r % 2], so the first row is #d6efe6, the second #BFE7D8, and so on
// alternately; the string is pasted as an attribute into the row and into each of its cells.
const char* const kRowColours[] = {"bgcolor=#d6efe6", "bgcolor=#BFE7D8"};

// A cell's text as the result shows it: amounts ",0.00", dates as dates,
// texts as they are.
QString cellText(const StatementResult& result, int column, const QVariant& value)
{
    // Empty values, as db::isEmptyValue judges them, give an empty cell before any type check, so
    // an empty amount never reaches formatAmount.
    if (db::isEmptyValue(value))
        return QString();
    // The amount rule comes first: in an amount column any value that converts to double is
    // formatted, even one stored as an integer or as text.
    if (result.isAmount(column) && value.canConvert<double>())
        return formatAmount(value.toDouble());
    // Doubles outside amount columns use plainNumber; every other type, integers included, falls
    // back to QVariant's own text.
    if (value.typeId() == QMetaType::Double)
        return plainNumber(value.toDouble());
    return value.toString();
}

// One markup line, encoded to Windows-1250 and ended with CR LF; every fixed line of the HTML and
// XML output is built with it.
QByteArray line(const QString& text)
{
    return toWindows1250(text) + "\r\n";
}

// Chooses the dBase field for one result column: amount columns are Number; otherwise the column
// is LongInt when every non-empty value is an Int or LongLong, else Alpha as wide as the longest
// value's text, at least 1 and at most 254.
db::Field resultField(const StatementResult& result, int column)
{
    const QString name = result.columns.at(column);
    if (result.isAmount(column))
        return {name, db::FieldType::Number};
    // Starts true only when there are rows, so a result without rows gives Alpha of width 1; rows
    // whose values are all empty leave it true and give LongInt.
    bool allIntegers = !result.rows.isEmpty();
    int width = 1;
    for (const auto& row : result.rows) {
        const QVariant& v = row.at(column);
        if (db::isEmptyValue(v))
            continue;
        if (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int)
            allIntegers = false;
        // Width counts the characters of the value's text: values "ab" and "abcde" give 5, and a
        // 300-character value gives 300, which the min below limits to 254.
        width = std::max(width, static_cast<int>(v.toString().size()));
    }
    if (allIntegers)
        return {name, db::FieldType::LongInt};
    return {name, db::FieldType::Alpha, std::min(width, 254)};
}

// Each cell goes through tabSeparatedCell before the cells are joined with tabs, giving one
// Windows-1250 line ending in CR LF.
QByteArray textLine(const QStringList& cells)
{
    QStringList oneLine;
    for (const QString& cell : cells)
        oneLine << tabSeparatedCell(cell);
    return toWindows1250(oneLine.join(QLatin1Char('\t'))) + "\r\n";
}

// When appending to an existing file, its bytes are kept and the new rows follow them. The file
// must begin with exactly the header this result would write, byte for byte, or the append is
// refused.
void saveText(const StatementResult& result, const QString& path, bool append)
{
    QByteArray bytes;
    const QByteArray header = textLine(result.columns);
    if (append && QFileInfo(path).isFile()) {
        QFile existing(path);
        if (!existing.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Nie można odczytać pliku %1.").arg(path));
        bytes = existing.readAll();
        if (!bytes.isEmpty() && !bytes.startsWith(header))
            throw Error::refused(
                QStringLiteral("Plik %1 ma inne kolumny niż wynik zapytania: nie można dopisać wyniku.").arg(path));
        // A last line without its line end would run into the first new row, so CR LF is added
        // first.
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += "\r\n";
    }
    // Nothing was read here when not appending, when there is no file or when the file is empty;
    // in each of these cases the header opens the output.
    if (bytes.isEmpty())
        bytes = header;
    for (const auto& row : result.rows) {
        QStringList cells;
        for (int i = 0; i < row.size(); ++i)
            cells << (db::isEmptyValue(row.at(i)) ? QString() : plainText(row.at(i)));
        bytes += textLine(cells);
    }
    writeFileChecked(path, bytes);
}

// Builds the fields from the result via resultField. When appending to an existing file, that
// file's field names must equal, in order, the dBase names of the result's columns; its own fields
// and rows are then kept and the new rows follow.
void saveDbase(const StatementResult& result, const QString& path, bool append)
{
    QList<db::Field> fields;
    for (int i = 0; i < result.columns.size(); ++i)
        fields << resultField(result, i);
    QList<QVariantMap> rows;
    if (append && QFileInfo(path).isFile()) {
        const db::DbaseTable existing = db::readDbaseFile(path);
        QStringList present;
        for (const auto& f : existing.fields)
            present << f.name;
        QStringList wanted;
        for (const auto& f : fields)
            wanted << db::dbaseFieldName(f.name);
        // The comparison is an ordered list equality, so the same columns in another order are
        // refused as well.
        if (present != wanted)
            throw Error::refused(
                QStringLiteral("Plik %1 ma inne pola niż wynik zapytania: nie można dopisać wyniku.").arg(path));
        // the file's own field shapes hold its rows and the appended ones
        fields.clear();
        // Maps the dBase type letters back: N with decimals becomes Number, N without decimals
        // LongInt, D Date, L Logical, and any other letter Alpha with the file's own width.
        for (const auto& f : existing.fields) {
            if (f.type == 'N')
                fields << db::Field{f.name, f.decimals > 0 ? db::FieldType::Number : db::FieldType::LongInt};
            else if (f.type == 'D')
                fields << db::Field{f.name, db::FieldType::Date};
            else if (f.type == 'L')
                fields << db::Field{f.name, db::FieldType::Logical};
            else
                fields << db::Field{f.name, db::FieldType::Alpha, f.width};
        }
        rows = existing.rows;
    }
    for (const auto& row : result.rows) {
        QVariantMap map;
        // Row maps are keyed by the field names in use: the result's column names for a new file,
        // the file's names when appending. Values are matched to fields by position i, which
        // relies on the order checked above.
        for (int i = 0; i < result.columns.size(); ++i)
            map.insert(fields.at(i).name, row.at(i));
        rows << map;
    }
    db::writeDbaseFile(path, fields, rows);
}

}  // namespace

// Worked case: "../x" becomes ".._x" after the slash rule and "_x" once the leading dots are
// dropped; a name made only of spaces or dots gives "wynik".
QString exportStem(const QString& queryName)
{
    QString stem = queryName.trimmed().toLower();
    stem.replace(QLatin1Char(' '), QLatin1Char('_'));
    stem.replace(QLatin1Char('/'), QLatin1Char('_'));
    stem.replace(QLatin1Char('\\'), QLatin1Char('_'));
    while (stem.startsWith(QLatin1Char('.')))
        stem.remove(0, 1);
    return stem.isEmpty() ? QStringLiteral("wynik") : stem;
}

// mkpath also succeeds for a folder that already exists, and the folder must also be writable;
// otherwise the fallback is returned as it is, without being created.
QString exportFolder(const QString& folder, const QString& fallback, Interaction& ui)
{
    if (QDir().mkpath(folder) && QFileInfo(folder).isWritable())
        return folder;
    ui.warn(QStringLiteral("Nie można utworzyć folderu: %1. Dane zostaną zapisane w katalogu: %2")
                .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(fallback)));
    return fallback;
}

QString escapedMarkup(const QString& text)
{
    return text.toHtmlEscaped();
}

// Header cells are grey with size-2 font, body cells size-1 in the row colour. Each value is
// escaped as Unicode text before it is encoded, and alignment follows whether its column is an
// amount.
QByteArray htmlTable(const StatementResult& result, const HtmlStyle& style)
{
    const QString font = QStringLiteral("FACE=\"%1\"").arg(style.font);
    QByteArray out;
    out += line(QStringLiteral("<TABLE BORDER=0 BGCOLOR=\"white\" CELLSPACING=2 CELLPADDING=5>"));
    out += line(QStringLiteral("<THEAD>"));
    out += line(QStringLiteral("<TR>"));
    for (const QString& column : result.columns) {
        out += line(QStringLiteral("<TH BGCOLOR=#c0c0c0 BORDERCOLOR=#000000 ><FONT SIZE=2 %1 COLOR=#000000>").arg(font)
            + escapedMarkup(column) + QStringLiteral("</FONT></TH>"));
    }
    out += line(QStringLiteral("</TR>"));
    out += line(QStringLiteral("</THEAD>"));
    out += line(QStringLiteral("<TBODY>"));
    // Declared outside both loops, so an empty cell can reuse the alignment of a non-empty cell
    // from an earlier row; a leading empty cell gets right alignment.
    QString alignment = QStringLiteral("ALIGN=RIGHT");
    for (int r = 0; r < result.rows.size(); ++r) {
        const QString colour = QString::fromLatin1(kRowColours[r % 2]);
        out += line(QStringLiteral("<TR ") + colour + QStringLiteral(" VALIGN=TOP>"));
        const QVariantList& row = result.rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            QByteArray value;
            if (db::isEmptyValue(row.at(c))) {
                value = "<BR>";  // keeps the alignment of the cell before
            } else {
                alignment = result.isAmount(c) ? QStringLiteral("ALIGN=RIGHT") : QStringLiteral("ALIGN=LEFT");
                value = toWindows1250(escapedMarkup(cellText(result, c, row.at(c))));
            }
            out += toWindows1250(QStringLiteral("<TD %1 %2 BORDERCOLOR=#993300 ><FONT SIZE=1 %3 COLOR=#000000>")
                                     .arg(colour, alignment, font));
            out += value;
            out += "</FONT></TD>\r\n";
        }
        out += line(QStringLiteral("</TR>"));
    }
    out += line(QStringLiteral("</TBODY>"));
    out += line(QStringLiteral("<TFOOT></TFOOT>"));
    out += line(QStringLiteral("</TABLE>"));
    return out;
}

// The declared charset windows-1250 matches the encoding that line() gives every line; the title
// is escaped before it is inserted.
QByteArray htmlHead(const QString& title)
{
    return line(QStringLiteral("<HTML>")) + line(QStringLiteral("<HEAD>"))
        + line(QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"))
        + line(QStringLiteral("<TITLE>") + escapedMarkup(title) + QStringLiteral("</TITLE>"))
        + line(QStringLiteral("</HEAD>"));
}

// `before` and `after` are inserted as bytes, with no escaping or re-encoding, so callers must
// pass ready Windows-1250 HTML.
QByteArray htmlPage(const StatementResult& result, const QString& title, const QString& heading, const HtmlStyle& style,
    const QByteArray& before, const QByteArray& after)
{
    QByteArray out = htmlHead(title);
    out += line(QStringLiteral("<BODY bgcolor=#ffffff TOPMARGIN=0 MARGINWIDTH=0 MARGINHEIGHT=0 LEFTMARGIN=0>"));
    out += line(QStringLiteral("<A NAME=\"top\">"));
    out += line(QStringLiteral("<BLOCKQUOTE>"));
    out += line(QStringLiteral("<BR>"));
    out += line(QStringLiteral("<H4>") + escapedMarkup(heading) + QStringLiteral("</H4>"));
    out += before;
    out += htmlTable(result, style);
    out += after;
    out += line(QStringLiteral("</BODY>"));
    out += line(QStringLiteral("</HTML>"));
    return out;
}

// Characters other than letters, digits, "_", "-" and "." become "_". If the name is then empty or
// starts with anything but a letter or "_", a "_" is prepended: "1 suma" gives "1_suma" and then
// "_1_suma".
QString xmlName(const QString& column)
{
    QString name;
    for (const QChar c : column) {
        const bool ok = c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
        name += ok ? c : QLatin1Char('_');
    }
    if (name.isEmpty() || !(name.at(0).isLetter() || name.at(0) == QLatin1Char('_')))
        name.prepend(QLatin1Char('_'));
    return name;
}

QByteArray resultXml(const StatementResult& result, const QString& stem)
{
    QByteArray out;
    out += line(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>"));
    QString comment = stem;
    // XML comments may not contain "--", so each occurrence in the stem is split by a space
    // ("a--b" gives "a- -b").
    comment.replace(QStringLiteral("--"), QStringLiteral("- -"));
    out += line(QStringLiteral("<!-- Nazwa pliku: ") + comment + QStringLiteral(".xml -->"));
    out += line(QStringLiteral("<tabelix>"));
    QStringList names;
    for (const QString& column : result.columns)
        names << xmlName(column);
    for (int r = 0; r < result.rows.size(); ++r) {
        // Records are numbered from 1, following the row index.
        out += line(QStringLiteral("<REKORD NR=\"%1\">").arg(r + 1));
        const QVariantList& row = result.rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            out += toWindows1250(QStringLiteral("<%1>").arg(names.at(c)));
            // An empty value yields an empty element pair rather than no element, so every record
            // has every column.
            out += toWindows1250(escapedMarkup(cellText(result, c, row.at(c))));
            out += toWindows1250(QStringLiteral("</%1>").arg(names.at(c))) + "\r\n";
        }
        out += line(QStringLiteral("</REKORD>"));
    }
    out += line(QStringLiteral("</tabelix>"));
    return out;
}

// Only the first column is used. First-column values A and B give the fields PoleSPR, pA and pB
// and the rows {A, 1, 0} and {B, 0, 1}, an identity matrix labelled by the values.
QString writeCrossTable(const StatementResult& result, const QString& path)
{
    if (result.columns.isEmpty())
        throw Error::refused(QStringLiteral("Brak wyniku zapytania: proszę najpierw wykonać zapytanie."));
    QList<db::Field> fields = {{QStringLiteral("PoleSPR"), db::FieldType::Alpha, 25}};
    QStringList values;
    for (const auto& row : result.rows) {
        const QString value = plainText(row.at(0));
        fields << db::Field{QStringLiteral("p") + value, db::FieldType::Number};
        values << value;
    }
    QList<QVariantMap> rows;
    for (const QString& value : values) {
        QVariantMap row{{QStringLiteral("PoleSPR"), value}};
        for (const QString& other : values)
            row.insert(QStringLiteral("p") + other, other == value ? 1.0 : 0.0);
        rows << row;
    }
    db::writeDbaseFile(path, fields, rows);
    return path;
}

// The checks run in order, so a missing result is reported before a missing file name; a name of
// only spaces counts as missing. Any format other than Text is saved as dBase.
void saveResult(const StatementResult& result, const QString& path, ResultFormat format, bool append)
{
    if (result.columns.isEmpty())
        throw Error::refused(QStringLiteral("Brak wyniku zapytania: proszę najpierw wykonać zapytanie."));
    if (path.trimmed().isEmpty())
        throw Error::refused(QStringLiteral("Proszę podać nazwę pliku."));
    if (format == ResultFormat::Text)
        saveText(result, path, append);
    else
        saveDbase(result, path, append);
}

// Unlike saveText, cells are joined raw with tabs and LF line ends, with no tabSeparatedCell and
// no Windows-1250 encoding, and empty values go to plainText as they are.
QString resultText(const StatementResult& result)
{
    QString out = result.columns.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const auto& row : result.rows) {
        QStringList cells;
        for (const auto& value : row)
            cells << plainText(value);
        out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

}  // namespace zelbor::queries
