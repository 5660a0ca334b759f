/*
 * Builds the data for the personnel-file RTF report and the template text that lists its fields,
 * from seven table descriptions in kSets. Set "a" is the employee table and sets b to g are tables
 * linked to it by an employee key field. personnelRtfData reads the first four sets or all seven,
 * depending on the source, and marks each linked set with master "a" and its key.
 * personnelTemplateLines writes one scan block per set for all seven, with a legend after the
 * absences. Both run the rights check for the Kartoteki menu entry before reading anything, and
 * personnelRtfOutput only picks the output file name.
 */
#include "documents/personnel_rtf.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "db/store.h"
#include "personnel/absences.h"
#include "queries/rtf_reports.h"

#include <QDir>

namespace zelbor::documents {

namespace {

// One exported table: letter names the data set in the template and links to set "a", and order
// goes into ORDER BY exactly as written.
struct Set {
    const char* letter;
    const char* table;
    const char* heading;
    const char* key;  // the field that follows the employee, or empty for the employees
    const char* order;
};

// The order of entries matters: personnelRtfData takes only the first four for the card, so a to d
// must stay first, and "a" must exist because every other set names it as its master.
const Set kSets[] = {
    {"a", "KartaP", "Kartoteka pracowników", "", "Nazwisko, Imie, IDPrac"},
    {"b", "KartaSA", "Historia zatrudnienia w firmie", "IDPRAC", "OdDnia"},
    {"c", "Rodzina", "Osoby na utrzymaniu", "IDPrac", "IDRodzina"},
    {"d", "KartaAB", "Nieobecności", "IDPrac", "OD"},
    {"e", "KartaBA", "Badania", "IDPrac", "IDBadanie"},
    {"f", "KartaUP", "Uprawnienia", "IDPrac", "IDUpraw"},
    {"g", "KartaPop", "Poprzednie zakłady pracy", "IDPrac", "ZatrOD"},
};

reports::RtfDataSet readSet(db::Store& store, const Set& s)
{
    // The table name goes through quotedTable, but the order text is inserted unquoted so it can
    // list several columns, as the employee set does.
    QSqlQuery q = store.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                                 .arg(store.quotedTable(QString::fromLatin1(s.table)), QString::fromLatin1(s.order)));
    reports::RtfDataSet set = queries::dataSetOf(QString::fromLatin1(s.letter), queries::resultOf(q));
    // For the employee set the key is "", so qstrlen gives 0 and the set gets no master or keys.
    if (qstrlen(s.key) > 0) {
        set.master = QStringLiteral("a");
        set.keys = {QString::fromLatin1(s.key)};
    }
    return set;
}

}  // namespace

reports::RtfTemplateData personnelRtfData(
    const app::CompanySession& session, PersonnelRtfSource source, const QDate& today)
{
    // The rights check comes before any table is read.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kKartoteki));
    reports::RtfTemplateData data;
    // The card gives sets a to d (4 entries); the tabular window gives all 7, a to g.
    const int count = source == PersonnelRtfSource::Card ? 4 : 7;
    for (int i = 0; i < count; ++i)
        data.dataSets << readSet(session.store(), kSets[i]);
    // Two template variables: DataRap is the given date as yyyy-MM-dd, and Firma is the company
    // name.
    data.variables = {
        {QStringLiteral("DataRap"), today.toString(Qt::ISODate)}, {QStringLiteral("Firma"), app::companyName(session)}};
    return data;
}

QString personnelRtfOutput(const QString& companyFolder, PersonnelRtfSource source)
{
    return QDir(companyFolder)
        .filePath(source == PersonnelRtfSource::Card ? QStringLiteral("outfile.doc") : QStringLiteral("kadrowe.doc"));
}

QStringList personnelTemplateLines(const app::CompanySession& session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kKartoteki));
    auto& store = session.store();
    QStringList lines;
    for (const Set& s : kSets) {
        const QString letter = QString::fromLatin1(s.letter);
        const QStringList columns = store.columns(QString::fromLatin1(s.table));
        lines << QString::fromUtf8(s.heading) << columns.join(QLatin1Char('\t'))
              << QStringLiteral("\\Scan(%1)\\").arg(letter);
        QString fields;
        for (const QString& c : columns)
            fields += QStringLiteral("\\%1:%2\\\t").arg(letter, c);
        lines << fields << QStringLiteral("\\endscan\\") << QString();
        if (letter == QLatin1String("d")) {
            lines << QString() << QStringLiteral("Legenda oznaczeń nieobecności:");
            // The legend takes absence kinds for the current calendar year from the system clock,
            // not a date passed in.
            for (const auto& [symbol, name] : personnel::Absences(session, QDate::currentDate().year()).kinds())
                lines << symbol + QStringLiteral(" - ") + name;
            lines << QString();
        }
    }
    return lines;
}

}  // namespace zelbor::documents
