#include "annual/pr_rows.h"

#include "common/step_rounding.h"
#include "db/bulk_insert.h"
#include "db/store.h"
#include "db/table_catalog.h"

namespace zelbor::annual {

namespace {

const QStringList kKeyColumns
    = {QStringLiteral("IDPR"), QStringLiteral("IDPRAC"), QStringLiteral("IDLISTA"), QStringLiteral("MCKS"),
        QStringLiteral("ROKKS"), QStringLiteral("MCPL"), QStringLiteral("ROKPL"), QStringLiteral("DNI")};

}  // namespace

PrRows::PrRows(db::Store& store, QString pa, QString pb, QString pl, std::optional<int> declarationYear)
    : m_store(store), m_pa(std::move(pa)), m_pb(std::move(pb)), m_pl(std::move(pl)), m_declarationYear(declarationYear)
{
    for (const auto& f : db::catalog::periodTemplate(db::PeriodFamily::PR).fields) {
        if (kKeyColumns.contains(f.name.toUpper()))
            continue;
        m_index.insert(f.name.toUpper(), static_cast<int>(m_columns.size()));
        m_columns << f.name;
    }
}

QString PrRows::ordinaryEntries()
{
    return QStringLiteral("COALESCE(PL.TypSkl, '') NOT IN ('X', 'Y')");
}

bool PrRows::isSpreadTaxSymbol(const QString& symbol)
{
    return !symbol.isEmpty() && QStringLiteral("PDR20R50RADA").contains(symbol);
}

int PrRows::columnIndex(const QString& name) const
{
    return m_index.value(name.toUpper(), -1);
}

QString PrRows::restriction(const char* yearField) const
{
    return m_declarationYear
        ? QStringLiteral(" AND %1 = %2").arg(QString::fromLatin1(yearField)).arg(*m_declarationYear)
        : QString();
}

void PrRows::build()
{
    addEntries();
    assignContractTotals(false);
    assignContractTotals(true);
}

// Where the entries of each catalogue row are spread: column indexes of PR,
// -1 for none.
struct PrRows::Spread {
    struct Component {
        int wageType = -1;  // the column its type's PoleNag names
        int incomeSource = -1;  // "P" + its ZrodloPrzychodu, "P" without one
        QList<int> groups;  // SG1..SG12 of the groups it belongs to, or SGX
    };
    QHash<qint64, Component> components;
    QHash<qint64, int> taxItems;  // the tax symbol's column, when it is a spread symbol
    QHash<qint64, int> insuranceItems;  // the column PoleSPR names
};

PrRows::Spread PrRows::spread() const
{
    Spread spread;
    QStringList groupFlags;
    for (int g = 1; g <= 12; ++g)
        groupFlags << QStringLiteral("COALESCE(S.G%1, 0)").arg(g);
    db::BulkRead components(m_store,
        QStringLiteral(
            "SELECT S.IDSkladnik, COALESCE(T.PoleNAG, ''), COALESCE(CAST(S.ZrodloPrzychodu AS TEXT), ''), %1 FROM "
            "Skladnik S LEFT JOIN TabTypS T ON T.Symbol = S.TypSkl")
            .arg(groupFlags.join(QStringLiteral(", "))));
    const int sgx = columnIndex(QStringLiteral("SGX"));
    while (components.next()) {
        Spread::Component c;
        const QString poleNag = components.text(1).trimmed();
        c.wageType = poleNag.isEmpty() ? -1 : columnIndex(poleNag);
        c.incomeSource = columnIndex(QStringLiteral("P").append(components.text(2).trimmed()));
        for (int g = 1; g <= 12; ++g) {
            if (components.integer(2 + g) != 0)
                c.groups << columnIndex(QStringLiteral("SG%1").arg(g));
        }
        if (c.groups.isEmpty())
            c.groups << sgx;
        c.groups.removeAll(-1);
        spread.components.insert(components.integer(0), c);
    }
    db::BulkRead tax(m_store, QStringLiteral("SELECT IDSkladSpec, COALESCE(Symbol, '') FROM SKLPOD"));
    while (tax.next()) {
        const QString symbol = tax.text(1).trimmed();
        spread.taxItems.insert(tax.integer(0), isSpreadTaxSymbol(symbol) ? columnIndex(symbol) : -1);
    }
    db::BulkRead insurance(m_store, QStringLiteral("SELECT IDSkladSpec, COALESCE(PoleSPR, '') FROM SKLZUS"));
    while (insurance.next()) {
        const QString poleSpr = insurance.text(1).trimmed();
        spread.insuranceItems.insert(insurance.integer(0), poleSpr.isEmpty() ? -1 : columnIndex(poleSpr));
    }
    return spread;
}

// One pass over the month's entries: a row per list, employee and wage
// period with its days, and every amount added to the columns its
// catalogue row spreads it into. Tax entries (type "X") are spread by the
// tax item, insurance entries ("Y") by the insurance item, all others by
// their component, so that equal keys in two catalogues never mix.
void PrRows::addEntries()
{
    const Spread spread = this->spread();
    // the lists of one declaration year; the groups go by the entry's own year
    const QString restricted = m_declarationYear
        ? QStringLiteral(" WHERE PA.ROKpl = %1 OR PL.ROKpl = %1").arg(*m_declarationYear)
        : QString();
    db::BulkRead entries(m_store,
        QStringLiteral("SELECT PL.IDLISTA, PL.IDPRAC, PA.ROKkoszt, PA.MCkoszt, PA.MCpl, PA.ROKpl, "
                       "COALESCE(PL.TypSkl, ''), PL.KwotaC, PL.DNI, PL.IDSKLADNIK, PL.ROKpl FROM %1 PL JOIN %2 PA ON "
                       "PA.IdLista = PL.IDLISTA%3")
            .arg(m_pl, m_pa, restricted));
    auto add = [](std::optional<double>& column, double amount) { column = column.value_or(0) + amount; };
    while (entries.next()) {
        const Key key{entries.integer(0), entries.integer(1), static_cast<int>(entries.integer(2)),
            static_cast<int>(entries.integer(3))};
        const bool listOfYear = !m_declarationYear || entries.integer(5) == *m_declarationYear;
        const bool entryOfYear = !m_declarationYear || entries.integer(10) == *m_declarationYear;
        auto found = m_rows.find(key);
        if (found == m_rows.end()) {
            if (!listOfYear)
                continue;
            Row row;
            row.mcpl = static_cast<int>(entries.integer(4));
            row.rokpl = static_cast<int>(entries.integer(5));
            row.amounts.resize(m_columns.size());
            found = m_rows.emplace(key, std::move(row)).first;
        }
        Row& row = found->second;
        if (listOfYear && !entries.isNull(8))
            add(row.dni, entries.number(8));
        if (entries.isNull(7))
            continue;
        const double amount = entries.number(7);
        const QString type = entries.text(6);
        const qint64 id = entries.integer(9);
        if (type == QLatin1String("X") || type == QLatin1String("Y")) {
            const int column = (type == QLatin1String("X") ? spread.taxItems : spread.insuranceItems).value(id, -1);
            if (listOfYear && column >= 0)
                add(row.amounts[column], amount);
            continue;
        }
        const auto component = spread.components.constFind(id);
        if (component == spread.components.cend())
            continue;
        if (listOfYear && component->wageType >= 0)
            add(row.amounts[component->wageType], amount);
        if (listOfYear && component->incomeSource >= 0)
            add(row.amounts[component->incomeSource], amount);
        if (entryOfYear) {
            for (int column : component->groups)
                add(row.amounts[column], amount);
        }
    }
}

// The totals of employment-contract lists (OS) or of civil-contract lists
// (BO, the list definition's Bezosob). A definition without the flag set
// counts as an employment contract.
void PrRows::assignContractTotals(bool civil)
{
    const QString suffix = civil ? QStringLiteral("BO") : QStringLiteral("OS");
    const QString gross = civil ? QStringLiteral("COALESCE(PB.BRUTTO, 0)")
                                : QStringLiteral("COALESCE(PB.PODSTAWA, 0) + COALESCE(PB.ZUSPR, 0)");
    const QStringList targets = {QStringLiteral("Brutto"), QStringLiteral("Ku"), QStringLiteral("ZUSpr"),
        QStringLiteral("DochOp"), QStringLiteral("UbZdr"), QStringLiteral("Zaliczka"), QStringLiteral("DoWyplaty")};
    db::BulkRead totals(m_store,
        QStringLiteral("SELECT PB.IDLISTA, PB.IDPRAC, PA.ROKkoszt, PA.MCkoszt, SUM(%1), SUM(PB.KU), SUM(PB.ZUSPR), "
                       "SUM(PB.DOCHOP), SUM(PB.UbZDR), SUM(PB.ZALICZKA), SUM(PB.DOWYPLATY) FROM %2 PB JOIN %3 PA ON "
                       "PA.IdLista = PB.IDLISTA JOIN TabListy L ON L.IdLista = PB.IDLISTA WHERE "
                       "COALESCE(L.Bezosob, 0) %4 0%5 GROUP BY PB.IDPRAC, PA.ROKkoszt, PA.MCkoszt, PB.IDLISTA")
            .arg(gross, m_pb, m_pa, civil ? QStringLiteral("<>") : QStringLiteral("="), restriction("PA.ROKpl")));
    QList<int> columns;
    for (const auto& t : targets)
        columns << columnIndex(t + suffix);
    while (totals.next()) {
        const auto row = m_rows.find(Key{totals.integer(0), totals.integer(1), static_cast<int>(totals.integer(2)),
            static_cast<int>(totals.integer(3))});
        if (row == m_rows.end())
            continue;
        for (int i = 0; i < columns.size(); ++i) {
            if (!totals.isNull(4 + i))
                row->second.amounts[columns.at(i)] = totals.number(4 + i);
        }
    }
}

void PrRows::write(const QString& prTable) const
{
    // only the columns the stored table has (an older table may lack some)
    const QStringList real = m_store.columns(prTable);
    QList<int> written;
    QStringList columns = {QStringLiteral("IDPRAC"), QStringLiteral("IDLISTA"), QStringLiteral("MCks"),
        QStringLiteral("ROKks"), QStringLiteral("MCpl"), QStringLiteral("ROKpl"), QStringLiteral("DNI")};
    for (int i = 0; i < m_columns.size(); ++i) {
        if (real.contains(m_columns.at(i), Qt::CaseInsensitive)) {
            written << i;
            columns << m_columns.at(i);
        }
    }
    db::BulkInsert insert(m_store, prTable, columns);
    for (const auto& [key, row] : m_rows) {
        const auto& [list, employee, rokks, mcks] = key;
        QVariantList values
            = {employee, list, mcks, rokks, row.mcpl, row.rokpl, row.dni ? QVariant(*row.dni) : QVariant()};
        // sums of amounts in grosze are amounts in grosze: no float residue is stored
        for (int i : written)
            values << (row.amounts[i] ? QVariant(R(0.01, *row.amounts[i])) : QVariant());
        insert.insert(values);
    }
}

}  // namespace zelbor::annual
