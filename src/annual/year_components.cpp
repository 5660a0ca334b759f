/*
 * Reads one year's register of paid components as totals per employee and component over a range
 * of wage months, and turns those rows into a two-level tree or a printable totals report. The
 * constructor checks the menu right and that the year's table exists, so rows() can query it
 * without checking again. componentTree groups rows by employee or by component text and sorts
 * both levels in Polish order. The two report functions pick rows matching the current row's
 * employee or component and pass the sorted lines to one shared report builder.
 */
#include "annual/year_components.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "common/number_format.h"
#include "db/period_tables.h"
#include "db/store.h"
#include "payroll/entry_catalogues.h"

#include <QCollator>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace zelbor::annual {

bool YearComponentRow::sameComponent(const YearComponentRow& other) const
{
    // The key is the type itself only for tax or insurance items and empty for every other type,
    // so pay components with the same idSkladnik match whatever their typSkl, while a tax item
    // never matches an insurance item with the same id.
    const auto catalogue = [](const QString& type) {
        using payroll::EntryCatalogues;
        return EntryCatalogues::isTax(type) || EntryCatalogues::isInsurance(type) ? type : QString();
    };
    return idSkladnik == other.idSkladnik && catalogue(typSkl) == catalogue(other.typSkl) && czyUbZdr == other.czyUbZdr;
}

YearComponents::YearComponents(const app::CompanySession& session, int year) : m_session(session), m_year(year)
{
    // Rights are checked first, so a user without the menu entry's right is refused even for a
    // year that has no register.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kSkladnikiRoku));
    if (!session.store().tableExists(db::periodTableName(db::PeriodFamily::SK, year)))
        throw Error::refused(QStringLiteral("Brak tabeli z %1 roku.").arg(year));
}

QString YearComponents::caption() const
{
    return QStringLiteral("Podsumowanie składnków wypłaconych w %1").arg(m_year);
}

namespace {

// Maps the first column to the second; a repeated id keeps its last value, because QHash::insert
// replaces.
QHash<qint64, QString> names(db::Store& store, const QString& sql)
{
    QHash<qint64, QString> byId;
    QSqlQuery q = store.exec(sql);
    while (q.next())
        byId.insert(q.value(0).toLongLong(), q.value(1).toString());
    return byId;
}

}  // namespace

QList<YearComponentRow> YearComponents::rows(int fromMonth, int toMonth) const
{
    auto& store = m_session.store();
    // TRIM only cuts the outer spaces: with no second name the result is just "Surname First", but
    // with an empty first name and a second name present, a double space stays inside.
    const auto employees = names(store,
        QStringLiteral("SELECT IDPrac, TRIM(COALESCE(Nazwisko, '') || ' ' || COALESCE(Imie, '') || ' ' || "
                       "COALESCE(Imie2, '')) FROM KartaP"));
    const payroll::EntryCatalogues catalogues(store);

    // BETWEEN includes both bounds, so from 3 to 3 gives month 3 alone. COALESCE in both the
    // select and the group makes NULL TypSkl and CzyUbZDR group together with '' and 0.
    QSqlQuery q = store.exec(
        QStringLiteral("SELECT IDPRAC, ObliczWG, COALESCE(TypSkl, ''), IDSKLADNIK, COALESCE(CzyUbZDR, 0), SUM(KwotaC) "
                       "FROM %1 WHERE MCkoszt BETWEEN ? AND ? GROUP BY IDPRAC, ObliczWG, COALESCE(TypSkl, ''), "
                       "IDSKLADNIK, COALESCE(CzyUbZDR, 0)")
            .arg(store.quotedTable(db::periodTableName(db::PeriodFamily::SK, m_year))),
        {fromMonth, toMonth});
    QList<YearComponentRow> rows;
    while (q.next()) {
        YearComponentRow r;
        r.idPrac = q.value(0).toLongLong();
        // An id missing from KartaP gets an empty name, because QHash::value returns a default
        // QString.
        r.employee = employees.value(r.idPrac);
        r.obliczWG = q.value(1).toString();
        r.typSkl = q.value(2).toString();
        r.idSkladnik = q.value(3).toLongLong();
        r.czyUbZdr = q.value(4).toBool();
        // Example: obliczWG "A", catalogue name "Płaca zasadnicza" and the health flag set give
        // "A. Płaca zasadnicza (ubezp. zdr.)".
        r.component = r.obliczWG + QStringLiteral(". ") + catalogues.name(r.typSkl, r.idSkladnik)
            + (r.czyUbZdr ? QStringLiteral(" (ubezp. zdr.)") : QString());
        r.amount = q.value(5).toDouble();
        rows << r;
    }
    return rows;
}

namespace {

// The stable sort keeps the original order among equal texts; the recursion also orders each
// node's children.
void sortNodes(QList<TreeNode>& nodes, const QCollator& collator)
{
    std::stable_sort(nodes.begin(), nodes.end(),
        [&](const TreeNode& a, const TreeNode& b) { return collator.compare(a.text, b.text) < 0; });
    for (auto& n : nodes)
        sortNodes(n.children, collator);
}

}  // namespace

QList<TreeNode> componentTree(const QList<YearComponentRow>& rows, TreeLayout layout)
{
    QList<TreeNode> top;
    // Positions in index are taken before sorting, which is why sorting runs only after every row
    // is placed.
    QHash<QString, int> index;
    for (int i = 0; i < rows.size(); ++i) {
        const YearComponentRow& r = rows.at(i);
        const bool byEmployee = layout == TreeLayout::EmployeeComponents;
        const QString upper = byEmployee ? r.employee : r.component;
        const QString leaf = (byEmployee ? r.component : r.employee) + QStringLiteral(" --> ") + formatAmount(r.amount);
        auto found = index.find(upper);
        if (found == index.end()) {
            found = index.insert(upper, static_cast<int>(top.size()));
            // Group nodes keep row -1; only leaves carry i, the position of their row in the input
            // list.
            top.append(TreeNode{upper, -1, {}});
        }
        // Rows with the same upper text, such as two employees with the same full name, are joined
        // under one node.
        top[*found].children.append(TreeNode{leaf, i, {}});
    }
    sortNodes(top, QCollator(QLocale(QLocale::Polish, QLocale::Poland)));
    return top;
}

namespace {

// Names in Polish alphabetical order (Ł after L, Ś after S).
QCollator polishCollator()
{
    return QCollator(QLocale(QLocale::Polish, QLocale::Poland));
}

// Equal texts keep the order of the rows because the sort is stable.
void sortLines(QList<std::pair<QString, double>>& lines)
{
    const QCollator collator = polishCollator();
    std::stable_sort(lines.begin(), lines.end(),
        [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
}

QString rangeText(int year, int fromMonth, int toMonth)
{
    // Example: year Y with months 1 to 6 gives "w okresie od 1 do 6 Y roku".
    return QStringLiteral("w okresie od %1 do %2 %3 roku").arg(fromMonth).arg(toMonth).arg(year);
}

reports::ListReport totalsReport(const QString& title, const QString& groupHeader, const QString& column,
    const QList<std::pair<QString, double>>& lines)
{
    reports::ListReport report;
    report.title = title;
    report.columns
        = {{column, QString(), 120}, {QStringLiteral("Kwota"), QString(), 40, reports::CellFormat::Amount, true}};
    reports::ListGroup group;
    group.header = groupHeader;
    group.footerLabel = QStringLiteral("Razem:");
    for (const auto& [text, amount] : lines)
        group.rows << reports::ListRow::single({text, amount});
    report.groups = {group};
    // There is a single group, with a "Razem:" footer, and the report-wide sums are switched off.
    report.summarySums = false;
    return report;
}

}  // namespace

reports::ListReport employeeComponentsReport(
    const QList<YearComponentRow>& rows, const YearComponentRow& current, int year, int fromMonth, int toMonth)
{
    QList<std::pair<QString, double>> lines;
    // The match is on idPrac, not on the name, so two employees sharing a name print separately
    // here even though the tree joins them.
    for (const auto& r : rows) {
        if (r.idPrac == current.idPrac)
            lines.append({r.component, r.amount});
    }
    sortLines(lines);
    return totalsReport(
        QStringLiteral("Podsumowanie składników wypłaconych pracownikowi ") + rangeText(year, fromMonth, toMonth),
        current.employee, QStringLiteral("Składnik płacowy"), lines);
}

reports::ListReport componentEmployeesReport(
    const QList<YearComponentRow>& rows, const YearComponentRow& current, int year, int fromMonth, int toMonth)
{
    QList<std::pair<QString, double>> lines;
    for (const auto& r : rows) {
        // The match goes through sameComponent, so the health part of a tax item prints apart from
        // the rest of that item.
        if (r.sameComponent(current))
            lines.append({r.employee, r.amount});
    }
    sortLines(lines);
    return totalsReport(QStringLiteral("Podsumowanie składnika ") + rangeText(year, fromMonth, toMonth),
        current.component, QStringLiteral("Pracownik"), lines);
}

}  // namespace zelbor::annual
