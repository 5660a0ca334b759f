#pragma once

#include <QString>
#include <QStringList>

namespace zelbor::db {

class Store;

// The program tables a user's statement may read, as temporary views of
// the open company's own rows under the tables' own names: its row of the
// parameters, its history of changes (only for a clerk who may open the
// history), and the ZUS codes and field catalogues, which belong to no
// company. They live only while a statement is checked or run: the
// program's own statements name the same tables.
class CompanyViews
{
public:
    CompanyViews(Store& store, const QString& firma, bool withHistory);
    ~CompanyViews();
    CompanyViews(const CompanyViews&) = delete;
    CompanyViews& operator=(const CompanyViews&) = delete;

    // The views in place, in upper case.
    QStringList names() const { return m_names; }

private:
    void create(const QString& table, const QString& condition);
    void dropAll() noexcept;

    Store& m_store;
    QStringList m_names;
};

}  // namespace zelbor::db
