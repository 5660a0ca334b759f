/*
 * Locates a menu entry's definition and data files, picks one print definition, and lists or lays
 * out the records of its data file. recordList gives the window's sorted list of records.
 * plainForms builds a report without the forms server, with one or more pages per chosen record.
 */
#include "ipsforms/ips_printout.h"

#include "common/error.h"
#include "ipsforms/data_readers.h"
#include "ipsforms/form_controller.h"

#include <QDir>

namespace zelbor::ipsforms {

QString definitionFile(const QString& programDirectory, bool kadry)
{
    return QDir(programDirectory).filePath(kadry ? QStringLiteral("powiaz2.dta") : QStringLiteral("powiaz.dta"));
}

QString dataFile(const QString& companyFolder)
{
    // the PIT window writes "DanePIT.DBF": on a file system that tells the
    // cases apart the file is found in whatever case it was written
    const QDir folder(companyFolder);
    const QString name = QStringLiteral("DanePIT.dbf");
    // The exact name is tried first. Otherwise a listing of the folder is searched for a name
    // equal to it in any case. If none is found, the exact-case path is returned anyway.
    if (!folder.exists(name)) {
        for (const QString& found : folder.entryList({name}, QDir::Files)) {
            if (found.compare(name, Qt::CaseInsensitive) == 0)
                return folder.filePath(found);
        }
    }
    return folder.filePath(name);
}

Powiazania definitionNumber(const QString& definitions, int number, const QString& data)
{
    // The first definition whose number matches is returned; loadDefinitions is given the data
    // file to set in it.
    for (const Powiazania& d : loadDefinitions(definitions, data)) {
        if (d.number == number)
            return d;
    }
    throw Error::refused(QStringLiteral("Brak definicji wydruku nr %1.").arg(number));
}

QList<IpsRecord> recordList(const Powiazania& definition)
{
    auto data = openBaza(definition.nBazy, definition.typ, charCodesFromSetting(definition.kodyZn));
    QList<IpsRecord> list;
    // Each entry keeps the record's own number from the data file, so selections survive the sort.
    for (bool at = data->first(); at; at = data->next())
        list.append({data->record(), recordListLine(definition, *data)});
    // The sort is stable, so records with equal lines stay in file order.
    std::stable_sort(list.begin(), list.end(),
        [](const IpsRecord& a, const IpsRecord& b) { return QString::localeAwareCompare(a.line, b.line) < 0; });
    return list;
}

reports::FormReport plainForms(const Powiazania& definition, const QList<int>& records)
{
    // Zero records are refused before the data file is opened.
    if (records.isEmpty())
        throw Error::refused(QStringLiteral("Proszę wybrać rekord w spisie !"));
    auto data = openBaza(definition.nBazy, definition.typ, charCodesFromSetting(definition.kodyZn));
    reports::FormReport report;
    report.title = definition.nazwa;
    report.marginMm = {15, 15};
    for (int record : records) {
        if (!data->moveTo(record))
            throw Error::refused(QStringLiteral("Brak rekordu nr %1 w pliku danych.").arg(record));
        reports::FormPage page;
        page.items.append({QRectF(0, 0, 180, 8),
            QStringLiteral("Formularz %1 - %2").arg(definition.symbol, definition.nazwa), reports::FontRole::Title});
        page.items.append({QRectF(0, 9, 180, 6), recordListLine(definition, *data)});
        double y = 20;
        // Each field takes a row of 7: a name box 70 wide, a value box at 72 that is 108 wide, and
        // a rule at the row's foot.
        for (const QString& line : recordFieldLines(definition, *data)) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // The text between the leading "p" and the first "=" is the form field's name;
            // everything after "=" is its value.
            page.items.append({QRectF(0, y, 70, 6), line.mid(1, eq - 1)});
            page.items.append({QRectF(72, y, 108, 6), line.mid(eq + 1)});
            page.items.append({QRectF(0, y + 6, 180, 0), QString(), reports::FontRole::Normal, reports::Align::Left,
                reports::FormItem::Shape::Line});
            y += 7;
            // Once y passes 260, the page is closed and a new one starts at the top. Example: on a
            // record's first page, starting at 20, the 35th row brings y to 265 and closes it.
            if (y > 260) {
                report.pages.append(page);
                page = {};
                y = 0;
            }
        }
        // Every record ends its own last page, so two records never share a page.
        report.pages.append(page);
    }
    return report;
}

}  // namespace zelbor::ipsforms
