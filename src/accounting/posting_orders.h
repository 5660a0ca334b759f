#pragma once

#include "reports/list_report.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::accounting {

// TfmPolKS, "Polecenia księgowania z [mm\yyyy]": the month's posting orders
// from PKyyyymm, document by document. Reads only; needs the rights of
// "Polecenia księgowania za miesiąc".
class PostingOrders
{
public:
    // Refused with "Brak tabeli poleceń księgowania z yyyy/mm." when the
    // month was never exported. Creates the side table M_WM when missing.
    PostingOrders(const app::CompanySession& session, int year, int month);

    // The documents: NODOW, RazemWN, RazemMA.
    QList<QVariantMap> documents() const;
    // A document's positions: NOPOZ, KontoWN, KontoMA, KwotaWN, KwotaMA,
    // TRESC, NazwaSKL, IDLISTA, IDSKLADNIK and the analytics (A1, A2, A1odd,
    // A1wyd, A1dzial, A1grzaw, A1skl, A2skl, A1pr, A2pr) of its debit line.
    QList<QVariantMap> positions(const QString& document) const;
    // "Analityka pracownika:": the employee whose A2 the position names, or
    // "zapis syntetyczny z/w na pracowników".
    QString employeeOf(const QString& a2pr) const;
    // "Fragment listy płac": the entries of a position's list and component.
    QList<QVariantMap> listFragment(qint64 idLista, qint64 idSkladnik) const;
    // "Drukuj": the current document.
    reports::ListReport documentReport(const QString& document) const;
    // "Eksport do txt": every line in the fixed-width layout (Windows-1250).
    QByteArray textExport(const QDate& runDate) const;
    // ... written as FKKat/PQyyyymm.txt; returns the file written.
    QString writeTextExport(const QDate& runDate) const;

private:
    const app::CompanySession& m_session;
    int m_year;
    int m_month;
    QString m_pk;
};

// "Szukaj:": the row of the position whose number was typed; refused with
// "Brak pozycji " + text, or "Poszukiwana dana musi być liczbą całkowitą.".
int findPosition(const QList<QVariantMap>& positions, const QString& text);

// An account symbol through a display pattern such as "000\-00\-00;0;_":
// digit groups joined by "-"; digits beyond the pattern follow unchanged.
QString formatAccount(const QString& account, const QString& pattern);
QStringList accountPatterns();  // the patterns of "Sposób wyświetlania kont:"

}  // namespace zelbor::accounting
