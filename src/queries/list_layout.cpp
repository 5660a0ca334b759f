/*
 * Keeps the payroll list layout as a JSON file and prints a list through it. loadListLayout and
 * saveListLayout read and write the title and the columns. listLayoutFields and listLayoutReport
 * both build the list's RTF data for today and take the employee data set at index 1, so every
 * column's field must name a column of that set. The report looks each field up, picks a cell
 * format from the values found, and copies the chosen columns of every employee row in layout
 * order.
 */
#include "queries/list_layout.h"

#include "common/checked_file.h"
#include "common/error.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace zelbor::queries {

namespace {

// The layout used before any file exists has eight columns: amounts are 24 mm wide and summed, and
// names are 30 mm. The symbol column ends at 12 mm, because the loop first gives it 30 like the
// names.
ListLayout startingLayout()
{
    ListLayout l;
    const std::pair<const char*, const char*> columns[] = {{"PRACOWNI", "Nr"}, {"Nazwisko", "Nazwisko"},
        {"Imie", "Imię"}, {"BRUTTO", "Brutto"}, {"ZUSPR", "ZUS pracownika"}, {"UbZDR", "Zdrowotne"},
        {"ZALICZKA", "Zaliczka podatku"}, {"DOWYPLATY", "Do wypłaty"}};
    for (const auto& [field, title] : columns) {
        const bool amount
            = qstrcmp(field, "Nazwisko") != 0 && qstrcmp(field, "Imie") != 0 && qstrcmp(field, "PRACOWNI") != 0;
        l.columns.append({QString::fromLatin1(field), QString::fromUtf8(title), amount ? 24.0 : 30.0, amount});
    }
    l.columns[0].widthMm = 12;
    return l;
}

// Index 1 is data set B of listRtfData, which always puts A, B and C first, in that order.
const reports::RtfDataSet& employeesOf(const reports::RtfTemplateData& data)
{
    return data.dataSets.at(1);
}

}  // namespace

ListLayout loadListLayout(const QString& path)
{
    QFile file(path);
    // A missing path gives the starting layout, but an existing file that cannot be opened is an
    // Error.
    if (!QFileInfo(path).isFile())
        return startingLayout();
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nie można odczytać wzorca %1.").arg(path));
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(readWholeBounded(file, kDefinitionFileLimit), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        throw Error::refused(QStringLiteral("Plik %1 nie jest wzorcem listy płac.").arg(path));
    ListLayout l;
    l.title = json.object().value(QStringLiteral("tytul")).toString(l.title);
    // Entries without "pole" are dropped. A missing title falls back to the field name. The width
    // defaults to 25 and is clamped to 5..150 mm, so 200 reads as 150 and 1 reads as 5.
    for (const auto& v : json.object().value(QStringLiteral("kolumny")).toArray()) {
        const QJsonObject c = v.toObject();
        const QString field = c.value(QStringLiteral("pole")).toString();
        if (field.isEmpty())
            continue;
        l.columns.append({field, c.value(QStringLiteral("tytul")).toString(field),
            std::clamp(c.value(QStringLiteral("szerokosc")).toDouble(25), 5.0, 150.0),
            c.value(QStringLiteral("suma")).toBool()});
    }
    return l;
}

void saveListLayout(const QString& path, const ListLayout& layout)
{
    QJsonArray columns;
    for (const LayoutColumn& c : layout.columns) {
        columns.append(QJsonObject{{QStringLiteral("pole"), c.field}, {QStringLiteral("tytul"), c.title},
            {QStringLiteral("szerokosc"), c.widthMm}, {QStringLiteral("suma"), c.sum}});
    }
    const QJsonObject root{{QStringLiteral("tytul"), layout.title}, {QStringLiteral("kolumny"), columns}};
    writeFileChecked(path, QJsonDocument(root).toJson());
}

QStringList listLayoutFields(const app::CompanySession& session, const ListRtfRequest& list)
{
    return employeesOf(listRtfData(session, list, QDate::currentDate())).columns;
}

reports::ListReport listLayoutReport(
    const app::CompanySession& session, const ListRtfRequest& list, const ListLayout& layout)
{
    const reports::RtfTemplateData data = listRtfData(session, list, QDate::currentDate());
    const reports::RtfDataSet& header = data.dataSets.at(0);
    const reports::RtfDataSet& employees = employeesOf(data);
    reports::ListReport report;
    report.title = layout.title;
    // The list's name is the "Nazwa" of the header's first row. It is left out when the header is
    // empty or has no such column, while the company line is always added.
    const qsizetype name = header.columns.indexOf(QStringLiteral("Nazwa"));
    if (!header.rows.isEmpty() && name >= 0)
        report.headerLines << header.rows.first().at(name).toString();
    report.headerLines << data.variables.value(QStringLiteral("Firma"));
    QList<qsizetype> indexes;
    for (const LayoutColumn& c : layout.columns) {
        qsizetype index = -1;
        // When column names differ only by letter case, the last match wins, because the loop does
        // not stop at the first one.
        for (qsizetype i = 0; i < employees.columns.size(); ++i) {
            if (employees.columns.at(i).compare(c.field, Qt::CaseInsensitive) == 0)
                index = i;
        }
        if (index < 0)
            throw Error::refused(QStringLiteral("Wzorzec listy płac: lista nie ma pola %1.").arg(c.field));
        indexes << index;
        // numbers print as amounts when summed or when they have grosze; a
        // whole number that is not summed (the employee's symbol) plainly
        bool number = false;
        bool fraction = false;
        for (const auto& row : employees.rows) {
            const QVariant& v = row.at(index);
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
                number = true;
                fraction = fraction || v.toDouble() != std::floor(v.toDouble());
            }
        }
        // Worked example: a summed column holding 100 and 250.5 becomes an Amount with a sum. An
        // unsummed column of the whole numbers 3 and 7 becomes a Number. A column with no numeric
        // value stays Text. A sum is printed only for an Amount.
        const bool amount = number && (c.sum || fraction);
        reports::CellFormat format = reports::CellFormat::Text;
        if (amount)
            format = reports::CellFormat::Amount;
        else if (number)
            format = reports::CellFormat::Number;
        report.columns.append({c.title, {}, c.widthMm, format, c.sum && amount});
    }
    QList<reports::ListRow> rows;
    for (const auto& row : employees.rows) {
        QVariantList values;
        for (qsizetype i : indexes)
            values << row.at(i);
        rows << reports::ListRow::single(values);
    }
    report.setRows(rows);
    report.orientation = QPageLayout::Landscape;
    return report;
}

}  // namespace zelbor::queries
