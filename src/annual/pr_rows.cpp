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

// The month's entries with their list header, keyed by list, employee and
// the list's wage period.
const char* const kEntryKey = "PL.IDLISTA, PL.IDPRAC, PA.ROKkoszt, PA.MCkoszt";

}  // namespace

PrRows::PrRows(const db::Store& store, QString pa, QString pb, QString pl, std::optional<int> declarationYear)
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
    addDays();
    const QString from = QStringLiteral(" FROM %1 PL JOIN %2 PA ON PA.IdLista = PL.IDLISTA ").arg(m_pl, m_pa);
    const QString groupBy = QStringLiteral(" GROUP BY %1, 5").arg(QString::fromLatin1(kEntryKey));
    // wage types: the column the component's type names
    assignColumns(QStringLiteral("SELECT %1, T.PoleNAG, SUM(PL.KwotaC)").arg(QString::fromLatin1(kEntryKey)) + from
            + QStringLiteral("JOIN Skladnik S ON S.IDSkladnik = PL.IDSKLADNIK JOIN TabTypS T ON T.Symbol = S.TypSkl "
                             "WHERE %1%2")
                  .arg(ordinaryEntries(), restriction("PA.ROKpl"))
            + groupBy,
        [](const QString& poleNag) { return poleNag; });
    // taxes: the tax item's symbol, when it is one of the spread symbols
    assignColumns(QStringLiteral("SELECT %1, P.Symbol, SUM(PL.KwotaC)").arg(QString::fromLatin1(kEntryKey)) + from
            + QStringLiteral("JOIN SKLPOD P ON P.IDSkladSpec = PL.IDSKLADNIK WHERE PL.TypSkl = 'X'%1")
                  .arg(restriction("PA.ROKpl"))
            + groupBy,
        [](const QString& symbol) { return isSpreadTaxSymbol(symbol) ? symbol : QString(); });
    // insurance: the column the insurance item names
    assignColumns(QStringLiteral("SELECT %1, Z.PoleSPR, SUM(PL.KwotaC)").arg(QString::fromLatin1(kEntryKey)) + from
            + QStringLiteral("JOIN SKLZUS Z ON Z.IDSkladSpec = PL.IDSKLADNIK WHERE PL.TypSkl = 'Y'%1")
                  .arg(restriction("PA.ROKpl"))
            + groupBy,
        [](const QString& poleSpr) { return poleSpr; });
    // income sources: "P" + the component's source, "P" without one
    assignColumns(
        QStringLiteral("SELECT %1, COALESCE(S.ZrodloPrzychodu, ''), SUM(PL.KwotaC)").arg(QString::fromLatin1(kEntryKey))
            + from
            + QStringLiteral("JOIN Skladnik S ON S.IDSkladnik = PL.IDSKLADNIK WHERE %1%2")
                  .arg(ordinaryEntries(), restriction("PA.ROKpl"))
            + groupBy,
        [](const QString& source) { return QStringLiteral("P").append(source); });
    addGroups();
    assignContractTotals(false);
    assignContractTotals(true);
}

void PrRows::addDays()
{
    db::BulkRead days(m_store,
        QStringLiteral("SELECT %1, PA.MCpl, PA.ROKpl, SUM(PL.DNI) FROM %2 PL JOIN %3 PA ON PA.IdLista = PL.IDLISTA "
                       "WHERE 1 = 1%4 GROUP BY %1, PA.MCpl, PA.ROKpl")
            .arg(QString::fromLatin1(kEntryKey), m_pl, m_pa, restriction("PA.ROKpl")));
    while (days.next()) {
        Row row;
        row.mcpl = static_cast<int>(days.integer(4));
        row.rokpl = static_cast<int>(days.integer(5));
        if (!days.isNull(6))
            row.dni = days.number(6);
        row.amounts.resize(m_columns.size());
        m_rows.emplace(
            Key{days.integer(0), days.integer(1), static_cast<int>(days.integer(2)), static_cast<int>(days.integer(3))},
            std::move(row));
    }
}

void PrRows::assignColumns(const QString& sql, const std::function<QString(const QString&)>& columnOf)
{
    db::BulkRead source(m_store, sql);
    while (source.next()) {
        // a type or item without a column, or naming no column of PR, is not spread
        const QString name = columnOf(source.text(4).trimmed());
        const int column = name.isEmpty() ? -1 : columnIndex(name);
        const auto row = m_rows.find(Key{source.integer(0), source.integer(1), static_cast<int>(source.integer(2)),
            static_cast<int>(source.integer(3))});
        if (column < 0 || row == m_rows.end())
            continue;
        row->second.amounts[column] = source.number(5);
    }
}

// SG1..SG12: the entries of the components of each group (an entry counts
// in every group it belongs to); SGX: those of no group.
void PrRows::addGroups()
{
    QStringList sums;
    QStringList anyGroup;
    for (int g = 1; g <= 12; ++g) {
        sums << QStringLiteral("SUM(CASE WHEN S.G%1 THEN PL.KwotaC ELSE 0 END)").arg(g);
        anyGroup << QStringLiteral("COALESCE(S.G%1, 0)").arg(g);
    }
    sums << QStringLiteral("SUM(CASE WHEN %1 THEN 0 ELSE PL.KwotaC END)").arg(anyGroup.join(QStringLiteral(" OR ")));
    db::BulkRead groups(m_store,
        QStringLiteral("SELECT %1, %2 FROM %3 PL JOIN %4 PA ON PA.IdLista = PL.IDLISTA JOIN Skladnik S ON "
                       "S.IDSkladnik = PL.IDSKLADNIK WHERE %5%6 GROUP BY %1")
            .arg(QString::fromLatin1(kEntryKey), sums.join(QStringLiteral(", ")), m_pl, m_pa, ordinaryEntries(),
                restriction("PL.ROKpl")));
    QList<int> columns;
    for (int g = 1; g <= 12; ++g)
        columns << columnIndex(QStringLiteral("SG%1").arg(g));
    columns << columnIndex(QStringLiteral("SGX"));
    while (groups.next()) {
        const auto row = m_rows.find(Key{groups.integer(0), groups.integer(1), static_cast<int>(groups.integer(2)),
            static_cast<int>(groups.integer(3))});
        if (row == m_rows.end())
            continue;
        for (int i = 0; i < columns.size(); ++i) {
            auto& amount = row->second.amounts[columns.at(i)];
            amount = amount.value_or(0) + groups.number(4 + i);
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
