#pragma once

#include <QHash>
#include <QString>

namespace zelbor::db {
class Store;
}

namespace zelbor::payroll {

// The catalogues that describe a list entry, read once: an entry of type
// "X" is a tax item (SKLPOD), "Y" an insurance item (SKLZUS), anything else
// a pay component (Skladnik). Their keys are separate number sequences, so
// an entry is named from the catalogue its type points to.
class EntryCatalogues
{
public:
    explicit EntryCatalogues(db::Store& store);

    QString name(const QString& type, qint64 id) const;  // Nazwa, or the item's Opis
    QString symbol(const QString& type, qint64 id) const;  // the component's Symbol; empty for tax and insurance items

    static bool isTax(const QString& type) { return type == QLatin1String("X"); }
    static bool isInsurance(const QString& type) { return type == QLatin1String("Y"); }

private:
    QHash<qint64, QString> m_componentNames, m_componentSymbols, m_taxItems, m_insuranceItems;
};

}  // namespace zelbor::payroll
