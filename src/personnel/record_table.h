#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::personnel {

// The rows of one personnel table as a grid edits them: a dictionary
// ("Tabele pomocnicze") or an employee's dependent rows (employment
// history, dependants, checks, qualifications, previous employers). The
// table is one of the program's own; values go in as bound parameters.
class RecordTable
{
public:
    // `table` as the catalogue names it; with `idPrac` only that employee's rows.
    RecordTable(const app::CompanySession& session, const QString& table, const QString& menuEntry,
        std::optional<qint64> idPrac = std::nullopt);

    QString table() const { return m_table; }
    QString key() const { return m_key; }
    QStringList columns() const;  // the stored columns, key first

    // `where`: a column and a value it must equal (or, with `contains`, hold
    // regardless of letter case), for the town choice and the bank filter.
    struct Narrowing {
        QString column;
        QString value;
        bool contains = false;
    };
    QList<QVariantMap> rows(const std::optional<Narrowing>& narrowing = std::nullopt) const;
    QStringList distinct(const QString& column) const;  // the choices of a column (towns of the tax offices)

    qint64 insert(const QVariantMap& values) const;
    void update(const QVariant& key, const QVariantMap& values) const;
    void remove(const QVariant& key) const;

private:
    QString checkedColumn(const QString& column) const;

    const app::CompanySession& m_session;
    QString m_table;
    QString m_key;
    QString m_orderBy;
    std::optional<qint64> m_idPrac;
    bool m_rowid = false;
};

// The choices of a dictionary a card field keys into (TABUS, TabOddz,
// TabWyd, TabDzial, TABGRZAW, Banki, TabEtat): key and "symbol - name",
// in the dictionary's order. Refused for any other table.
QList<std::pair<QVariant, QString>> dictionaryChoices(const app::CompanySession& session, const QString& table);

}  // namespace zelbor::personnel
