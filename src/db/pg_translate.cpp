/*
 * Turns the program's SQLite-style statements into PostgreSQL text in one left-to-right pass of
 * Translator. Texts and comments are copied as they are, and only words, names, values and a few
 * signs are rewritten. Fields found in Names get their quoted server spelling, and "?" and ":name"
 * are either filled with literals or, through translateParts, left as marks to cut on. The pass
 * also turns LIKE into ILIKE, maps IFNULL, TOTAL and two-argument MAX and MIN, widens REAL casts,
 * turns "==" into "=", wraps bare yes/no fields used as conditions, names unnamed derived tables
 * and gives each ORDER BY term its place for NULLs. literal, quotedLiteral and appendCopyText
 * render single values for statement text and for COPY text.
 */
#include "db/pg_translate.h"

#include "common/error.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <cmath>
#include <vector>

namespace zelbor::db::pg {

namespace {

// Words that are the statement's own even where a field has the same name.
const QSet<QString>& keywords()
{
    // Held upper-cased. word() tests this set before it tests Names, so a word listed here stays a
    // keyword even where a field has the same name.
    static const QSet<QString> words{QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"),
        QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("NULL"),
        QStringLiteral("IS"), QStringLiteral("IN"), QStringLiteral("AS"), QStringLiteral("ON"), QStringLiteral("JOIN"),
        QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("INNER"), QStringLiteral("OUTER"),
        QStringLiteral("CROSS"), QStringLiteral("GROUP"), QStringLiteral("BY"), QStringLiteral("ORDER"),
        QStringLiteral("ASC"), QStringLiteral("DESC"), QStringLiteral("HAVING"), QStringLiteral("LIMIT"),
        QStringLiteral("OFFSET"), QStringLiteral("UNION"), QStringLiteral("ALL"), QStringLiteral("DISTINCT"),
        QStringLiteral("CASE"), QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"),
        QStringLiteral("END"), QStringLiteral("BETWEEN"), QStringLiteral("LIKE"), QStringLiteral("EXISTS"),
        QStringLiteral("INSERT"), QStringLiteral("INTO"), QStringLiteral("VALUES"), QStringLiteral("UPDATE"),
        QStringLiteral("SET"), QStringLiteral("DELETE"), QStringLiteral("CREATE"), QStringLiteral("TABLE"),
        QStringLiteral("INDEX"), QStringLiteral("DROP"), QStringLiteral("PRIMARY"), QStringLiteral("KEY"),
        QStringLiteral("UNIQUE"), QStringLiteral("DEFAULT"), QStringLiteral("COLLATE"), QStringLiteral("CAST"),
        QStringLiteral("ESCAPE"), QStringLiteral("USING"), QStringLiteral("WITH"), QStringLiteral("EXCEPT"),
        QStringLiteral("INTERSECT"), QStringLiteral("NULLS"), QStringLiteral("FIRST"), QStringLiteral("LAST"),
        QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("ALTER"), QStringLiteral("ADD"),
        QStringLiteral("COLUMN"), QStringLiteral("IF"), QStringLiteral("BEGIN"), QStringLiteral("COMMIT"),
        QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"), QStringLiteral("TO"),
        QStringLiteral("VIEW"), QStringLiteral("RETURNING")};
    return words;
}

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordChar(QChar c)
{
    // A $ counts inside a word but cannot start one (see isWordStart), so a$b reads as one word.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

QString quoted(const QString& name)
{
    QString escaped = name;
    // Inner quotes are doubled: a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString quotedText(const QString& text)
{
    QString escaped = text;
    escaped.remove(QChar(0));  // PostgreSQL keeps no NUL in a text
    // O'Brien becomes 'O''Brien'.
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString signedNumber(const QString& text)
{
    // a minus after a minus would start a comment
    return text.startsWith(QLatin1Char('-')) ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

constexpr QChar kValueMark = QChar(0xE000);  // a character no statement of the program holds

class Translator
{
public:
    // Keeps references only, so sql, names, values, named and logical must outlive the Translator;
    // translate and translateParts use it within one call.
    Translator(const QString& sql, const Names& names, const QVariantList& values, const QVariantMap& named,
        const QSet<QString>& logical)
        : m_sql(sql), m_names(names), m_values(values), m_named(named), m_logical(logical)
    {
        m_out.reserve(sql.size() + 64);
    }

    // every "?" left as kValueMark instead of its value
    void markValues() { m_markValues = true; }

    // Each branch consumes input from m_at and appends to m_out, while m_skipFrom and m_skipTo let
    // a rewrite jump over a stretch of input. After each step, m_codeEnd records where the last
    // real code ends. Once the input is used up, any ORDER BY still open gets its last term
    // closed.
    QString run()
    {
        while (m_at < m_sql.size()) {
            // Set by emptyTextTest: when reading reaches the field's end, the ", ''" of a NULLIF
            // is jumped over once.
            if (m_at == m_skipFrom) {
                m_at = m_skipTo;
                continue;
            }
            const QChar c = m_sql.at(m_at);
            // Worked out before the branch moves m_at, so that a comment never moves m_codeEnd and
            // NULLS words land before it.
            const bool comment = (c == QLatin1Char('-') && peek(1) == QLatin1Char('-'))
                || (c == QLatin1Char('/') && peek(1) == QLatin1Char('*'));
            if (c == QLatin1Char('\''))
                copyString();
            else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('['))
                quotedName(c == QLatin1Char('[') ? QLatin1Char(']') : c);
            else if (c == QLatin1Char('-') && peek(1) == QLatin1Char('-'))
                copyUntil(QStringLiteral("\n"));
            else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('*'))
                copyUntil(QStringLiteral("*/"));
            else if (c == QLatin1Char('?'))
                positionalValue();
            else if (c == QLatin1Char(':') && isWordStart(peek(1)) && m_out.endsWith(QLatin1Char(':')) == false)
                namedValue();
            else if (c.isDigit() || (c == QLatin1Char('.') && peek(1).isDigit()))
                number();
            else if (isWordStart(c))
                word();
            else
                symbol(c);
            if (!comment && !c.isSpace())
                m_codeEnd = m_out.size();
        }
        while (!m_orderDepths.empty())
            endOrderTerms();
        return m_out;
    }

private:
    // Past the end it returns a null QChar, which is no digit, letter or sign, so every test on it
    // fails.
    QChar peek(int ahead) const
    {
        const qsizetype at = m_at + ahead;
        return at < m_sql.size() ? m_sql.at(at) : QChar();
    }

    // A doubled quote stays inside the text: 'it''s' is copied as one piece. An unclosed text runs
    // to the end of the input, because mid clamps the length.
    void copyString()
    {
        qsizetype end = m_at + 1;
        while (end < m_sql.size()) {
            if (m_sql.at(end) == QLatin1Char('\'')) {
                if (end + 1 < m_sql.size() && m_sql.at(end + 1) == QLatin1Char('\'')) {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        m_out += m_sql.mid(m_at, end + 1 - m_at);
        m_at = end + 1;
        // "'" in m_previous marks that a value, not a word, came last.
        m_previous = QStringLiteral("'");
    }

    void copyUntil(const QString& closing)
    {
        const qsizetype end = m_sql.indexOf(closing, m_at + 2);
        const qsizetype stop = end < 0 ? m_sql.size() : end + closing.size();
        m_out += m_sql.mid(m_at, stop - m_at);
        m_at = stop;
    }

    // Reads "name", `name` or [name] and always writes it in double quotes. Only "..." takes a
    // doubled closing character as part of the name.
    void quotedName(QChar closing)
    {
        QString name;
        qsizetype at = m_at + 1;
        while (at < m_sql.size()) {
            if (m_sql.at(at) == closing) {
                if (closing == QLatin1Char('"') && at + 1 < m_sql.size() && m_sql.at(at + 1) == closing) {
                    name += closing;
                    at += 2;
                    continue;
                }
                break;
            }
            name += m_sql.at(at++);
        }
        // Moves past the closing character, or past the end when the name is unclosed.
        m_at = at + 1;
        startReference();
        // a name given after AS keeps its spelling: it names a result column
        const bool alias = m_alias;
        // The lookup uses lower case, so "AMOUNT", `amount` and [Amount] find the same entry. An
        // unknown name keeps its spelling.
        m_out += quoted(alias ? name : m_names.value(name.toLower(), name));
        m_previous = QStringLiteral("name");
        m_alias = false;
        if (!alias)
            conditionOfLogical(name.toLower());
    }

    // A plain "?" takes the next value in order, and "?3" takes the third value (index 2). m_next
    // advances in both cases.
    void positionalValue()
    {
        ++m_at;
        qsizetype index = m_next++;
        if (peek(0).isDigit()) {  // "?NNN" names its value
            qsizetype end = m_at;
            while (end < m_sql.size() && m_sql.at(end).isDigit())
                ++end;
            index = m_sql.mid(m_at, end - m_at).toLongLong() - 1;
            m_at = end;
        }
        // In marked mode the parts are later joined with their values in order, so a "?N" out of
        // sequence, such as "?2" first, is refused.
        if (m_markValues && index != m_next - 1)
            throw Error(QStringLiteral("Błąd bazy danych: wartości zapytania muszą iść po kolei."));
        // With two values, "?3" gives index 2 and "?0" gives index -1; both are refused.
        if (!m_markValues && (index < 0 || index >= m_values.size()))
            throw Error(QStringLiteral("Błąd bazy danych: zapytanie potrzebuje więcej wartości, niż podano."));
        if (m_markValues)
            m_out += kValueMark;
        else
            m_out += literal(m_values.at(index));
        m_previous = QStringLiteral("?");
    }

    // The name runs to the last word character and is looked up with its spelling unchanged.
    void namedValue()
    {
        qsizetype end = m_at + 1;
        while (end < m_sql.size() && isWordChar(m_sql.at(end)))
            ++end;
        const QString name = m_sql.mid(m_at + 1, end - m_at - 1);
        if (!m_named.contains(name))
            throw Error(QStringLiteral("Błąd bazy danych: brak wartości parametru :%1.").arg(name));
        m_out += literal(m_named.value(name));
        m_at = end;
        m_previous = QStringLiteral("?");
    }

    // Digits, dots and exponent parts make one number, so "1.5e-3" is read whole; a "+" or "-"
    // belongs to it only right after e or E. A leading minus is a separate sign.
    void number()
    {
        qsizetype end = m_at;
        while (end < m_sql.size()) {
            const QChar c = m_sql.at(end);
            const bool exponentSign = (c == QLatin1Char('+') || c == QLatin1Char('-')) && end > m_at
                && (m_sql.at(end - 1) == QLatin1Char('e') || m_sql.at(end - 1) == QLatin1Char('E'));
            if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('e') && c != QLatin1Char('E')
                && !exponentSign)
                break;
            ++end;
        }
        m_out += m_sql.mid(m_at, end - m_at);
        m_at = end;
        // "0" in m_previous stands for a number.
        m_previous = QStringLiteral("0");
    }

    // The number of arguments of the call whose "(" is at `open`.
    int argumentCount(qsizetype open) const
    {
        int depth = 0;
        int commas = 0;
        bool inString = false;
        for (qsizetype i = open; i < m_sql.size(); ++i) {
            const QChar c = m_sql.at(i);
            if (c == QLatin1Char('\''))
                inString = !inString;
            if (inString)
                continue;
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')') && --depth == 0)
                break;
            else if (c == QLatin1Char(',') && depth == 1)
                ++commas;
        }
        return commas + 1;
    }

    qsizetype nextNonSpace(qsizetype from) const
    {
        while (from < m_sql.size() && m_sql.at(from).isSpace())
            ++from;
        return from;
    }

    // The order of the tests decides the result: CAST's type, then an AS alias, then a name after
    // ".", then AS, LIKE and keywords, then Names, and calls last.
    void word()
    {
        qsizetype end = m_at;
        while (end < m_sql.size() && isWordChar(m_sql.at(end)))
            ++end;
        const QString text = m_sql.mid(m_at, end - m_at);
        m_at = end;
        const QString upper = text.toUpper();
        const QString lower = text.toLower();
        // A word after "." is part of a qualified name: it neither starts a new reference nor
        // counts as an ORDER BY word.
        const bool afterDot = m_previous == QLatin1String(".");
        if (!afterDot)
            orderTermWord(upper);
        const qsizetype following = nextNonSpace(end);
        const bool call = following < m_sql.size() && m_sql.at(following) == QLatin1Char('(');
        const auto known = m_names.constFind(lower);
        const bool alias = m_alias;
        m_alias = false;
        // A reference begins at its first part, so a later condition wraps "t"."flag" whole.
        if (!afterDot) {
            m_referenceStart = m_out.size();
            m_beforeReference = m_previous;
        }
        m_previous = upper;

        if (m_castType) {  // the type of CAST(... AS type)
            m_castType = false;
            // PostgreSQL's REAL is single precision while SQLite's REAL is a double, so these
            // casts become DOUBLE PRECISION.
            m_out += upper == QLatin1String("REAL") || upper == QLatin1String("FLOAT")
                ? QStringLiteral("DOUBLE PRECISION")
                : text;
            return;
        }
        if (alias) {  // the name of a result column keeps its spelling
            m_out += quoted(text);
            return;
        }
        if (afterDot) {
            // After a dot, an unknown word is copied as written, without quotes.
            m_out += known != m_names.cend() ? quoted(*known) : text;
            conditionOfLogical(lower);
            return;
        }
        if (upper == QLatin1String("AS")) {
            m_out += text;
            // AS inside CAST's own bracket introduces the type; anywhere else it introduces a
            // result name.
            if (!m_parens.empty() && m_parens.back() == Paren::Cast)
                m_castType = true;
            else
                m_alias = true;
            return;
        }
        if (upper == QLatin1String("LIKE")) {  // SQLite's LIKE ignores letter case
            m_out += QStringLiteral("ILIKE");
            return;
        }
        if (keywords().contains(upper)) {
            m_out += text;
            // The next "(" is then pushed as a Cast bracket.
            if (upper == QLatin1String("CAST"))
                m_castOpening = true;
            return;
        }
        if (known != m_names.cend()) {
            m_out += quoted(*known);
            conditionOfLogical(lower);
            return;
        }
        // Tested before ordinary calls, and taken only when emptyTextTest matches the whole
        // "(field, '')"; any other nullif stays as written.
        if (call && lower == QLatin1String("nullif") && emptyTextTest(following)) {
            // Only "(" is written here. emptyTextTest has moved m_at to the field, so the field is
            // translated as usual, then ", ''" is skipped and ")" is copied.
            m_out += QStringLiteral("zelbor_niepuste(");
            return;
        }
        if (call) {
            m_out += functionName(lower, text, following);
            return;
        }
        m_out += text;
    }

    // NULLIF(field, ''): PostgreSQL compares no date or number with a
    // text, so the field goes to zelbor_niepuste(field), which empties an
    // empty text of any type.
    bool emptyTextTest(qsizetype open)
    {
        // Matches "(" then a field, optionally qualified with ".", then "," and '' and ")", with
        // spaces allowed between them. A field is a plain word or a double-quoted name, and the
        // match is anchored at the bracket.
        static const QRegularExpression test(
            QStringLiteral(R"(\(\s*((?:[A-Za-z_]\w*|"[^"]+")(?:\s*\.\s*(?:[A-Za-z_]\w*|"[^"]+"))?)\s*,\s*''\s*\))"));
        const auto match
            = test.match(m_sql, open, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            return false;
        m_at = match.capturedStart(1);
        m_skipFrom = match.capturedEnd(1);
        m_skipTo = match.capturedEnd(0) - 1;  // the closing bracket stays
        return true;
    }

    // Whether a name for the derived table just closed follows.
    bool aliasFollows() const
    {
        // After the ")" of FROM (SELECT ...), a quoted name or any word other than these clause
        // words is taken as the derived table's own name.
        static const QSet<QString> clauses{QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"),
            QStringLiteral("LIMIT"), QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
            QStringLiteral("INNER"), QStringLiteral("CROSS"), QStringLiteral("UNION"), QStringLiteral("EXCEPT"),
            QStringLiteral("INTERSECT"), QStringLiteral("HAVING"), QStringLiteral("ON"), QStringLiteral("OFFSET")};
        const qsizetype next = nextNonSpace(m_at);
        if (next >= m_sql.size())
            return false;
        const QChar c = m_sql.at(next);
        if (c == QLatin1Char('"'))
            return true;
        if (!isWordStart(c))
            return false;
        qsizetype end = next;
        while (end < m_sql.size() && isWordChar(m_sql.at(end)))
            ++end;
        return !clauses.contains(m_sql.mid(next, end - next).toUpper());
    }

    void startReference()
    {
        if (m_previous != QLatin1String(".")) {
            m_referenceStart = m_out.size();
            m_beforeReference = m_previous;
        }
    }

    // A yes/no field standing alone as a condition becomes "(field <> 0)".
    void conditionOfLogical(const QString& lower)
    {
        static const QSet<QString> opens{QStringLiteral("WHERE"), QStringLiteral("AND"), QStringLiteral("OR"),
            QStringLiteral("NOT"), QStringLiteral("WHEN"), QStringLiteral("HAVING"), QStringLiteral("ON")};
        static const QSet<QString> closes{QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("THEN"),
            QStringLiteral("ORDER"), QStringLiteral("GROUP"), QStringLiteral("LIMIT"), QStringLiteral("HAVING"),
            QStringLiteral("UNION"), QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("WHEN")};
        // Wraps only names listed in m_logical that follow a condition-opening word and are
        // followed by the end, ")", ";" or a closing word. For a logical field paid, "WHERE paid
        // AND x = 1" becomes WHERE ("paid" <> 0) AND x = 1, while "WHERE paid = 1" stays as it is.
        if (!m_logical.contains(lower) || !opens.contains(m_beforeReference))
            return;
        const qsizetype next = nextNonSpace(m_at);
        bool ends = next >= m_sql.size() || m_sql.at(next) == QLatin1Char(')') || m_sql.at(next) == QLatin1Char(';');
        if (!ends && isWordStart(m_sql.at(next))) {
            qsizetype end = next;
            while (end < m_sql.size() && isWordChar(m_sql.at(end)))
                ++end;
            ends = closes.contains(m_sql.mid(next, end - next).toUpper());
        }
        if (!ends)
            return;
        m_out.insert(m_referenceStart, QLatin1Char('('));
        m_out += QStringLiteral(" <> 0)");
    }

    QString functionName(const QString& lower, const QString& text, qsizetype open) const
    {
        if (lower == QLatin1String("ifnull"))
            return QStringLiteral("coalesce");
        if (lower == QLatin1String("total"))
            return QStringLiteral("sum");
        // With two or more arguments, max(a, b) becomes greatest(a, b). A single-argument max
        // stays an aggregate.
        if ((lower == QLatin1String("max") || lower == QLatin1String("min")) && argumentCount(open) > 1)
            return lower == QLatin1String("max") ? QStringLiteral("greatest") : QStringLiteral("least");
        return text;
    }

    // SQLite sorts empty values before all others (last when descending),
    // PostgreSQL the other way round: every term of an ORDER BY is given
    // its NULLS FIRST or NULLS LAST.
    bool inOrderTerms() const { return !m_orderDepths.empty() && m_orderDepths.back() == m_parens.size(); }

    // A term that gives no NULLS of its own gets one: "ORDER BY a DESC, b" becomes a DESC NULLS
    // LAST, b NULLS FIRST.
    void endOrderTerm()
    {
        if (!m_termNulls) {
            // right after the term, before the spaces and comments that follow it
            const QString nulls = m_termDescending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
            m_out.insert(m_codeEnd, nulls);
            // m_codeEnd moves past the inserted words, so a later insertion lands after them.
            m_codeEnd += nulls.size();
        }
        m_termDescending = false;
        m_termNulls = false;
    }

    // m_orderDepths is a stack, so closing an ORDER BY inside brackets leaves the outer one open.
    void endOrderTerms()
    {
        endOrderTerm();
        m_orderDepths.pop_back();
    }

    void orderTermWord(const QString& upper)
    {
        // The bracket depth at ORDER BY is recorded. Only words and signs at that same depth count
        // as its terms, so the comma inside coalesce(a, b) does not split a term.
        if (upper == QLatin1String("BY") && m_previous == QLatin1String("ORDER")) {
            m_orderDepths.push_back(m_parens.size());
            m_termDescending = false;
            m_termNulls = false;
            return;
        }
        if (!inOrderTerms())
            return;
        if (upper == QLatin1String("DESC"))
            m_termDescending = true;
        else if (upper == QLatin1String("NULLS"))
            m_termNulls = true;
        else if (orderEnds().contains(upper))
            endOrderTerms();
    }

    static const QSet<QString>& orderEnds()
    {
        static const QSet<QString> words{QStringLiteral("LIMIT"), QStringLiteral("OFFSET"), QStringLiteral("UNION"),
            QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("FOR")};
        return words;
    }

    void symbol(QChar c)
    {
        if (inOrderTerms() && c == QLatin1Char(','))
            endOrderTerm();
        else if (inOrderTerms() && (c == QLatin1Char(';') || c == QLatin1Char(')')))
            endOrderTerms();  // "(... ORDER BY x)" ends with its bracket
        // SQLite's "==" becomes "=".
        if (c == QLatin1Char('=') && peek(1) == QLatin1Char('=')) {
            m_out += QLatin1Char('=');
            m_at += 2;
            m_previous = QStringLiteral("=");
            return;
        }
        Paren closed = Paren::Plain;
        if (c == QLatin1Char('(')) {
            // A bracket right after FROM or JOIN whose first six characters after spaces spell
            // SELECT, in any case, opens a derived table.
            const bool derived = (m_previous == QLatin1String("FROM") || m_previous == QLatin1String("JOIN"))
                && m_sql.mid(nextNonSpace(m_at + 1), 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
            m_parens.push_back(m_castOpening ? Paren::Cast : (derived ? Paren::Derived : Paren::Plain));
            m_castOpening = false;
        } else if (c == QLatin1Char(')') && !m_parens.empty()) {
            closed = m_parens.back();
            m_parens.pop_back();
        }
        m_out += c;
        ++m_at;
        // Names are numbered within one statement (zelbor_1, zelbor_2, ...) and are given only
        // when no name follows.
        if (closed == Paren::Derived && !aliasFollows())
            m_out += QStringLiteral(" AS zelbor_%1").arg(++m_derived);  // PostgreSQL names every derived table
        // Spaces leave m_previous unchanged. Any other sign clears a pending AS alias.
        if (!c.isSpace()) {
            m_previous = QString(c);
            m_alias = false;
        }
    }

    const QString& m_sql;
    const Names& m_names;
    const QVariantList& m_values;
    const QVariantMap& m_named;
    const QSet<QString>& m_logical;
    qsizetype m_skipFrom = -1;  // the ", '')" of a NULLIF left out
    qsizetype m_skipTo = -1;
    QString m_out;
    qsizetype m_referenceStart = 0;  // where the name being read (with its qualifier) began in m_out
    QString m_beforeReference;  // the word or sign before it
    qsizetype m_at = 0;
    // The index of the value for the next plain "?".
    qsizetype m_next = 0;
    bool m_markValues = false;
    QString m_previous;  // the last word (upper case) or sign
    bool m_alias = false;  // the next word is a name given after AS
    bool m_castOpening = false;  // the next "(" opens CAST
    bool m_castType = false;  // the next word is CAST's type
    enum class Paren { Plain, Cast, Derived };
    std::vector<Paren> m_parens;  // per open "(": CAST's, a derived table's (FROM (SELECT ...)) or other
    // How many derived-table names have been given so far.
    int m_derived = 0;
    qsizetype m_codeEnd = 0;  // where in m_out the last word or sign ends (not a space or comment)
    std::vector<size_t> m_orderDepths;  // the bracket depth of each ORDER BY being read
    bool m_termDescending = false;  // the ORDER BY term read is DESC
    bool m_termNulls = false;  // ... and says where its empty values go
};

}  // namespace

QString translate(const QString& sql, const Names& names, const QVariantList& values, const QVariantMap& named,
    const QSet<QString>& logical)
{
    return Translator(sql, names, values, named, logical).run();
}

// Used where values are sent apart from the text: a statement with n "?" is cut into n+1 parts.
// Input that already holds the mark is refused, since the mark would add a cut.
QStringList translateParts(const QString& sql, const Names& names, const QSet<QString>& logical)
{
    if (sql.contains(kValueMark))
        throw Error(QStringLiteral("Błąd bazy danych: niedozwolony znak w zapytaniu."));
    Translator translator(sql, names, {}, {}, logical);
    translator.markValues();
    return translator.run().split(kValueMark);
}

// Invalid or null values give NULL, booleans 1 or 0, and numbers are written bare with negative
// ones bracketed. Dates and times become ISO texts, bytes a hex text, and anything else a quoted
// text.
QString literal(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    // -3 gives "(-3)".
    case QMetaType::SChar: return signedNumber(QString::number(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            throw Error::refused(QStringLiteral("Wartość nie jest skończoną liczbą."));
        // Writes the fewest digits that read back as the same double: 0.1 gives "0.1".
        return signedNumber(QString::number(number, 'g', QLocale::FloatingPointShortest));
    }
    case QMetaType::QDate: return quotedText(value.toDate().toString(Qt::ISODate));
    case QMetaType::QTime: return quotedText(value.toTime().toString(Qt::ISODateWithMs));
    case QMetaType::QDateTime: return quotedText(value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QByteArray:
        // The bytes 0x41 0x42 give '\x4142'. Hex digits hold no quote, so nothing needs doubling.
        return QStringLiteral("'\\x") + QString::fromLatin1(value.toByteArray().toHex()) + QLatin1Char('\'');
    default: return quotedText(value.toString());
    }
}

// Every non-null value comes back as a quoted text: -3 gives '-3' and true gives '1'. NULL and
// texts that are already quoted are returned unchanged.
QString quotedLiteral(const QVariant& value)
{
    QString text = literal(value);
    if (text == QLatin1String("NULL") || text.startsWith(QLatin1Char('\'')))
        return text;
    if (text.startsWith(QLatin1Char('(')))  // a negative number (signedNumber)
        text = text.mid(1, text.size() - 2);
    return quotedText(text);
}

// Appends one value in COPY's text format: \N stands for null. Backslash, tab, newline and
// carriage return are escaped so that they are not read as the format's own separators.
void appendCopyText(QByteArray& out, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        out += "\\N";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool: out += value.toBool() ? '1' : '0'; return;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar: out += QByteArray::number(value.toLongLong()); return;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: out += QByteArray::number(value.toULongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            throw Error::refused(QStringLiteral("Wartość nie jest skończoną liczbą."));
        constexpr double kExactWhole = 9007199254740992.0;  // 2^53
        // Whole doubles below 2^53 are exact in qint64 and are written without an exponent: 1e15
        // gives "1000000000000000", not "1e+15".
        if (number == std::trunc(number) && std::abs(number) < kExactWhole)
            out += QByteArray::number(static_cast<qint64>(number));
        else
            out += QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        return;
    }
    case QMetaType::QDate: out += value.toDate().toString(Qt::ISODate).toLatin1(); return;
    case QMetaType::QTime: out += value.toTime().toString(Qt::ISODateWithMs).toLatin1(); return;
    case QMetaType::QDateTime: out += value.toDateTime().toString(Qt::ISODateWithMs).toLatin1(); return;
    // COPY text halves each doubled backslash, so the server receives \x followed by the hex
    // digits.
    case QMetaType::QByteArray: out += "\\\\x" + value.toByteArray().toHex(); return;
    default: break;
    }
    const QByteArray text = value.toString().toUtf8();
    // UTF-8 is copied byte by byte. The bytes of a multi-byte character are never ASCII, so no
    // escape ever splits one.
    for (const char c : text) {
        switch (c) {
        case '\0': break;  // PostgreSQL keeps no NUL in a text
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

}  // namespace zelbor::db::pg
