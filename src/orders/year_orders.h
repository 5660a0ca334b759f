#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::orders {

// "Roczne zlecenia pracownika": the rows copied from the months into ZLyyyy
// (created when missing). Needs the rights of "Roczne zlecenia pracownika".
class YearOrders
{
public:
    YearOrders(const app::CompanySession& session, int year);

    int year() const { return m_year; }
    QList<QVariantMap> employees() const;  // by surname (IDPrac, Nazwisko, Imie, NazIm)
    QList<QVariantMap> rows(qint64 idPrac) const;  // by year, month and symbol

private:
    const app::CompanySession& m_session;
    int m_year;
    QString m_table;
};

}  // namespace zelbor::orders
