/*
 * Builds the payslips of one month's list and lays them out as a printable document. payslips
 * reads the list header, the employees' totals rows joined with their cards, their own PL entries
 * and, for the groups variant, the working hours. It then splits each employee's entries into
 * headed sections with subtotals. layoutPayslips feeds the slips in order to PayslipLayout, which
 * counts each page in layout units and places every band, text and line in millimetres.
 * payslipStartsNewPage uses the same unit constants as the layout, so the two must change
 * together.
 */
#include "payroll/payslips.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/number_format.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "payroll/entry_catalogues.h"
#include "payroll/month_list.h"
#include "reports/list_report.h"

#include <QHash>
#include <QSqlQuery>

namespace zelbor::payroll {

using db::field;
using db::matchingField;
using db::rowOf;
using db::rowsOf;

int Payslip::entryCount() const
{
    // Counts lines over all sections, without the section headings; the whole-slip page check
    // multiplies this by the entry height.
    int count = 0;
    for (const auto& s : sections)
        count += static_cast<int>(s.lines.size());
    return count;
}

QString calculationText(const QVariantMap& entry)
{
    const QString type = field(entry, QStringLiteral("TypSkl")).toString();
    if (type == QLatin1String("X") || type == QLatin1String("Y"))
        return {};
    auto value = [&](const char* name) { return field(entry, QString::fromLatin1(name)); };
    // given means present and non-zero; an empty value counts as absent, not as 0.
    auto given = [](const QVariant& v) { return !db::isEmptyValue(v) && v.toDouble() != 0; };
    QStringList terms;
    auto term = [&](const char* a, const char* b) {
        terms << formatAmount(value(a).toDouble()) + QStringLiteral(" x ") + formatAmount(value(b).toDouble());
    };
    // Up to three products are joined by plus: KwotaA x ILOSC when KwotaB is given, STALAIND x
    // PROCIND when their product is non-zero, and STAWIND x ILEIND when KwotaPom is given. With
    // KwotaB 300, KwotaA 30, ILOSC 10 and nothing else set, the text is the formatted 30, " x ",
    // then the formatted 10.
    if (given(value("KwotaB")))
        term("KwotaA", "ILOSC");
    if (!db::isEmptyValue(value("STALAIND")) && value("STALAIND").toDouble() * value("PROCIND").toDouble() != 0)
        term("STALAIND", "PROCIND");
    if (given(value("KwotaPom")))
        term("STAWIND", "ILEIND");
    return terms.join(QStringLiteral(" + "));
}

bool payslipStartsNewPage(int entryCount, int usedUnits)
{
    // True when the whole slip no longer fits below usedUnits on a page of kPayslipPageUnits. The
    // slip counts kPayslipEntryUnits for every entry, plus kPayslipFixedUnits for the rest.
    return kPayslipEntryUnits * entryCount + usedUnits + kPayslipFixedUnits > kPayslipPageUnits;
}

namespace {

// The group and type descriptions the headings show, read once per printout.
QHash<QString, QString> headings(db::Store& store, const QString& sql)
{
    // Column 0 is the key and column 1 the caption. A repeated key keeps the caption of its last
    // row, and a key missing here gives an empty caption in the heading.
    QHash<QString, QString> byKey;
    QSqlQuery q = store.exec(sql);
    while (q.next())
        byKey.insert(q.value(0).toString(), q.value(1).toString());
    return byKey;
}

// The payslip's name of an entry: the health part of a tax item has its own.
QString entryName(const EntryCatalogues& names, const QVariantMap& e)
{
    const QString group = field(e, QStringLiteral("ObliczWG")).toString();
    // Only a tax group's entry flagged CzyUbZDR is renamed; every other entry takes its catalogue
    // name by group and component id.
    if (EntryCatalogues::isTax(group) && field(e, QStringLiteral("CzyUbZDR")).toBool())
        return QStringLiteral("Ubezpieczenie zdrowotne");
    return names.name(group, field(e, QStringLiteral("IDSKLADNIK")).toLongLong());
}

// "Cpmc", the sum of Cp1..Cp12 and of Ch1..Ch3 of the employee's working-time
// row for the wage period, or nothing when there is none.
struct WorkingTime {
    QHash<qint64, QStringList> byEmployee;

    WorkingTime(db::Store& store, const QVariantMap& header)
    {
        // The hours come from the header's cost period (ROKkoszt, MCkoszt), not the wage month.
        // With no cost year, or no CP table for it, the map stays empty and no hours are shown.
        const int year = field(header, QStringLiteral("ROKkoszt")).toInt();
        const QString table = db::periodTableName(db::PeriodFamily::CP, year);
        if (year <= 0 || !store.tableExists(table))
            return;
        // an empty field counts as 0 in a sum, as the clerk reads it
        auto sum = [](const char* prefix, int count) {
            QStringList terms;
            for (int i = 1; i <= count; ++i)
                terms << QStringLiteral("COALESCE(%1%2, 0)").arg(QLatin1String(prefix)).arg(i);
            return terms.join(QStringLiteral(" + "));
        };
        QSqlQuery q = store.exec(QStringLiteral("SELECT IDPrac, Cpmc, %1, %2 FROM %3 WHERE MC = ? AND ROK = ?")
                                     .arg(sum("Cp", 12), sum("Ch", 3), store.quotedTable(table)),
            {field(header, QStringLiteral("MCkoszt")), year});
        while (q.next()) {
            // Stored in the order Cpmc, Cp sum, Ch sum, which payslips reads back as nominal,
            // actual and sick hours. A second row for the same employee replaces the first.
            byEmployee.insert(q.value(0).toLongLong(),
                {formatAmount(q.value(1).toDouble()), formatAmount(q.value(2).toDouble()),
                    formatAmount(q.value(3).toDouble())});
        }
    }
};

}  // namespace

QList<Payslip> payslips(const app::CompanySession& session, int year, int month, qint64 listId, PayslipVariant variant,
    PrintOrder order, std::optional<qint64> onlyEmployee)
{
    // The rights check runs first. monthListHeader then refuses a list that is not in this month,
    // before any other table is read.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kListaMiesieczna));
    auto& store = session.store();
    const QVariantMap header = monthListHeader(session, year, month, listId);
    const QString pb = store.quotedTable(db::periodTableName(db::PeriodFamily::PB, year, month));
    const QString pl = store.quotedTable(db::periodTableName(db::PeriodFamily::PL, year, month));
    const EntryCatalogues names(store);
    const auto groupNames = headings(store, QStringLiteral("SELECT ObliczWG, OpisGurpy FROM GrOpis"));
    const auto typeNames = headings(store, QStringLiteral("SELECT Symbol, Nazwa FROM TabTypS"));
    const WorkingTime time(store, header);

    QString employeeFilter;
    QVariantList params = {listId};
    // With onlyEmployee set, the query gains a second placeholder, and its value follows listId in
    // params to keep the order.
    if (onlyEmployee) {
        employeeFilter = QStringLiteral(" AND PB.IDPRAC = ?");
        params << *onlyEmployee;
    }
    // Inner join: a totals row whose employee has no KartaP card gets no payslip.
    const auto employees = rowsOf(store.exec(
        QStringLiteral("SELECT PB.IDPRAC, K.PRACOWNI, K.Nazwisko, K.Imie, PB.DOWYPLATY, PB.BRUTTO, PB.ZUSPR FROM %1 PB "
                       "JOIN KartaP K ON K.IDPrac = PB.IDPRAC WHERE PB.IDLISTA = ?%2 ORDER BY %3")
            .arg(pb, employeeFilter, employeeOrderBy(order)),
        params));

    // the employee's own entries, in the order of the list's index
    QHash<qint64, QList<QVariantMap>> entries;
    // Only rows with Pracownik set are printed. Sorting by employee and then ObliczWG keeps each
    // group's entries together, and the section split below relies on that.
    QSqlQuery q = store.exec(QStringLiteral("SELECT IDPRAC, ObliczWG, TypSkl, KwotaA, ILOSC, KwotaB, STALAIND, "
                                            "PROCIND, STAWIND, ILEIND, KwotaPom, KwotaC, CzyUbZDR, IDSKLADNIK FROM %1 "
                                            "WHERE IDLISTA = ? AND Pracownik ORDER BY IDPRAC, ObliczWG, LP, IDSP")
                                 .arg(pl),
        {listId});
    while (q.next())
        entries[q.value(0).toLongLong()] << rowOf(q);

    const QString listName = field(header, QStringLiteral("Nazwa")).toString();
    QList<Payslip> slips;
    for (const QVariantMap& e : employees) {
        Payslip slip;
        slip.idPrac = field(e, QStringLiteral("IDPRAC")).toLongLong();
        slip.employee = field(e, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
            + field(e, QStringLiteral("Imie")).toString();
        slip.listName = listName;
        slip.pracowni = field(e, QStringLiteral("PRACOWNI")).toString();
        // Hours are filled only for the groups variant, and only when the employee has a
        // working-time row; otherwise they stay empty.
        if (variant == PayslipVariant::Groups && time.byEmployee.contains(slip.idPrac)) {
            const QStringList hours = time.byEmployee.value(slip.idPrac);
            slip.nominalHours = hours.at(0);
            slip.actualHours = hours.at(1);
            slip.sickHours = hours.at(2);
        }
        slip.doWyplaty = field(e, QStringLiteral("DOWYPLATY")).toDouble();
        slip.brutto = field(e, QStringLiteral("BRUTTO")).toDouble();
        slip.zusPr = field(e, QStringLiteral("ZUSPR")).toDouble();

        QString sectionKey;
        for (const QVariantMap& entry : entries.value(slip.idPrac)) {
            const QString group = field(entry, QStringLiteral("ObliczWG")).toString();
            const QString type = field(entry, QStringLiteral("TypSkl")).toString();
            // a new section each time the group's first letter (or the type) changes
            const QString key = variant == PayslipVariant::Groups ? group.left(1) : type;
            // Groups A1, A2 and B1 give two sections: one headed "A1. " with A1's description, one
            // headed "B1. " with B1's. In the type variant, a type that reappears after another
            // one opens a further section, because entries are sorted by group, not by type.
            if (slip.sections.isEmpty() || key != sectionKey) {
                sectionKey = key;
                const QString heading = variant == PayslipVariant::Groups
                    ? group + QStringLiteral(". ") + groupNames.value(group)
                    : type + QStringLiteral(". ") + typeNames.value(type);
                slip.sections.append(PayslipSection{heading, {}, 0});
            }
            PayslipSection& section = slip.sections.last();
            const double amount = field(entry, QStringLiteral("KwotaC")).toDouble();
            const qint64 id = field(entry, QStringLiteral("IDSKLADNIK")).toLongLong();
            section.lines.append({names.symbol(group, id), entryName(names, entry), calculationText(entry), amount});
            section.subtotal += amount;
        }
        // An employee without own entries still gets a slip, with no sections.
        slips << slip;
    }
    return slips;
}

namespace {

// Lays payslips out band by band, counting the page in layout units.
class PayslipLayout
{
public:
    explicit PayslipLayout(PayslipVariant variant) : m_variant(variant)
    {
        m_doc.title = QStringLiteral("Odcinki dla pracowników");
        m_doc.orientation = QPageLayout::Portrait;
        const QSizeF page = m_doc.pageSizeMm();
        m_width = page.width() - 2 * kMarginMm;
        // One layout unit is the printable height divided by kPayslipPageUnits, so every band
        // height is a share of the page on any paper size.
        m_unitMm = (page.height() - 2 * kMarginMm) / kPayslipPageUnits;
        startPage();
        band(25);
        text(0, m_width, m_doc.title, reports::FontRole::Title, reports::Align::Center, 25);
        m_pageStartUnits = m_used;  // the title alone never makes a page of its own
    }

    void add(const Payslip& slip)
    {
        // Groups-variant slips are kept whole: when the page holds more than its start and the
        // slip would not fit, the break comes before the header. Type-sums slips break only band
        // by band.
        if (m_variant == PayslipVariant::Groups && m_used > m_pageStartUnits
            && payslipStartsNewPage(slip.entryCount(), m_used))
            newPage();
        header(slip);
        for (const auto& section : slip.sections) {
            band(kPayslipEntryUnits);
            text(0, m_width, section.heading, reports::FontRole::Bold);
            for (const auto& line : section.lines)
                entry(line);
            if (m_variant == PayslipVariant::TypeSums) {
                band(kPayslipEntryUnits);
                text(kAmountAt, m_width - kAmountAt, formatAmount(section.subtotal), reports::FontRole::Bold,
                    reports::Align::Right);
                // The subtotal band ends with a rule 1 unit below its top, from 10 mm right of the
                // amount column to the right edge.
                rule(kAmountAt + 10, m_width, 1);
            }
        }
        footer(slip);
    }

    reports::Document finish()
    {
        finishPage();
        return m_doc;
    }

private:
    static constexpr double kMarginMm = 12.7;
    static constexpr double kNameAt = 22;  // column starts in mm from the left margin
    static constexpr double kCalculationAt = 82;
    static constexpr double kAmountAt = 150;

    void header(const Payslip& slip)
    {
        band(20);
        text(0, 95, slip.employee, reports::FontRole::Bold, reports::Align::Left, 20);
        text(95, m_width - 95, slip.listName, reports::FontRole::Normal, reports::Align::Right, 20);
        band(kPayslipEntryUnits);
        // The three hour fields are appended only in the groups variant, the only one for which
        // payslips fills them.
        QString details = QStringLiteral("nr ewid.: ") + slip.pracowni;
        if (m_variant == PayslipVariant::Groups) {
            details += QStringLiteral("     nom. c.p.: ") + slip.nominalHours + QStringLiteral("     rzecz. c.p.: ")
                + slip.actualHours + QStringLiteral("     c. ch..: ") + slip.sickHours;
        }
        text(0, m_width, details);
        rule(0, m_width, kPayslipEntryUnits);
    }

    void entry(const PayslipLine& line)
    {
        band(kPayslipEntryUnits);
        text(2, kNameAt - 3, line.symbol);
        text(kNameAt, kCalculationAt - kNameAt - 2, line.name);
        text(kCalculationAt, kAmountAt - kCalculationAt - 2, line.calculation);
        text(kAmountAt, m_width - kAmountAt, formatAmount(line.amount), reports::FontRole::Normal,
            reports::Align::Right);
    }

    void footer(const Payslip& slip)
    {
        band(kPayslipEntryUnits + 5);
        rule(0, m_width, 0);
        const double third = m_width / 3;
        // The width is split in thirds: payout on the left, gross in the middle, ZUS on the right.
        // The type-sums variant prints only the payout.
        text(0, third, QStringLiteral("do wypłaty: ") + formatAmount(slip.doWyplaty), reports::FontRole::Bold,
            reports::Align::Left, kPayslipEntryUnits + 5);
        if (m_variant == PayslipVariant::Groups) {
            text(third, third, QStringLiteral("brutto: ") + formatAmount(slip.brutto), reports::FontRole::Normal,
                reports::Align::Left, kPayslipEntryUnits + 5);
            text(2 * third, third, QStringLiteral("składki ZUS: ") + formatAmount(slip.zusPr),
                reports::FontRole::Normal, reports::Align::Right, kPayslipEntryUnits + 5);
        }
        // the cut line between payslips
        band(25);
        reports::DrawOp cut;
        cut.kind = reports::DrawOp::Kind::Line;
        // After band(25), m_used is the band's top plus 25, so the cut line lies 13 units below
        // that top. It is drawn here rather than through rule so that it can be grey.
        const double y = mm(m_used - 12);
        cut.mm = QRectF(QPointF(kMarginMm, y), QPointF(kMarginMm + m_width, y));
        cut.color = Qt::gray;
        page().ops << cut;
    }

    // Reserves a band of `units` below the last; a new page when it does not fit.
    void band(int units)
    {
        // A page holding nothing beyond its start never breaks. A band taller than the page
        // therefore still goes on the fresh page, instead of starting new pages without end.
        if (m_used + units > kPayslipPageUnits && m_used > m_pageStartUnits)
            newPage();
        m_bandTop = m_used;
        m_used += units;
    }

    // Units count from the top of the printable area, so mm adds the margin: unit 0 lies at 12.7
    // mm.
    double mm(int units) const { return kMarginMm + units * m_unitMm; }

    void text(double xMm, double widthMm, const QString& value, reports::FontRole font = reports::FontRole::Normal,
        reports::Align align = reports::Align::Left, int heightUnits = kPayslipEntryUnits)
    {
        // No draw operation is added for an empty value, so an entry without calculation text
        // leaves that column blank.
        if (value.isEmpty())
            return;
        reports::DrawOp op;
        op.kind = reports::DrawOp::Kind::Text;
        op.mm = QRectF(kMarginMm + xMm, mm(m_bandTop), widthMm, heightUnits * m_unitMm);
        op.text = value;
        op.font = font;
        op.align = align;
        op.fontScale = reports::fittingScale(value, font, widthMm);
        page().ops << op;
    }

    // A line across the band at `atUnits` below its top.
    void rule(double fromMm, double toMm, int atUnits)
    {
        reports::DrawOp op;
        op.kind = reports::DrawOp::Kind::Line;
        const double y = mm(m_bandTop + atUnits);
        op.mm = QRectF(QPointF(kMarginMm + fromMm, y), QPointF(kMarginMm + toMm, y));
        page().ops << op;
    }

    reports::Page& page() { return m_doc.pages.last(); }

    void startPage()
    {
        m_doc.pages.append(reports::Page{});
        m_used = 0;
        // Only the first page reserves the title; every later page starts with its start mark at
        // 0.
        m_pageStartUnits = 0;
    }

    void finishPage()
    {
        // The page number goes 2 mm below the bottom margin, outside the band area. It is the
        // count of pages so far, which is the number of the page being closed.
        const double bottom = m_doc.pageSizeMm().height() - kMarginMm;
        reports::DrawOp op;
        op.kind = reports::DrawOp::Kind::Text;
        op.mm = QRectF(kMarginMm, bottom + 2, m_width, reports::lineHeightMm(reports::FontRole::Small));
        op.text = QStringLiteral("Strona ") + QString::number(m_doc.pages.size());
        op.font = reports::FontRole::Small;
        op.align = reports::Align::Right;
        page().ops << op;
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    PayslipVariant m_variant;
    reports::Document m_doc;
    double m_width = 0;
    double m_unitMm = 0;
    int m_used = 0;
    int m_pageStartUnits = 0;
    int m_bandTop = 0;
};

}  // namespace

reports::Document layoutPayslips(const QList<Payslip>& slips, PayslipVariant variant)
{
    // Slips are laid out in the order given, which is the employee order that payslips took from
    // PrintOrder.
    PayslipLayout layout(variant);
    for (const auto& slip : slips)
        layout.add(slip);
    return layout.finish();
}

}  // namespace zelbor::payroll
