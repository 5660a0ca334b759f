#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::accounting {

// TfmDekretuj, "Dekretowanie list płac", for one month: every entry of a
// list gets its accounts (postEntry) from the catalogue row that describes
// it and from the employee, in table order; ordinary components, then tax
// items, then insurance items. The list header takes the analytics of its
// definition. One transaction per list. Needs the rights of "Dekretowanie".
class ListPosting
{
public:
    // Refused when the month has no lists.
    ListPosting(const app::CompanySession& session, Interaction& ui, int year, int month);

    // The month's lists: IdLista, Nazwa, A1, A2 of each header.
    QList<QVariantMap> lists() const;

    // The month's entries with their postings, for the grid: IDLISTA,
    // Nazwisko, Imie, Skladnik, KwotaC, Wn, Ma, A1skl, A2skl, A1pr, A2pr,
    // PoleNag, WYPLACANE.
    QList<QVariantMap> entries() const;

    // "Dekretuj składniki": the report lines of one list; refused for a
    // list that is not among the month's.
    QStringList DekretujListe(qint64 listId);
    // "Dekretuj wszystko": every list from the first, the reports one after the other.
    QStringList DekretujWszystko();
    // "Dekretuj listy": the headers' analytics only; the message it ends with.
    QString DekretujListy();

private:
    struct Catalogue;
    Catalogue readCatalogue() const;
    QStringList postList(qint64 listId, const Catalogue& catalogue);
    QStringList postKind(int kind, qint64 listId, bool listKontoPanal, const Catalogue& catalogue);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    int m_year;
    int m_month;
    QString m_pa;
    QString m_pl;
};

}  // namespace zelbor::accounting
