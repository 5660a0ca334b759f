/*
 * Builds the two read-only tree windows as plain TreeNode values. monthTree nests one month's
 * computed entries under their employees and lists, and templateTree nests template components
 * under employees and list definitions. Each first checks the signed-in user's rights, then loads
 * child rows into hashes keyed by list and employee and attaches them while walking the parent
 * rows. Each finishes with sortTree, so every level reads in Polish alphabetical order.
 */
#include "summaries/summary_trees.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "common/error.h"
#include "common/number_format.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

namespace zelbor::summaries {

using db::field;

namespace {

// The entry of a ZUS set whose symbol begins "REF" is a refunded amount.
bool isRefund(const QVariantMap& entry)
{
    // Both conditions must hold, so an entry of another kind whose symbol starts with REF is kept;
    // monthTree skips the entries this matches.
    return field(entry, QStringLiteral("ObliczWG")).toString() == QLatin1String("Y")
        && field(entry, QStringLiteral("SymbolZUS")).toString().startsWith(QLatin1String("REF"));
}

// Maps the first column of each row to the second; a repeated id keeps the last row's text, and an
// id looked up but absent later reads as an empty name through QHash::value.
QHash<qint64, QString> names(db::Store& store, const char* sql)
{
    QHash<qint64, QString> result;
    QSqlQuery query = store.exec(QString::fromLatin1(sql));
    while (query.next())
        result.insert(query.value(0).toLongLong(), query.value(1).toString());
    return result;
}

}  // namespace

QString entryNodeText(const QString& prefix, const QString& amount, const QString& name)
{
    const QString inParentheses = QStringLiteral(" (") + amount + QStringLiteral(") ");
    // inParentheses only measures the width; the dots pad short amounts so the parentheses line
    // up. Example: a 6-character amount gives 15 - 10 = 5 dots; an amount of 11 or more characters
    // gives none, since the count is clamped at 0.
    const qsizetype dots = 15 - inParentheses.size();
    return prefix + QString(std::max<qsizetype>(0, dots), QLatin1Char('.')) + QStringLiteral(" (") + amount
        + QStringLiteral(")   ") + name;
}

void sortTree(QList<TreeNode>& nodes)
{
    QCollator polish{QLocale(QLocale::Polish, QLocale::Poland)};
    // stable_sort keeps nodes with equal texts in query order, and the recursion sorts every
    // level, so one call sorts a whole tree.
    std::stable_sort(nodes.begin(), nodes.end(),
        [&](const TreeNode& a, const TreeNode& b) { return polish.compare(a.text, b.text) < 0; });
    for (TreeNode& n : nodes)
        sortTree(n.children);
}

QString monthTreeCaption(int year, int month)
{
    // The month is zero-padded to two digits, so month 3 shows as 03.
    return QStringLiteral("Wynagrodzenia z [%1\\%2]").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

QList<TreeNode> monthTree(const app::CompanySession& session, int year, int month)
{
    // The rights check runs before any query.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kWykazList));
    auto& store = session.store();
    const QString pa = db::periodTableName(db::PeriodFamily::PA, year, month);
    const QString pb = db::periodTableName(db::PeriodFamily::PB, year, month);
    const QString pl = db::periodTableName(db::PeriodFamily::PL, year, month);
    // All three period tables must exist; if any one is missing, the whole month is refused rather
    // than shown partly.
    for (const QString& t : {pa, pb, pl}) {
        if (!store.tableExists(t))
            throw Error::refused(QStringLiteral("Brak zarejestrowanych wynagrodzeń w wybranym okresie!"));
    }
    const auto components = names(store, "SELECT IDSkladnik, Nazwa FROM SKLADNIK");
    const auto taxTypes = names(store, "SELECT IDSkladSpec, Opis FROM SKLPOD");
    const auto zusItems = names(store, "SELECT IDSkladSpec, Opis FROM SKLZUS");

    // the entries of the month by list and employee
    QHash<std::pair<qint64, qint64>, QList<TreeNode>> entries;
    for (const QVariantMap& e : db::rowsOf(store.exec(
             QStringLiteral("SELECT IDLISTA, IDPRAC, IDSKLADNIK, ObliczWG, LP, CzyUbZDR, Pracownik, SymbolZUS, KwotaC "
                            "FROM %1")
                 .arg(store.quotedTable(pl))))) {
        if (isRefund(e))
            continue;
        // The kind picks the prefix. X with CzyUbZDR set is health insurance under C., and other X
        // entries are named by tax type under C. Y goes under B. when Pracownik is set and D.
        // otherwise. Everything else goes under A. with its LP and catalogue name.
        const QString kind = field(e, QStringLiteral("ObliczWG")).toString();
        const qint64 id = field(e, QStringLiteral("IDSKLADNIK")).toLongLong();
        const QString amount = formatAmount(db::number(e, QStringLiteral("KwotaC")));
        QString text;
        if (kind == QLatin1String("X") && field(e, QStringLiteral("CzyUbZDR")).toBool())
            text = entryNodeText(QStringLiteral("C. "), amount, QStringLiteral("Ubezpieczenie zdrowotne"));
        else if (kind == QLatin1String("X"))
            text = entryNodeText(QStringLiteral("C. "), amount, taxTypes.value(id));
        else if (kind == QLatin1String("Y"))
            text = entryNodeText(
                field(e, QStringLiteral("Pracownik")).toBool() ? QStringLiteral("B. ") : QStringLiteral("D. "), amount,
                zusItems.value(id));
        else
            text = entryNodeText(QStringLiteral("A. %1.").arg(field(e, QStringLiteral("LP")).toLongLong()), amount,
                components.value(id));
        // Grouping by list and employee lets each employee node below pick up its entries with one
        // hash lookup.
        entries[{field(e, QStringLiteral("IDLISTA")).toLongLong(), field(e, QStringLiteral("IDPRAC")).toLongLong()}]
            << TreeNode{text, {}};
    }

    QList<TreeNode> tree;
    for (const QVariantMap& list :
        db::rowsOf(store.exec(QStringLiteral("SELECT IdLista, Nazwa FROM %1").arg(store.quotedTable(pa))))) {
        const qint64 listId = field(list, QStringLiteral("IdLista")).toLongLong();
        TreeNode node{field(list, QStringLiteral("Nazwa")).toString(), {}};
        // LEFT JOIN keeps a list member without a KartaP card, whose name parts then come out
        // empty.
        for (const QVariantMap& b :
            db::rowsOf(store.exec(QStringLiteral("SELECT B.IDPRAC, K.Nazwisko, K.Imie, B.BRUTTO, B.DOWYPLATY FROM %1 B "
                                                 "LEFT JOIN KartaP K ON K.IDPrac = B.IDPRAC WHERE B.IDLISTA = ?")
                                      .arg(store.quotedTable(pb)),
                {listId}))) {
            const qint64 idPrac = field(b, QStringLiteral("IDPRAC")).toLongLong();
            // An employee with no entries, or only refunded ones, gets no children, since value
            // returns an empty list.
            node.children << TreeNode{
                QStringLiteral("%1 %2   (brutto: %3, do wypłaty: %4)")
                    .arg(field(b, QStringLiteral("Nazwisko")).toString(), field(b, QStringLiteral("Imie")).toString(),
                        formatAmount(db::number(b, QStringLiteral("BRUTTO"))),
                        formatAmount(db::number(b, QStringLiteral("DOWYPLATY")))),
                entries.value({listId, idPrac})};
        }
        tree << node;
    }
    // Sorting by text orders employees by surname and groups each employee's entries as A, B, C,
    // D.
    sortTree(tree);
    return tree;
}

QList<TreeNode> templateTree(const app::CompanySession& session)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kOpracowaneWzorce));
    auto& store = session.store();
    // LEFT JOIN keeps a template component missing from SKLADNIK, shown with an empty name.
    QHash<std::pair<qint64, qint64>, QList<TreeNode>> components;
    for (const QVariantMap& e :
        db::rowsOf(store.exec(QStringLiteral("SELECT P.IDLISTA, P.IDPRAC, S.Nazwa FROM SKLADP P "
                                             "LEFT JOIN SKLADNIK S ON S.IDSkladnik = P.IDSKLADNIK"))))
        components[{field(e, QStringLiteral("IDLISTA")).toLongLong(), field(e, QStringLiteral("IDPRAC")).toLongLong()}]
            << TreeNode{field(e, QStringLiteral("Nazwa")).toString(), {}};
    QHash<qint64, QList<TreeNode>> employees;
    // INNER JOIN leaves out a list member who has no KartaP card.
    for (const QVariantMap& a :
        db::rowsOf(store.exec(QStringLiteral("SELECT L.IDLISTA, L.IDPRAC, K.Nazwisko, K.Imie FROM ListPrac L "
                                             "INNER JOIN KartaP K ON K.IDPrac = L.IDPRAC")))) {
        const qint64 listId = field(a, QStringLiteral("IDLISTA")).toLongLong();
        employees[listId] << TreeNode{QString(field(a, QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ')
                                          + field(a, QStringLiteral("Imie")).toString()),
            components.value({listId, field(a, QStringLiteral("IDPRAC")).toLongLong()})};
    }
    QList<TreeNode> tree;
    // A list definition without members still appears, with no children.
    for (const QVariantMap& list : db::rowsOf(store.exec(QStringLiteral("SELECT IdLista, Nazwa FROM TabListy"))))
        tree << TreeNode{field(list, QStringLiteral("Nazwa")).toString(),
            employees.value(field(list, QStringLiteral("IdLista")).toLongLong())};
    sortTree(tree);
    return tree;
}

}  // namespace zelbor::summaries
