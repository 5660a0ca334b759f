/*
 * Sums the year's annual register per employee over the group columns SG1..SG12 and SGx, split by
 * the periods ticked in GroupOptions. The same result feeds the grid, the export, the chart and
 * the defined printout. The constructor checks rights and that the register table exists. fields()
 * and titles() fix the column order that rows(), exportTo() and report() depend on. The printout's
 * chosen columns live in store tables and are reached through a PrintoutColumns built fresh on
 * every call, so the object itself holds no column state.
 */
#include "summaries/group_summary.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/table_presence.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_catalog.h"
#include "reports/printout_columns.h"
#include "reports/spreadsheet_export.h"

namespace zelbor::summaries {

using db::field;

namespace {

// The period fields in the order the window ticks them.
QStringList periodFields(const GroupOptions& o)
{
    // The order is cost month, cost year, declaration month, declaration year. fields() and rows()
    // both use it, so the names line up with the selected columns.
    QStringList fields;
    if (o.costMonth)
        fields << QStringLiteral("MCks");
    if (o.costYear)
        fields << QStringLiteral("ROKks");
    if (o.declarationMonth)
        fields << QStringLiteral("MCpl");
    if (o.declarationYear)
        fields << QStringLiteral("ROKpl");
    return fields;
}

QStringList groupFields()
{
    QStringList fields;
    // Yields 13 names: SG1..SG12, then SGx.
    for (int g = 1; g <= 12; ++g)
        fields << QStringLiteral("SG%1").arg(g);
    fields << QStringLiteral("SGx");
    return fields;
}

reports::PrintoutColumns printoutColumns(db::Store& store)
{
    // Each call builds a new PrintoutColumns over the catalogue GrupyWZ and the chosen columns in
    // GRUPYDR.
    return {store, QStringLiteral("GrupyWZ"), QStringLiteral("GRUPYDR")};
}

}  // namespace

GroupSummary::GroupSummary(const app::CompanySession& session, int year)
    : m_session(session), m_year(year), m_table(db::periodTableName(db::PeriodFamily::PR, year))
{
    // Rights are checked before the table. requireTable is given the table name with the ".DB"
    // suffix.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kWgGrup));
    app::requireTable(session.store(), m_table + QStringLiteral(".DB"));
}

QStringList GroupSummary::fields(const GroupOptions& options)
{
    QStringList fields
        = {QStringLiteral("IDPrac"), QStringLiteral("PRACOWNI"), QStringLiteral("Nazwisko"), QStringLiteral("Imie")};
    // With the default options (only costYear ticked) this gives IDPrac, PRACOWNI, Nazwisko, Imie,
    // ROKks, SG1..SG12, SGx, which is 18 fields.
    return fields + periodFields(options) + groupFields();
}

QList<QVariantMap> GroupSummary::rows(const GroupOptions& options) const
{
    auto& store = m_session.store();
    QStringList select = {QStringLiteral("K.IDPrac"), QStringLiteral("K.PRACOWNI"), QStringLiteral("K.Nazwisko"),
        QStringLiteral("K.Imie")};
    // groupBy copies the four card fields before the period fields are added to both lists, so
    // every ticked period splits an employee's sums into more rows.
    QStringList groupBy = select;
    for (const QString& f : periodFields(options)) {
        select << QStringLiteral("P.") + f;
        groupBy << QStringLiteral("P.") + f;
    }
    for (int g = 1; g <= 12; ++g)
        select << QStringLiteral("COALESCE(SUM(P.SG%1), 0) AS SG%1").arg(g);
    select << QStringLiteral("COALESCE(SUM(P.SGX), 0) AS SGx");
    // the restrictions as bound values, never as typed text
    QStringList conditions;
    QVariantList params;
    // The restrictions are joined with AND. Each block pushes its values in the same order as its
    // placeholders, so reordering these blocks would misbind them.
    if (options.employee) {
        conditions << QStringLiteral("K.IDPrac = ?");
        params << *options.employee;
    }
    if (options.declarationMonths) {
        conditions << QStringLiteral("P.MCpl BETWEEN ? AND ?");
        params << options.declarationMonths->first << options.declarationMonths->second;
    }
    if (options.costMonths) {
        conditions << QStringLiteral("P.MCks BETWEEN ? AND ?");
        params << options.costMonths->first << options.costMonths->second;
    }
    // Sorts by symbol or by name, then by cost month and declaration month when those are grouped
    // by.
    QString orderBy
        = options.bySymbol ? QStringLiteral("K.PRACOWNI") : db::dialect::employeeNameOrder(QStringLiteral("K."));
    if (options.costMonth)
        orderBy += QStringLiteral(", P.MCks");
    if (options.declarationMonth)
        orderBy += QStringLiteral(", P.MCpl");
    // The WHERE clause, when present, is spliced straight after the join condition, and the table
    // name is quoted by the store.
    return db::rowsOf(
        store.exec(QStringLiteral("SELECT %1 FROM KartaP K INNER JOIN %2 P ON K.IDPrac = P.IDPRAC%3 "
                                  "GROUP BY %4 ORDER BY %5")
                       .arg(select.join(QStringLiteral(", ")), store.quotedTable(m_table),
                           conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(" AND "),
                           groupBy.join(QStringLiteral(", ")), orderBy),
            params));
}

QList<QVariantMap> GroupSummary::monthTotals() const
{
    // Sums every group field for all employees and ignores any options.
    QStringList sums;
    for (const QString& f : groupFields())
        sums << QStringLiteral("COALESCE(SUM(P.%1), 0) AS %1").arg(f);
    auto& store = m_session.store();
    // Gives one row per MCks present, so a month without entries has no row at all.
    return db::rowsOf(store.exec(QStringLiteral("SELECT P.MCks, %1 FROM %2 P GROUP BY P.MCks ORDER BY P.MCks")
                                     .arg(sums.join(QStringLiteral(", ")), store.quotedTable(m_table))));
}

QStringList GroupSummary::titles(const GroupOptions& options) const
{
    QStringList titles = fields(options);
    // Index 0 is always IDPrac, because fields() always starts with it.
    titles[0] = QStringLiteral("Numer ID");
    // SG1 comes after the ticked period fields, so its index moves with the options.
    const qsizetype first = titles.indexOf(QStringLiteral("SG1"));
    const auto groups = db::rowsOf(m_session.store().exec(QStringLiteral("SELECT Opis FROM Grupy ORDER BY Symbol")));
    // fewer groups than columns leave the rest under their field names
    for (qsizetype i = 0; i < groups.size() && first + i < titles.size(); ++i)
        titles[first + i] = field(groups.at(i), QStringLiteral("Opis")).toString();
    return titles;
}

void GroupSummary::exportTo(const QString& file, const GroupOptions& options) const
{
    // names and heads are the same length, because titles() starts from fields(options).
    const QStringList names = fields(options);
    const QStringList heads = titles(options);
    QList<reports::GridColumn> columns;
    for (qsizetype i = 0; i < names.size(); ++i)
        columns.append({names.at(i), heads.at(i)});
    QList<QVariantList> values;
    for (const QVariantMap& r : rows(options)) {
        QVariantList line;
        for (const QString& f : names)
            line << field(r, f);
        values << line;
    }
    // the values as they stand, not converted
    writeFileChecked(file, reports::xlsBytes(reports::PrzepiszDoListView(columns, values, QString())));
}

QList<QVariantMap> GroupSummary::catalogue() const
{
    return printoutColumns(m_session.store()).catalogue();
}

QList<QVariantMap> GroupSummary::chosen() const
{
    return printoutColumns(m_session.store()).columns();
}

// SG fields, matched in any case, take 10. Alpha fields of KartaP take their declared size. IDPrac
// takes 11. Everything else, such as MCks, falls through to 6.
int GroupSummary::displayWidth(const QString& name)
{
    if (name.startsWith(QLatin1String("SG"), Qt::CaseInsensitive))
        return 10;  // an amount
    if (const auto table = db::catalog::describe(QStringLiteral("KartaP"))) {
        if (const db::Field* f = table->field(name); f && f->type == db::FieldType::Alpha)
            return f->size;
    }
    if (name.compare(QLatin1String("IDPrac"), Qt::CaseInsensitive) == 0)
        return 11;
    return 6;  // the periods
}

void GroupSummary::add(qint64 idPola) const
{
    // Looks up the catalogue field name so the new column gets its display width. An unknown
    // IDPola is refused before anything is added.
    const auto rows
        = db::rowsOf(m_session.store().exec(QStringLiteral("SELECT Pole FROM GrupyWZ WHERE IDPola = ?"), {idPola}));
    if (rows.isEmpty())
        throw Error::refused(QStringLiteral("Nie ma takiego pola w katalogu."));
    printoutColumns(m_session.store())
        .add(idPola, displayWidth(field(rows.first(), QStringLiteral("Pole")).toString()));
}

void GroupSummary::remove(qint64 idPolaDR) const
{
    printoutColumns(m_session.store()).remove(idPolaDR);
}

void GroupSummary::move(qint64 idPolaDR, int step) const
{
    printoutColumns(m_session.store()).move(idPolaDR, step);
}

int GroupSummary::width() const
{
    return printoutColumns(m_session.store()).width();
}

reports::ListReport GroupSummary::report(const QString& title, const GroupOptions& options) const
{
    const QList<QVariantMap> columns = chosen();
    // Refused before any rows are read when no printout columns have been chosen.
    if (columns.isEmpty())
        throw Error::refused(QStringLiteral("Proszę wybrać pola do wydruku."));
    const QStringList available = fields(options);
    reports::ListReport report;
    // A blank or whitespace-only title is replaced by the default title.
    report.title = title.trimmed().isEmpty() ? QStringLiteral("Tytuł wydruku") : title;
    // A total width of 98 still prints in portrait; 99 or more switches to landscape.
    report.orientation = width() <= 98 ? QPageLayout::Portrait : QPageLayout::Landscape;
    report.printedAt = false;
    QStringList printed;
    for (const QVariantMap& c : columns) {
        // a column of a period not grouped by stays empty
        const QString name = db::matchingField(available, field(c, QStringLiteral("Pole")).toString());
        const bool amount = name.startsWith(QLatin1String("SG"), Qt::CaseInsensitive);
        report.columns.append({field(c, QStringLiteral("Tytul")).toString(), QString(),
            std::max(10.0, field(c, QStringLiteral("Dlugosc")).toInt() * 1.9),
            amount ? reports::CellFormat::Amount : reports::CellFormat::Text, amount});
        printed << name;
    }
    QList<reports::ListRow> lines;
    for (const QVariantMap& r : rows(options)) {
        QVariantList line;
        for (const QString& f : printed)
            line << (f.isEmpty() ? QVariant() : field(r, f));
        lines << reports::ListRow::single(line);
    }
    report.setRows(lines);
    return report;
}

}  // namespace zelbor::summaries
