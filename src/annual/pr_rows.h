#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace zelbor::db {
class Store;
}

namespace zelbor::annual {

// The PRyyyy rows of one month: one row per list, employee and wage period,
// its wage-type, tax, insurance, income-source, group and contract totals
// spread into named columns. Built in memory from the month's tables and
// written at once.
class PrRows
{
public:
    // Tables quoted; `declarationYear` limits the sources to the lists
    // declared in that year (December lists paid in January).
    PrRows(db::Store& store, QString pa, QString pb, QString pl, std::optional<int> declarationYear);

    void build();
    void write(const QString& prTable) const;

    // The condition of entries of ordinary components (not tax or
    // insurance items), over the month's entries as "PL".
    static QString ordinaryEntries();

    // The tax symbols spread into columns of their own.
    static bool isSpreadTaxSymbol(const QString& symbol);

private:
    using Key = std::tuple<qint64, qint64, int, int>;  // list, employee, wage year, wage month
    struct Row {
        int mcpl = 0, rokpl = 0;
        std::optional<double> dni;
        std::vector<std::optional<double>> amounts;
    };

    struct Spread;
    Spread spread() const;
    void addEntries();
    void assignContractTotals(bool civil);

    int columnIndex(const QString& name) const;  // -1 for a column PR does not have
    QString restriction(const char* yearField) const;  // " AND field = year" for one declaration year

    db::Store& m_store;
    QString m_pa, m_pb, m_pl;
    std::optional<int> m_declarationYear;
    QStringList m_columns;  // the amount columns of PR
    QHash<QString, int> m_index;  // upper-case column -> index
    std::map<Key, Row> m_rows;
};

}  // namespace zelbor::annual
