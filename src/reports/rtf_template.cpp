#include "reports/rtf_template.h"

#include "common/error.h"
#include "common/number_format.h"
#include "db/store.h"

#include <QRegularExpression>

#include <memory>

namespace zelbor::reports {

namespace {

struct Marker {
    enum class Kind { ScanStart, ScanEnd, Field, Number, Variable };
    Kind kind = Kind::Variable;
    QString set;
    QString name;
    QString source;  // as written, "\a:Pole\"
};

// The token stream with every marker cut out of its text and standing as
// one piece where it began.
struct Piece {
    bool isMarker = false;
    RtfToken token;
    Marker marker;
};

std::optional<Marker> parseMarker(const QString& content)
{
    static const QRegularExpression scan(
        QStringLiteral("^scan\\(\\s*([A-Za-z]+)\\s*\\)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(
        QStringLiteral("^fnum\\(\\s*([A-Za-z]+)\\s*:\\s*([^()]+?)\\s*\\)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression field(QStringLiteral("^([A-Za-z]+):(.+)$"));
    static const QRegularExpression variable(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    Marker m;
    // The marker's text with its backslashes, which markerText prints in place of a missing value
    // so the marker stays visible.
    m.source = QLatin1Char('\\') + content + QLatin1Char('\\');
    if (content.compare(QLatin1String("endscan"), Qt::CaseInsensitive) == 0) {
        m.kind = Marker::Kind::ScanEnd;
        return m;
    }
    if (const auto s = scan.match(content); s.hasMatch()) {
        m.kind = Marker::Kind::ScanStart;
        m.set = s.captured(1);
        return m;
    }
    if (const auto n = number.match(content); n.hasMatch()) {
        m.kind = Marker::Kind::Number;
        m.set = n.captured(1);
        m.name = n.captured(2);
        return m;
    }
    if (const auto f = field.match(content); f.hasMatch()) {
        m.kind = Marker::Kind::Field;
        m.set = f.captured(1);
        // The set is the letters before the first colon, and the name is the rest, trimmed: "a:
        // Pole " gives set a and name Pole.
        m.name = f.captured(2).trimmed();
        return m;
    }
    if (variable.match(content).hasMatch()) {
        m.kind = Marker::Kind::Variable;
        m.name = content;
        return m;
    }
    // Anything else stays ordinary text.
    return std::nullopt;
}

QList<Piece> cutMarkers(const RtfTokens& tokens)
{
    // the visible text, with a stop where a paragraph, tab or cell breaks it
    const QList<bool> ignorable = ignorableTokens(tokens);
    QString text;
    QList<std::pair<qsizetype, qsizetype>> at;  // per character: token and offset (-1: a stop)
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (ignorable.at(i))
            continue;
        const RtfToken& t = tokens.at(i);
        if (t.kind == RtfToken::Kind::Text) {
            for (qsizetype c = 0; c < t.text.size(); ++c) {
                text += t.text.at(c);
                at.append({i, c});
            }
        } else if (t.isControl("par") || t.isControl("line") || t.isControl("tab") || t.isControl("cell")
            || t.isControl("row")) {
            // A stop is stored as a newline, so a marker cannot run across a paragraph, tab or
            // cell.
            text += QLatin1Char('\n');
            at.append({i, -1});
        }
    }
    // markers by the token and offset of their first character
    QMap<std::pair<qsizetype, qsizetype>, Marker> starts;
    QSet<std::pair<qsizetype, qsizetype>> inside;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\\'))
            continue;
        // Pairs each backslash with the next one; a final backslash with no partner ends the
        // search.
        const qsizetype end = text.indexOf(QLatin1Char('\\'), i + 1);
        if (end < 0)
            break;
        const QString content = text.mid(i + 1, end - i - 1);
        // Content that crosses a stop, or is empty (two adjacent backslashes), is no marker. The
        // search moves on one character, so the closing backslash may open the next marker.
        const auto marker
            = content.contains(QLatin1Char('\n')) || content.isEmpty() ? std::nullopt : parseMarker(content);
        if (!marker)
            continue;
        // A marker may begin in one Text token and end in another. It stands at its first
        // character, and every character up to and including the closing backslash is dropped.
        starts.insert(at.at(i), *marker);
        for (qsizetype k = i; k <= end; ++k)
            inside.insert(at.at(k));
        // Resumes after the closing backslash, so markers never overlap.
        i = end;
    }
    QList<Piece> pieces;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const RtfToken& t = tokens.at(i);
        // Non-text and ignorable tokens pass through whole, so text inside font tables and similar
        // groups is never read as a marker.
        if (t.kind != RtfToken::Kind::Text || ignorable.at(i)) {
            pieces.append({false, t, {}});
            continue;
        }
        QString run;
        for (qsizetype c = 0; c < t.text.size(); ++c) {
            const auto key = std::make_pair(i, c);
            if (const auto m = starts.find(key); m != starts.end()) {
                if (!run.isEmpty())
                    pieces.append({false, RtfToken::plain(run), {}});
                run.clear();
                pieces.append({true, {}, *m});
            }
            if (!inside.contains(key))
                run += t.text.at(c);
        }
        if (!run.isEmpty())
            pieces.append({false, RtfToken::plain(run), {}});
    }
    return pieces;
}

// What a template may ask for: blocks within blocks to this depth, and a
// filled document of at most so many pieces (ten blocks of one set within
// each other would multiply its rows ten times over).
constexpr qsizetype kDeepestScan = 8;
constexpr qsizetype kLargestFilling = 2'000'000;

// A scan block and what it holds; the document is the block without a set.
struct Node {
    std::optional<Piece> piece;  // a token or a marker, or a block when empty
    QString set;
    QList<Node> children;
    // False when the block's \Scan and \endscan lie at different RTF group depths.
    bool balanced = true;
};

Node buildTree(const QList<Piece>& pieces, QStringList& problems)
{
    Node root;
    // open is the stack of blocks being filled, root first. depth holds, for each open block, its
    // group starts minus group ends so far.
    QList<Node*> open = {&root};
    QList<int> depth = {0};
    for (const Piece& p : pieces) {
        if (p.isMarker && p.marker.kind == Marker::Kind::ScanStart) {
            // open includes the root, so at most kDeepestScan blocks nest; a ninth nested \Scan is
            // refused.
            if (open.size() > kDeepestScan)
                throw Error::refused(QStringLiteral("Szablon ma bloki \\Scan(…)\\ zagnieżdżone głębiej niż %1 - "
                                                    "proszę poprawić szablon.")
                                         .arg(kDeepestScan));
            Node block;
            block.set = p.marker.set;
            open.last()->children.append(block);
            // Points into the parent's children list; only the innermost open block gains children
            // until it closes, so the pointers in open are not moved.
            open.append(&open.last()->children.last());
            depth.append(0);
            continue;
        }
        if (p.isMarker && p.marker.kind == Marker::Kind::ScanEnd) {
            if (open.size() == 1) {
                problems << QStringLiteral("\\endscan\\ bez \\Scan(…)\\.");
                continue;
            }
            // The count is zero when the braces inside the block balance; \Scan in one group and
            // \endscan after that group closes leave a nonzero count.
            open.last()->balanced = depth.last() == 0;
            open.removeLast();
            depth.removeLast();
            continue;
        }
        if (!p.isMarker) {
            if (p.token.kind == RtfToken::Kind::GroupStart)
                ++depth.last();
            else if (p.token.kind == RtfToken::Kind::GroupEnd)
                --depth.last();
        }
        open.last()->children.append(Node{p, {}, {}, true});
    }
    // Every block still open at the end is reported and kept with what it holds.
    for (qsizetype i = 1; i < open.size(); ++i) {
        problems << QStringLiteral("Brak \\endscan\\ dla \\Scan(%1)\\.").arg(open.at(i)->set);
        open.at(i)->balanced = depth.at(i) == 0;
    }
    return root;
}

qsizetype columnIndex(const QStringList& columns, const QString& name)
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString valueText(const QVariant& value)
{
    // Empty values print as nothing, booleans as True or False, and dates in ISO form; plainText
    // handles the rest.
    if (db::isEmptyValue(value))
        return QString();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    return plainText(value);
}

class Filler
{
public:
    Filler(const RtfTemplateData& data, QStringList& problems) : m_data(data), m_problems(problems) { }

    void render(const QList<Node>& nodes, RtfTokens& out)
    {
        for (const Node& n : nodes) {
            // Checked before each node at every level of recursion, so runaway repetition stops
            // partway through.
            if (out.size() >= kLargestFilling)
                throw Error::refused(QStringLiteral("Wypełniony szablon byłby zbyt duży (ponad %1 elementów) - proszę "
                                                    "sprawdzić bloki \\Scan(…)\\ w szablonie.")
                                         .arg(kLargestFilling));
            // A node without a piece is a block.
            if (!n.piece) {
                renderBlock(n, out);
            } else if (!n.piece->isMarker) {
                out << n.piece->token;
            } else {
                // A marker's value goes out as a plain Text token, so writeRtf escapes it.
                out << RtfToken::plain(markerText(n.piece->marker));
            }
        }
    }

private:
    const RtfDataSet* set(const QString& name) const
    {
        for (const auto& s : m_data.dataSets) {
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        }
        return nullptr;
    }

    void report(const QString& problem)
    {
        // Each message is added once, however many rows repeat the marker.
        if (!m_problems.contains(problem))
            m_problems << problem;
    }

    QList<QVariantList> rowsOf(const RtfDataSet& s) const
    {
        // A detail set follows its master only while the master is being scanned; outside the
        // master's block, all its rows are used.
        const auto master = m_current.find(s.master.toLower());
        if (s.master.isEmpty() || master == m_current.end())
            return s.rows;
        const RtfDataSet* m = set(s.master);
        QList<QVariantList> rows;
        for (const auto& row : s.rows) {
            bool same = true;
            for (const QString& key : s.keys) {
                const qsizetype mine = columnIndex(s.columns, key);
                const qsizetype theirs = m ? columnIndex(m->columns, key) : -1;
                // A row matches when every key column equals the same column in the master's
                // current row. A key missing from either set rejects every row, and a set with no
                // keys accepts every row.
                if (mine < 0 || theirs < 0 || row.value(mine) != master->value(theirs))
                    same = false;
            }
            if (same)
                rows << row;
        }
        return rows;
    }

    void renderBlock(const Node& block, RtfTokens& out)
    {
        const RtfDataSet* s = set(block.set);
        if (!s) {
            report(QStringLiteral("Nie ma zbioru danych \"%1\" (\\Scan(%1)\\).").arg(block.set));
            return;
        }
        QList<QVariantList> rows = rowsOf(*s);
        if (!block.balanced) {
            report(QStringLiteral("Blok \\Scan(%1)\\ … \\endscan\\ zaczyna się i kończy w różnych grupach "
                                  "formatowania: wypełniono go jeden raz.")
                       .arg(block.set));
            // An unbalanced block is filled from its first row only, so its unmatched braces are
            // written once.
            rows = rows.mid(0, 1);
        }
        const QString key = block.set.toLower();
        const auto saved = m_current.find(key);
        // The outer row of the same set is saved and restored after the loop, so a nested block of
        // that set does not change it.
        const std::optional<QVariantList> before = saved != m_current.end() ? std::optional(*saved) : std::nullopt;
        for (const auto& row : rows) {
            // Keys are lower-cased to match the case-insensitive set names.
            m_current.insert(key, row);
            render(block.children, out);
        }
        if (before)
            m_current.insert(key, *before);
        else
            m_current.remove(key);
    }

    QString markerText(const Marker& m)
    {
        if (m.kind == Marker::Kind::Variable) {
            // Variable names match ignoring case; the first match in iteration order wins.
            for (auto it = m_data.variables.cbegin(); it != m_data.variables.cend(); ++it) {
                if (it.key().compare(m.name, Qt::CaseInsensitive) == 0)
                    return it.value();
            }
            report(QStringLiteral("Nie ma zmiennej %1.").arg(m.source));
            return m.source;
        }
        const RtfDataSet* s = set(m.set);
        if (!s) {
            report(QStringLiteral("Nie ma zbioru danych \"%1\" (%2).").arg(m.set, m.source));
            return m.source;
        }
        const qsizetype index = columnIndex(s->columns, m.name);
        if (index < 0) {
            report(QStringLiteral("Zbiór danych \"%1\" nie ma pola %2 (%3).").arg(m.set, m.name, m.source));
            return m.source;
        }
        // Outside any block of its set, a field takes the set's first row; an empty set gives an
        // empty value.
        const auto current = m_current.find(m.set.toLower());
        QVariant value;
        if (current != m_current.end())
            value = current->value(index);
        else if (!s->rows.isEmpty())
            value = s->rows.first().value(index);
        if (m.kind == Marker::Kind::Number)
            return db::isEmptyValue(value) ? QString() : formatAmount(value.toDouble());
        return valueText(value);
    }

    const RtfTemplateData& m_data;
    QStringList& m_problems;
    QHash<QString, QVariantList> m_current;  // the current row of every set being scanned
};

}  // namespace

RtfFilled fillRtfTemplate(const RtfTokens& tokens, const RtfTemplateData& data)
{
    RtfFilled filled;
    // Problems from building the tree come first in the list, followed by those from filling.
    const Node root = buildTree(cutMarkers(tokens), filled.problems);
    Filler(data, filled.problems).render(root.children, filled.tokens);
    return filled;
}

}  // namespace zelbor::reports
