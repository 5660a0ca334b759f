/*
 * Turns summed posting groups into the debit and credit lines of posting orders, numbering
 * positions within each document. For a group whose debit account starts with '4', a group-5
 * posting on a function account against "490" comes first, then the main pair on the group's own
 * Wn and Ma. Lists whose header A2 is "Z" spread that group-5 debit over work orders fetched
 * through the ordersOf callback, and a final line carries any remainder.
 */
#include "accounting/posting_lines.h"

#include "common/step_rounding.h"

namespace zelbor::accounting {

namespace {

// A line of a group with the group's analytics.
PostingLine line(const PostingGroup& g, const QString& document, int position, const QString& side,
    const QString& account, double amount, const QString& text)
{
    PostingLine l;
    l.idLista = g.idLista;
    l.idSkladnik = g.idSkladnik;
    l.nodow = document;
    l.nopoz = position;
    l.strt = side;
    l.konto = account;
    l.kwot = amount;
    // Text is cut to 40 characters, so on a long component text the split suffixes " z:" and "
    // zaok." can be lost.
    l.tresc = text.left(40);
    l.fileText = l.tresc;
    l.a1skl = g.a1skl;
    l.a2skl = g.a2skl;
    l.a1pr = g.a1pr;
    l.a2pr = g.a2pr;
    return l;
}

// Group-5 lines carry the list header's analytics and the places of work.
PostingLine groupFiveLine(PostingLine l, const PostingGroup& g, bool debit)
{
    l.a1 = g.headerA1;
    l.a2 = g.headerA2;
    // Only the debit side prefixes the branch with the component's work order: poleNag "12" and
    // branch "3" give "123" on Wn but "3" on the "490" line.
    l.a1odd = debit ? g.poleNag + g.a1odd : g.a1odd;
    l.a1wyd = g.a1wyd;
    l.a1dzial = g.a1dzial;
    l.a1grzaw = g.a1grzaw;
    return l;
}

PostingLine mainLine(PostingLine l)
{
    l.a1 = l.a2 = l.a1odd = l.a1wyd = l.a1dzial = l.a1grzaw = QStringLiteral("x");
    return l;
}

// The function account: list, work order of the component, places of
// work, the order's own segment, the analytics.
QString functionAccount(const PostingGroup& g, bool split, const QString& orderA1)
{
    // Example: headerA1 "5", poleNag "1", headerA2 "2", branch "3", other places empty, a2skl "9"
    // and kontoPanal false give "51239". A split drops headerA2 and inserts the order's A1 before
    // the analytics.
    return g.headerA1 + g.poleNag + (split ? QString() : g.headerA2) + g.a1odd + g.a1wyd + g.a1dzial + g.a1grzaw
        + (split ? orderA1 : QString()) + (g.kontoPanal ? g.a2pr + g.a2skl : g.a2skl);
}

// The group-5 posting: debit line(s) on the function account, "490" on
// the credit side. Returns the position after the last one used.
int postGroupFive(QList<PostingLine>& lines, const PostingGroup& g, const QString& document, int position,
    const QString& text, double amount, const std::function<ListOrders(qint64)>& ordersOf)
{
    const bool split = g.headerA2.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0;
    if (!split) {
        lines << groupFiveLine(
            line(g, document, position, QStringLiteral("Wn"), functionAccount(g, false, {}), amount, text), g, true);
        lines << groupFiveLine(
            line(g, document, position, QStringLiteral("Ma"), QStringLiteral("490"), amount, text), g, false);
        // Both lines share one position, so the main pair lands on the next one.
        return position + 1;
    }
    const ListOrders orders = ordersOf(g.idLista);
    double shared = 0;
    QString lastA1;
    QString lastSymbol;
    // orders whose values total nothing give no split: the remainder is the whole amount
    if (orders.divisor != 0.0) {
        for (const WorkOrder& order : orders.orders) {
            // Each order takes amount × its value / divisor, passed through R with step 0.01.
            const double part = R(0.01, amount * order.value / orders.divisor);
            lines << groupFiveLine(
                line(g, document, position++, QStringLiteral("Wn"), functionAccount(g, true, order.a1), part,
                    text + QStringLiteral(" z:") + order.symbol),
                g, true);
            shared += part;
            lastA1 = order.a1;
            lastSymbol = order.symbol;
        }
    }
    // With a zero divisor nothing was shared, so the rest is the whole amount, booked with an
    // empty order A1 and symbol.
    const double rest = R(0.01, amount - shared);
    if (rest != 0.0) {
        PostingLine l = groupFiveLine(line(g, document, position++, QStringLiteral("Wn"),
                                          functionAccount(g, true, lastA1), rest, text + QStringLiteral(" zaok.")),
            g, true);
        // The table keeps " zaok." in tresc, while the file text names the last order, so in the
        // file the remainder reads as part of that order.
        l.fileText = QString(text + QStringLiteral(" z:") + lastSymbol).left(40);
        lines << l;
    }
    // The "490" credit takes its own position after all the debits and carries the whole amount.
    lines << groupFiveLine(
        line(g, document, position++, QStringLiteral("Ma"), QStringLiteral("490"), amount, text), g, false);
    return position;
}

}  // namespace

QList<PostingLine> buildPostingLines(const QList<PostingGroup>& groups, const PostingSettings& settings,
    const std::function<ListOrders(qint64 listId)>& ordersOf)
{
    QList<PostingLine> lines;
    int position = 1;
    qint64 previousList = -1;
    for (const PostingGroup& g : groups) {
        // Insurance items flagged bezPK produce no lines and do not advance the position.
        if (g.obliczWg == QLatin1String("Y") && g.bezPK)
            continue;
        // Positions restart at 1 for each new list only when every list is its own document; with
        // PodlegaWpis they run on across the single PLyymm document.
        if (g.idLista != previousList && previousList >= 0 && !settings.oneDocument)
            position = 1;
        previousList = g.idLista;
        const QString document = settings.oneDocument ? QStringLiteral("PL%1%2")
                                                            .arg(settings.year % 100, 2, 10, QLatin1Char('0'))
                                                            .arg(settings.month, 2, 10, QLatin1Char('0'))
                                                      : QStringLiteral("PL%1").arg(g.idLista);
        const QString text = QStringLiteral("LP: %1, Skl: %2 %3").arg(g.idLista).arg(g.a2pr, g.itemName);
        // Reversed groups post to the same accounts with a negated amount.
        const double amount = (g.storno ? -1.0 : 1.0) * g.kwota;
        // A non-split group uses two positions. Starting at 1, its debit and "490" go on 1, the
        // main pair on 2, and the next group begins at 3.
        if (g.wn.startsWith(u'4') && !g.bezPiatek)
            position = postGroupFive(lines, g, document, position, text, amount, ordersOf);
        lines << mainLine(line(g, document, position, QStringLiteral("Wn"), g.wn, amount, text));
        lines << mainLine(line(g, document, position, QStringLiteral("Ma"), g.ma, amount, text));
        ++position;
    }
    return lines;
}

}  // namespace zelbor::accounting
