/*
 * Turns the condition typed in the employee filter window into a tree of comparisons joined by AND
 * and OR, and tests employee rows against that tree without building any SQL. tokenize splits the
 * text into words, quoted texts, operators and brackets. Parser builds the tree by recursive
 * descent, with AND binding tighter than OR, and checks every field name against the list the
 * caller passes. EmployeeFilter::parse keeps the simplified text, the options and the root, and
 * matches runs evaluate with those options, so one parse serves every row tested.
 */
#include "personnel/employee_filter.h"

#include "common/error.h"
#include "db/store.h"

#include <QDate>
#include <QRegularExpression>

#include <variant>

namespace zelbor::personnel {

// A comparison "field op value", or AND / OR of two nodes.
struct EmployeeFilter::Node {
    // Compare nodes use field, op, valueKind and value; And and Or nodes use only left and right.
    enum class Kind { Compare, And, Or } kind = Kind::Compare;
    QString field;
    QString op;
    // How the typed literal was read; evaluate chooses the comparison of the stored field by it.
    enum class Value { Null, Text, Number, Date, Logical } valueKind = Value::Null;
    QVariant value;
    // Shared pointers to const nodes, so copies of an EmployeeFilter share one unchangeable tree.
    std::shared_ptr<const Node> left, right;
};

namespace {

using Node = EmployeeFilter::Node;

struct Token {
    enum class Kind { Word, Text, Op, Open, Close, End } kind;
    QString text;
};

// A quoted text runs to the next quote of the same kind, so the other quote may appear inside it.
// Operators are one of < > = or the pairs <=, >=, <>; any other pair such as "==" or "><" is
// refused. Anything else, up to a space, bracket, operator or quote, is a word, so
// "DataUR<70-01-01" gives Word, Op, Word.
QList<Token> tokenize(const QString& input)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < input.size()) {
        const QChar c = input.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = input.indexOf(c, i + 1);
            if (end < 0)
                throw Error::refused(QStringLiteral("Niezamknięty cudzysłów w warunku filtru."));
            // The quotes themselves are dropped; '' gives an empty text token.
            tokens.append({Token::Kind::Text, input.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            tokens.append({c == QLatin1Char('(') ? Token::Kind::Open : Token::Kind::Close, QString(c)});
            ++i;
        } else if (QStringLiteral("<>=").contains(c)) {
            QString op(c);
            if (i + 1 < input.size() && QStringLiteral("<>=").contains(input.at(i + 1))) {
                op += input.at(i + 1);
                if (op != QLatin1String("<=") && op != QLatin1String(">=") && op != QLatin1String("<>"))
                    throw Error::refused(QStringLiteral("Nieznany operator: %1").arg(op));
            }
            tokens.append({Token::Kind::Op, op});
            // Moves past one or two characters, depending on the operator read.
            i += op.size();
        } else {
            qsizetype end = i;
            while (
                end < input.size() && !input.at(end).isSpace() && !QStringLiteral("<>=()'\"").contains(input.at(end)))
                ++end;
            tokens.append({Token::Kind::Word, input.mid(i, end - i)});
            i = end;
        }
    }
    // The closing End token gives peek a token to look at after the last real one.
    tokens.append({Token::Kind::End, QString()});
    return tokens;
}

// A date as typed: YYYY-MM-DD, or YY-MM-DD with years below 50 in 2000s.
QDate dateOf(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2}|\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    int year = m.captured(1).toInt();
    // For example 49 becomes 2049 and 50 becomes 1950.
    if (m.captured(1).size() == 2)
        year += year < 50 ? 2000 : 1900;
    // A month or day out of range gives an invalid QDate, which comparison treats as "not a date".
    return QDate(year, m.captured(2).toInt(), m.captured(3).toInt());
}

// Grammar: or := and {OR and}; and := primary {AND primary}; primary := "(" or ")" | comparison.
// AND and OR are matched ignoring case. "A=1 OR B=2 AND C=3" therefore groups as A=1 OR (B=2 AND
// C=3).
class Parser
{
public:
    Parser(const QString& text, const QStringList& fields) : m_tokens(tokenize(text)), m_fields(fields) { }

    std::shared_ptr<const Node> parse()
    {
        auto root = orExpression();
        if (peek().kind != Token::Kind::End)
            throw Error::refused(QStringLiteral("Nieoczekiwany tekst w warunku filtru: %1").arg(peek().text));
        return root;
    }

private:
    const Token& peek() const { return m_tokens.at(m_at); }
    Token take() { return m_tokens.at(m_at++); }
    bool isWord(const char* word) const
    {
        return peek().kind == Token::Kind::Word && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    std::shared_ptr<const Node> join(
        Node::Kind kind, std::shared_ptr<const Node> left, std::shared_ptr<const Node> right)
    {
        auto node = std::make_shared<Node>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    std::shared_ptr<const Node> orExpression()
    {
        auto left = andExpression();
        while (isWord("OR")) {
            take();
            left = join(Node::Kind::Or, left, andExpression());
        }
        return left;
    }

    std::shared_ptr<const Node> andExpression()
    {
        auto left = primary();
        while (isWord("AND")) {
            take();
            left = join(Node::Kind::And, left, primary());
        }
        return left;
    }

    std::shared_ptr<const Node> primary()
    {
        if (peek().kind == Token::Kind::Open) {
            take();
            // the parser and the evaluation recurse once per level: a bound
            // keeps any typed text from exhausting the stack
            if (++m_depth > kMaxDepth)
                throw Error::refused(
                    QStringLiteral("Warunek filtru ma za dużo zagnieżdżonych nawiasów (najwyżej %1).").arg(kMaxDepth));
            auto inner = orExpression();
            --m_depth;
            if (take().kind != Token::Kind::Close)
                throw Error::refused(QStringLiteral("Brak nawiasu zamykającego w warunku filtru."));
            return inner;
        }
        return comparison();
    }

    // The node keeps the field name as spelled in the caller's list, not as typed. An unquoted
    // value is tried in order: NULL, True/False, date, number. "70-01-01" becomes a date, and
    // "1,5" becomes the number 1.5 because a comma is read as the decimal point. A bare word such
    // as EWA is refused, so a text has to be quoted.
    std::shared_ptr<const Node> comparison()
    {
        if (++m_conditions > kMaxConditions)
            throw Error::refused(
                QStringLiteral("Warunek filtru ma za dużo porównań (najwyżej %1).").arg(kMaxConditions));
        const Token name = take();
        if (name.kind != Token::Kind::Word)
            throw Error::refused(QStringLiteral("Oczekiwano nazwy pola w warunku filtru."));
        const auto known = std::find_if(m_fields.cbegin(), m_fields.cend(),
            [&](const QString& f) { return f.compare(name.text, Qt::CaseInsensitive) == 0; });
        if (known == m_fields.cend())
            throw Error::refused(QStringLiteral("Nieznane pole w warunku filtru: %1").arg(name.text));
        const Token op = take();
        if (op.kind != Token::Kind::Op)
            throw Error::refused(QStringLiteral("Oczekiwano operatora po polu %1.").arg(name.text));
        auto node = std::make_shared<Node>();
        node->field = *known;
        node->op = op.text;
        const Token value = take();
        if (value.kind == Token::Kind::Text) {
            node->valueKind = Node::Value::Text;
            node->value = value.text;
        } else if (value.kind == Token::Kind::Word) {
            bool isNumber = false;
            const double n = QString(value.text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
            const QDate date = dateOf(value.text);
            if (value.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                node->valueKind = Node::Value::Null;
            } else if (value.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                || value.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
                node->valueKind = Node::Value::Logical;
                node->value = value.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
            } else if (date.isValid()) {
                node->valueKind = Node::Value::Date;
                node->value = date;
            } else if (isNumber) {
                node->valueKind = Node::Value::Number;
                node->value = n;
            } else {
                throw Error::refused(QStringLiteral("Nieznana wartość w warunku filtru: %1").arg(value.text));
            }
        } else {
            throw Error::refused(QStringLiteral("Oczekiwano wartości po %1 %2.").arg(name.text, op.text));
        }
        // For NULL, evaluate answers only whether the field is empty, so no ordering operator can
        // apply to it.
        if (node->valueKind == Node::Value::Null && node->op != QLatin1String("=") && node->op != QLatin1String("<>"))
            throw Error::refused(QStringLiteral("NULL można porównywać tylko przez = albo <>."));
        return node;
    }

    QList<Token> m_tokens;
    QStringList m_fields;
    qsizetype m_at = 0;
    static constexpr int kMaxDepth = 64;
    // Caps the number of comparisons, and so the size of the tree and the length of an AND/OR
    // chain that evaluate recurses through.
    static constexpr int kMaxConditions = 500;
    int m_depth = 0;
    int m_conditions = 0;
};

// Maps a three-way result (-1, 0, 1) onto the operator. Any operator not listed is taken as ">=",
// the only one the tokenizer still allows.
int ordered(int comparison, const QString& op)
{
    if (op == QLatin1String("="))
        return comparison == 0;
    if (op == QLatin1String("<>"))
        return comparison != 0;
    if (op == QLatin1String("<"))
        return comparison < 0;
    if (op == QLatin1String(">"))
        return comparison > 0;
    if (op == QLatin1String("<="))
        return comparison <= 0;
    return comparison >= 0;  // ">="
}

// Uses only operator<, so it serves bool, QDate and double alike; for bools, false orders before
// true.
template <class T>
int compareValues(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Text with "*" for any characters, or as the leading part of the field.
bool textMatches(const QString& field, const QString& value, const QString& op, const EmployeeFilter::Options& o)
{
    const Qt::CaseSensitivity cs = o.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The pattern path is taken only for = and <>, when the value holds "*" or partial is on. The
    // other operators compare whole texts.
    if ((op == QLatin1String("=") || op == QLatin1String("<>")) && (value.contains(QLatin1Char('*')) || o.partial)) {
        // "A*" is escaped to "A\*", which becomes "A.*"; anchored to the whole field, it matches
        // "Adamski" but not "Nadia". With partial on, "Kow" becomes "Kow.*" and matches
        // "Kowalski".
        QString pattern = QRegularExpression::escape(value).replace(QStringLiteral("\\*"), QStringLiteral(".*"));
        if (o.partial)
            pattern += QStringLiteral(".*");
        const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
            o.caseSensitive ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption);
        const bool hit = re.match(field).hasMatch();
        return op == QLatin1String("=") ? hit : !hit;
    }
    // QString::compare orders by character codes, not in Polish alphabetical order.
    return ordered(field.compare(value, cs), op);
}

// AND and OR stop early: the right side is not evaluated once the left decides the result.
bool evaluate(const Node& n, const QVariantMap& row, const EmployeeFilter::Options& o)
{
    if (n.kind == Node::Kind::And)
        return evaluate(*n.left, row, o) && evaluate(*n.right, row, o);
    if (n.kind == Node::Kind::Or)
        return evaluate(*n.left, row, o) || evaluate(*n.right, row, o);
    QVariant stored;
    // The row key is found ignoring case. A field missing from the row stays an invalid QVariant,
    // and db::isEmptyValue then decides whether that counts as empty.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (it.key().compare(n.field, Qt::CaseInsensitive) == 0)
            stored = it.value();
    }
    const bool empty = db::isEmptyValue(stored);
    if (n.valueKind == Node::Value::Null)
        return n.op == QLatin1String("=") ? empty : !empty;
    if (empty)
        return false;  // an empty field passes no comparison with a value
    switch (n.valueKind) {
    case Node::Value::Logical: return ordered(compareValues(stored.toBool(), n.value.toBool()), n.op);
    case Node::Value::Date: return ordered(compareValues(db::toDate(stored), n.value.toDate()), n.op);
    case Node::Value::Number: return ordered(compareValues(stored.toDouble(), n.value.toDouble()), n.op);
    // A quoted value that reads as a number is compared numerically when the stored value is
    // Double, LongLong or Int, so '12' matches a stored 12.0. Otherwise both sides are compared as
    // text.
    case Node::Value::Text: {
        bool isNumber = false;
        const double number = n.value.toString().toDouble(&isNumber);
        const bool storedNumber = stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong
            || stored.typeId() == QMetaType::Int;
        if (isNumber && storedNumber)
            return ordered(compareValues(stored.toDouble(), number), n.op);
        return textMatches(stored.toString(), n.value.toString(), n.op, o);
    }
    // Null has already been answered above; this case only completes the switch.
    case Node::Value::Null: break;
    }
    return false;
}

}  // namespace

EmployeeFilter::EmployeeFilter() = default;
EmployeeFilter::~EmployeeFilter() = default;
EmployeeFilter::EmployeeFilter(const EmployeeFilter&) = default;
EmployeeFilter& EmployeeFilter::operator=(const EmployeeFilter&) = default;

// Runs of white space are collapsed and the ends trimmed before parsing, and the simplified text
// is what text() returns. Blank input gives a filter with no tree, which matches every row. Any
// refusal from tokenize or Parser propagates unchanged.
EmployeeFilter EmployeeFilter::parse(const QString& text, const QStringList& fields, Options options)
{
    EmployeeFilter filter;
    filter.m_text = text.simplified();
    filter.m_options = options;
    if (!filter.m_text.isEmpty())
        filter.m_root = Parser(filter.m_text, fields).parse();
    return filter;
}

EmployeeFilter EmployeeFilter::parse(const QString& text, const QStringList& fields)
{
    return parse(text, fields, Options{});
}

bool EmployeeFilter::isEmpty() const
{
    return !m_root;
}

// Without a tree every employee matches.
bool EmployeeFilter::matches(const QVariantMap& employee) const
{
    return !m_root || evaluate(*m_root, employee, m_options);
}

// Each example names Nazwisko, Imie, DataUR or PrawoJazdy, so it parses only against a field list
// that holds those names.
QStringList filterExamples()
{
    return {QStringLiteral("Nazwisko='A*'"), QStringLiteral("Imie='EWA'"), QStringLiteral("DataUR=NULL"),
        QStringLiteral("DataUR<70-01-01"), QStringLiteral("PrawoJazdy=True"), QStringLiteral("PrawoJazdy=False"),
        QStringLiteral("PrawoJazdy=NULL")};
}

}  // namespace zelbor::personnel
