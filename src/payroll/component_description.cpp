/*
 * Builds a tree of texts that describes one pay component from its SKLADNIK row, and turns such a
 * tree into tab-indented text and back. describeComponent reads the row once and passes the record
 * to zusBurden and taxBurden, which run their own lookups in SKLZUS and SKLPOD through the same
 * store. Percentages and amounts are written with two decimals and a comma as the decimal point.
 * Text written by descriptionToText reads back into the same tree only when the root text is not
 * empty and no text contains a newline or starts with a tab.
 */
#include "payroll/component_description.h"

#include "app/company_session.h"
#include "common/error.h"
#include "db/store.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zelbor::payroll {

namespace {

// A fraction becomes a percentage: 0.0775 is multiplied by 100, fixed to two places and given a
// comma, which gives "7,75%".
QString percent(const QVariant& fraction)
{
    return QString::number(fraction.toDouble() * 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
        + QLatin1Char('%');
}

// Two fixed decimals with a comma and no thousands separator, so 1234.5 gives "1234,50".
QString amount(const QVariant& value)
{
    return QString::number(value.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Lets branches be written inline; the children are moved into the new node.
DescriptionNode node(const QString& text, QList<DescriptionNode> children = {})
{
    return DescriptionNode{text, std::move(children)};
}

// The checks run in a fixed order and the first match gives a leaf: refund, then an empty set
// symbol, then a negative ZnR. A refunded component is therefore reported as refunded even when it
// has a set symbol.
DescriptionNode zusBurden(db::Store& store, const QSqlRecord& c)
{
    const QString set = c.value(QStringLiteral("SymbolZUS")).toString();
    if (c.value(QStringLiteral("Refund")).toBool())
        return node(QStringLiteral("Składnik refundowany z ZUS"));
    if (set.isEmpty())
        return node(QStringLiteral("Nie ma obciążeń z tytułu ZUS"));
    // Reached only with a non-empty set, and it replaces the list of that set's items.
    if (c.value(QStringLiteral("ZnR")).toDouble() < 0)
        return node(QStringLiteral("Zmniejsza podstawę do obliczenia ZUS"));
    DescriptionNode burden = node(QStringLiteral("Obciążenia z tytułu ZUS"));
    // One child per item of the set, in IDSkladSpec order, saying whether the employee or the
    // employer pays it. A set symbol with no rows leaves the header without children.
    QSqlQuery items = store.exec(
        QStringLiteral("SELECT Opis, PlaciPracownik FROM SKLZUS WHERE Symbol = ? ORDER BY IDSkladSpec"), {set});
    while (items.next())
        burden.children.append(node(items.value(0).toString() + QStringLiteral(" - ")
            + (items.value(1).toBool() ? QStringLiteral("Opłacane przez pracownika")
                                       : QStringLiteral("Opłacane przez pracodawcę"))));
    return burden;
}

DescriptionNode taxBurden(db::Store& store, const QSqlRecord& c)
{
    const QString symbol = c.value(QStringLiteral("SymbolPodatku")).toString();
    // The negative-ZnO check comes before the symbol check, so returns are reported even when no
    // tax symbol is set.
    if (c.value(QStringLiteral("ZnO")).toDouble() < 0)
        return node(QStringLiteral("Zwroty podatku"));
    if (symbol.isEmpty())
        return node(QStringLiteral("Nie ma obciążeń z tytułu podatku"));
    DescriptionNode burden = node(QStringLiteral("Obciążenia z tytułu podatku"));
    QSqlQuery t = store.exec(QStringLiteral("SELECT * FROM SKLPOD WHERE Symbol = ?"), {symbol});
    // A symbol with no SKLPOD row gives the bare header.
    if (!t.next())
        return burden;
    // Columns are found by name because SELECT * fixes no column order.
    const QSqlRecord tax = t.record();
    burden.children.append(
        node(QStringLiteral("Ubezpieczenie zdrowotne: ") + percent(t.value(tax.indexOf(QStringLiteral("ProcUbZ"))))));
    // A flat-rate tax lists its rate and its cost percentage. Any other tax lists the scale.
    if (t.value(tax.indexOf(QStringLiteral("Ryczalt"))).toBool()) {
        burden.children.append(node(QStringLiteral("Z tytułu zryczałtowanego podatku dochodowego"),
            {node(percent(t.value(tax.indexOf(QStringLiteral("ProcPodRycz"))))),
                node(QStringLiteral("koszty uzyskania przychodu: ")
                    + percent(t.value(tax.indexOf(QStringLiteral("ProcKosztRycz")))))}));
    } else {
        DescriptionNode scale = node(QStringLiteral("Z tytułu podatku dochodowego"));
        // The scale has up to five thresholds, Prog1 to Prog5, with their rates Proc1 to Proc5,
        // and empty or zero thresholds are skipped. With Prog1 = 85528, Proc1 = 0.17 and Prog2 =
        // 0, the scale has the single line "do kwoty 85528,00 - 17,00%".
        for (int k = 1; k <= 5; ++k) {
            const QVariant threshold = t.value(tax.indexOf(QStringLiteral("Prog%1").arg(k)));
            if (db::isEmptyValue(threshold) || threshold.toDouble() == 0.0)
                continue;
            scale.children.append(node(QStringLiteral("do kwoty ") + amount(threshold) + QStringLiteral(" - ")
                + percent(t.value(tax.indexOf(QStringLiteral("Proc%1").arg(k))))));
        }
        burden.children.append(scale);
    }
    return burden;
}

}  // namespace

// Throws Error when no row has the id. The root text is the component's Nazwa, with three
// branches: features, method of calculation and burdens.
DescriptionNode describeComponent(const app::CompanySession& session, qint64 componentId)
{
    auto& store = session.store();
    QSqlQuery q = store.exec(QStringLiteral("SELECT * FROM SKLADNIK WHERE IDSkladnik = ?"), {componentId});
    if (!q.next())
        throw Error(QStringLiteral("Nie ma składnika o numerze %1.").arg(componentId));
    const QSqlRecord c = q.record();

    DescriptionNode features = node(QStringLiteral("Cechy składnika"));
    const double znR = c.value(QStringLiteral("ZnR")).toDouble();
    // The sign of ZnR chooses one of three texts: positive raises the pay, negative lowers it,
    // zero leaves it unchanged.
    features.children.append(node(znR > 0 ? QStringLiteral("Składnik zwiększa wynagrodzenie")
            : znR < 0                     ? QStringLiteral("Składnik zmniejsza wynagrodzenie")
                                          : QStringLiteral("Nie ma wpływu na wynagrodzenie")));
    // The type is named from TabTypS by TypSkl, and the group from GrOpis by ObliczWG.
    features.children.append(node(QStringLiteral("Typ: ")
        + store
              .scalar(QStringLiteral("SELECT Nazwa FROM TabTypS WHERE Symbol = ?"), {c.value(QStringLiteral("TypSkl"))})
              .toString()));
    features.children.append(node(QStringLiteral("Grupa: ")
        + store
              .scalar(QStringLiteral("SELECT OpisGurpy FROM GrOpis WHERE ObliczWG = ?"),
                  {c.value(QStringLiteral("ObliczWG"))})
              .toString()));
    // The absence or benefit code is shown only for components with Odlicz set.
    if (c.value(QStringLiteral("Odlicz")).toBool())
        features.children.append(node(QStringLiteral("Składnik związany z przerwą/świadczeniam o kodzie: ")
            + c.value(QStringLiteral("KodSwPrz")).toString()));

    DescriptionNode method = node(QStringLiteral("Sposób wyliczenia składnika"));
    QStringList constants;
    // SKL1 and SKL2 may each name a field in POLA. Every non-empty one is described by that
    // field's Opis, and the descriptions are joined with ", ". When both are empty, the value is
    // entered in the template.
    for (const char* name : {"SKL1", "SKL2"}) {
        const QString pole = c.value(QString::fromLatin1(name)).toString();
        if (!pole.isEmpty())
            constants << store.scalar(QStringLiteral("SELECT Opis FROM POLA WHERE Pole = ?"), {pole}).toString();
    }
    if (constants.isEmpty())
        method.children.append(node(QStringLiteral("Wartość wprowadzana we wzorcu")));
    else
        method.children.append(
            node(QStringLiteral("Stała z kartoteki pracownika: ") + constants.join(QStringLiteral(", "))));

    DescriptionNode burdens = node(QStringLiteral("Obciążenia"), {zusBurden(store, c), taxBurden(store, c)});
    return node(c.value(QStringLiteral("Nazwa")).toString(), {features, method, burdens});
}

namespace {

// Writes the tree depth first: each node's line comes before its children's lines, with one tab
// per level.
void appendText(const DescriptionNode& n, int depth, QString& out)
{
    out += QString(depth, QLatin1Char('\t')) + n.text + QLatin1Char('\n');
    for (const auto& child : n.children)
        appendText(child, depth + 1, out);
}

}  // namespace

QString descriptionToText(const DescriptionNode& root)
{
    QString text;
    appendText(root, 0, text);
    return text;
}

// path holds a pointer to the node last opened at each level, and path[0] is the root. The first
// non-empty line becomes the root whatever its tabs.
DescriptionNode descriptionFromText(const QString& text)
{
    DescriptionNode root;
    QList<DescriptionNode*> path;
    bool first = true;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        int depth = 0;
        while (depth < line.size() && line.at(depth) == QLatin1Char('\t'))
            ++depth;
        const QString content = line.mid(depth);
        if (first) {
            root.text = content;
            path = {&root};
            first = false;
            continue;
        }
        // A line's level is kept between 1 and the number of open levels. For "A\n\tB\n\t\t\tC", C
        // has 3 tabs while only 2 levels are open, so C becomes B's child. A later line with no
        // tab becomes a child of the root.
        depth = std::clamp(depth, 1, static_cast<int>(path.size()));
        DescriptionNode* parent = path.at(depth - 1);
        parent->children.append(DescriptionNode{content, {}});
        // Appending to the parent's children may move those elements, so every pointer past the
        // parent (the previous sibling and its descendants) is dropped before any is used again.
        // The parent and its ancestors live in lists that this step did not change.
        path = path.mid(0, depth);
        path.append(&parent->children.last());
    }
    return root;
}

}  // namespace zelbor::payroll
