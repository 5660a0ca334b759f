/*
 * Loads four id-to-text maps from the catalogues once, at construction. Later name and symbol
 * lookups are answered from memory and choose the map by the entry's type.
 */
#include "payroll/entry_catalogues.h"

#include "db/store.h"

#include <QSqlQuery>

namespace zelbor::payroll {

namespace {

// The first selected column is taken as the id and the second as the text. A duplicate id keeps
// the last row read.
QHash<qint64, QString> texts(db::Store& store, const QString& sql)
{
    QHash<qint64, QString> byId;
    QSqlQuery q = store.exec(sql);
    while (q.next())
        byId.insert(q.value(0).toLongLong(), q.value(1).toString());
    return byId;
}

}  // namespace

EntryCatalogues::EntryCatalogues(db::Store& store)
    : m_componentNames(texts(store, QStringLiteral("SELECT IDSkladnik, Nazwa FROM Skladnik"))),
      m_componentSymbols(texts(store, QStringLiteral("SELECT IDSkladnik, Symbol FROM Skladnik"))),
      m_taxItems(texts(store, QStringLiteral("SELECT IDSkladSpec, Opis FROM SKLPOD"))),
      m_insuranceItems(texts(store, QStringLiteral("SELECT IDSkladSpec, Opis FROM SKLZUS")))
{
}

// An id missing from the chosen map gives an empty string.
QString EntryCatalogues::name(const QString& type, qint64 id) const
{
    if (isTax(type))
        return m_taxItems.value(id);
    if (isInsurance(type))
        return m_insuranceItems.value(id);
    return m_componentNames.value(id);
}

// Tax and insurance items have no symbol, so their type alone decides the empty result.
QString EntryCatalogues::symbol(const QString& type, qint64 id) const
{
    return isTax(type) || isInsurance(type) ? QString() : m_componentSymbols.value(id);
}

}  // namespace zelbor::payroll
