#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace zelbor::accounting {

// One group of a month's posted entries: the entries of one list that
// share the component, the accounts, the analytics and the employee's
// places of work, with their summed amount.
struct PostingGroup {
    qint64 idLista = 0;
    qint64 idSkladnik = 0;
    bool kontoPanal = false;  // the list adds the employee's analytics
    bool bezPiatek = false;  // the list is not posted to group 5
    bool bezPK = false;  // the insurance item makes no postings
    bool storno = false;  // WYPLACANE
    QString headerA1, headerA2;  // the list header's analytics; A2 "Z": split over work orders
    QString obliczWg;  // "X" tax item, "Y" insurance item
    QString itemName;
    QString poleNag;  // the work order of the component
    QString a1skl, a2skl, a1pr, a2pr;
    QString wn, ma;
    QString a1odd, a1wyd, a1dzial, a1grzaw;  // branch, division, department, occupational group
    double kwota = 0;
};

// The work orders a list marked "Z" is split over, with their values in
// the month, and the divisor of the split.
struct WorkOrder {
    QString a1;
    QString symbol;
    double value = 0;
};
struct ListOrders {
    QList<WorkOrder> orders;
    double divisor = 0;
};

// One line of a posting order: a debit ("Wn") or credit ("Ma") line of a
// position of a document. `fileText` is what the export file gets (it
// differs from `tresc` on the rounding line of a split).
struct PostingLine {
    qint64 idLista = 0;
    qint64 idSkladnik = 0;
    QString nodow;
    int nopoz = 0;
    QString strt;
    QString konto;
    double kwot = 0;
    QString tresc;
    QString fileText;
    QString a1, a2, a1skl, a2skl, a1pr, a2pr, a1odd, a1wyd, a1dzial, a1grzaw;
};

struct PostingSettings {
    bool oneDocument = false;  // PodlegaWpis: one document for all lists of the month
    int year = 0;
    int month = 0;
};

// The lines of the groups, in order: per group the group-5 debit line(s),
// the "490" line and the main pair. Amounts of a split are rounded to the
// grosz by the step rounding; the rest carries the remainder.
QList<PostingLine> buildPostingLines(const QList<PostingGroup>& groups, const PostingSettings& settings,
    const std::function<ListOrders(qint64 listId)>& ordersOf);

}  // namespace zelbor::accounting
