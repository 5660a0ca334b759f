/*
 * Evaluates the payroll formula language while reading it: a tokenizer and a recursive-descent
 * parser compute values directly, with no syntax tree. An assignment writes to the FormulaStore
 * only after the whole statement has parsed without failure. The first failure is recorded, and
 * parsing stops by turning the current token into End. evaluate turns a failure or a non-finite
 * result into a message, shown through the interaction when one is given, and returns 0. Variables
 * are keyed by their first two characters, upper-cased and packed into 32 bits.
 */
#include "payroll/formula.h"

#include "common/interaction.h"
#include "common/step_rounding.h"

#include <cmath>

namespace zelbor::payroll {

namespace {

// Only the first failure is kept, so the message describes the earliest problem found.
enum class Failure { None, Syntax, Brackets, Empty };

bool isDelimiter(QChar c)
{
    switch (c.unicode()) {
    case '$':
    case '%':
    case '(':
    case ')':
    case '*':
    case '+':
    case '-':
    case '/':
    case '<':
    case '=':
    case '>':
    case '^': return true;
    default: return false;
    }
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

enum class Kind { End, Delimiter, Number, Name, Invalid };

struct Token {
    Kind kind = Kind::End;
    QChar delimiter;
    double number = 0.0;
    QStringView name;
};

// A recursive-descent parser over the text; the end of the text stands
// for the end mark "$". The text is at most 79 characters, so recursion
// and work are bounded.
class Parser
{
public:
    // The first token is read here, so statement starts with it already in m_token.
    Parser(QStringView text, FormulaStore& store) : m_text(text), m_store(store) { next(); }

    double statement()
    {
        if (m_token.kind == Kind::End)
            return fail(Failure::Empty);
        // A name counts as an assignment target only when the next non-blank character is "=".
        // "x=2" stores 2 under X, while "x+1=2" parses x+1 and then fails in finish on the
        // leftover "=".
        if (m_token.kind == Kind::Name && peekAssignment()) {
            const QStringView name = m_token.name;
            next();  // name
            next();  // "="
            const double value = expression();
            if (m_failure == Failure::None) {
                finish();
                if (m_failure == Failure::None)
                    m_store.set(name, value);
            }
            // A failed assignment returns 0 and leaves the store unchanged.
            return m_failure == Failure::None ? value : 0.0;
        }
        const double value = expression();
        finish();
        return m_failure == Failure::None ? value : 0.0;
    }

    Failure failure() const { return m_failure; }

private:
    // Setting End makes every loop and every primary unwind without reading further. Later calls
    // keep the first failure.
    double fail(Failure failure)
    {
        if (m_failure == Failure::None)
            m_failure = failure;
        m_token.kind = Kind::End;  // stop parsing
        return 0.0;
    }

    bool isDelimiterToken(char c) const
    {
        return m_token.kind == Kind::Delimiter && m_token.delimiter == QLatin1Char(c);
    }

    // Tokens left over after the statement are errors: "(1+2))" reports a bracket mismatch, and
    // any other leftover reports a syntax error.
    void finish()
    {
        if (m_token.kind == Kind::End)
            return;
        fail(isDelimiterToken(')') ? Failure::Brackets : Failure::Syntax);
    }

    // Looks at the raw text from m_pos, which lies right after the name because readName stops at
    // a blank or a delimiter.
    bool peekAssignment() const
    {
        qsizetype i = m_pos;
        while (i < m_text.size() && isBlank(m_text.at(i)))
            ++i;
        return i < m_text.size() && m_text.at(i) == QLatin1Char('=');
    }

    // "<" and ">" share precedence with "+" and "-" and are applied left to right. "2<3+5" is
    // (2<3)+5 = 6, and "1+2<4" is (3<4) = 1.
    double expression()
    {
        double value = term();
        while (m_failure == Failure::None && m_token.kind == Kind::Delimiter) {
            const QChar op = m_token.delimiter;
            if (op != QLatin1Char('+') && op != QLatin1Char('-') && op != QLatin1Char('<') && op != QLatin1Char('>'))
                break;
            next();
            const double right = term();
            if (op == QLatin1Char('+'))
                value += right;
            else if (op == QLatin1Char('-'))
                value -= right;
            else if (op == QLatin1Char('<'))
                value = value < right ? 1.0 : 0.0;
            else
                value = value > right ? 1.0 : 0.0;
        }
        return value;
    }

    double term()
    {
        double value = power();
        while (m_failure == Failure::None && (isDelimiterToken('*') || isDelimiterToken('/'))) {
            const bool divide = isDelimiterToken('/');
            next();
            const double right = power();
            if (!divide)
                value *= right;
            else
                value = std::fabs(right) < 1e-8 ? 0.0 : value / right;
        }
        return value;
    }

    // The recursion makes "^" right associative: 2^3^2 is 2^(3^2) = 2^9 = 512. A sign binds
    // tighter than "^", so "-2^2" is (-2)^2 = 4.
    double power()
    {
        const double base = signedPrimary();
        if (m_failure != Failure::None || !isDelimiterToken('^'))
            return base;
        next();
        const double exponent = power();
        return raise(base, exponent);
    }

    // 0^b is 1. A non-finite b, or one below 2, returns the base unchanged, so 5^0.5 and 5^-1 are
    // both 5. Otherwise b is truncated: 2^3.7 multiplies three factors of 2 and gives 8.
    static double raise(double base, double exponent)
    {
        if (base == 0.0)
            return 1.0;
        if (!std::isfinite(exponent) || exponent < 2.0)
            return base;
        const double n = std::trunc(exponent);
        // Repeated multiplication as the formulas have always been worked;
        // past a thousand factors the result has long over- or underflowed.
        if (n > 1024.0)
            return std::pow(base, n);
        double result = base;
        for (int i = 1; i < static_cast<int>(n); ++i)
            result *= base;
        return result;
    }

    // Only one sign is taken, so "--1" reaches primary with a "-" delimiter and fails with a
    // syntax error.
    double signedPrimary()
    {
        if (isDelimiterToken('+')) {
            next();
            return primary();
        }
        if (isDelimiterToken('-')) {
            next();
            return -primary();
        }
        return primary();
    }

    double primary()
    {
        switch (m_token.kind) {
        case Kind::Number: {
            const double value = m_token.number;
            next();
            return value;
        }
        case Kind::Name: {
            // A name never assigned reads as 0.
            const double value = m_store.value(m_token.name);
            next();
            return value;
        }
        case Kind::Delimiter:
            if (isDelimiterToken('(')) {
                next();
                const double value = expression();
                if (m_failure != Failure::None)
                    return 0.0;
                if (!isDelimiterToken(')'))
                    return fail(Failure::Brackets);
                next();
                return value;
            }
            return fail(Failure::Syntax);
        case Kind::End:
        case Kind::Invalid: break;
        }
        return fail(Failure::Syntax);
    }

    // Blanks are space, tab, CR and LF. A letter starts a name, and a digit, "," or "." starts a
    // number. "$" ends the text only as its very last character, so "1+2$" parses but "1$ " fails.
    void next()
    {
        while (m_pos < m_text.size() && isBlank(m_text.at(m_pos)))
            ++m_pos;
        if (m_pos >= m_text.size()) {
            m_token = Token{};
            return;
        }
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char('$')) {
            // The end mark belongs at the end only.
            m_token = Token{};
            if (m_pos + 1 < m_text.size())
                fail(Failure::Syntax);
            m_pos = m_text.size();
            return;
        }
        if (isDelimiter(c)) {
            m_token = Token{Kind::Delimiter, c, 0.0, {}};
            ++m_pos;
            return;
        }
        if (c.isLetter()) {
            readName();
            return;
        }
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.')) {
            readNumber();
            return;
        }
        fail(Failure::Syntax);
    }

    // A name runs up to the next delimiter (or the end); a blank inside is
    // an error, one after it is not.
    void readName()
    {
        // A name may contain digits or any other character that is neither a delimiter nor a
        // blank, for example "A1_b". It cannot start with a digit.
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && !isDelimiter(m_text.at(m_pos)) && !isBlank(m_text.at(m_pos)))
            ++m_pos;
        const QStringView name = m_text.mid(start, m_pos - start);
        if (!trailingIsClean())
            return;
        m_token = Token{Kind::Name, QChar(), 0.0, name};
    }

    // After a token only blanks may stand before the next delimiter.
    bool trailingIsClean()
    {
        qsizetype i = m_pos;
        while (i < m_text.size() && isBlank(m_text.at(i)))
            ++i;
        // "3 x" fails here because x is not a delimiter, while "3 +x" passes.
        if (i < m_text.size() && !isDelimiter(m_text.at(i))) {
            fail(Failure::Syntax);
            return false;
        }
        return true;
    }

    void readNumber()
    {
        // digits, one decimal point ("," or "."), an optional exponent "E"
        // with its sign and digits
        char buffer[96];
        // At most 90 characters go into the buffer. A longer number stops there, and its next
        // character then fails trailingIsClean.
        int length = 0;
        bool point = false;
        bool exponent = false;
        bool digits = false;
        while (m_pos < m_text.size() && length < 90) {
            const QChar c = m_text.at(m_pos);
            // Only ASCII digits are copied. Other Unicode digits end the number, and the check
            // after the loop rejects them.
            if (c.isDigit() && c.unicode() < 128) {
                buffer[length++] = static_cast<char>(c.unicode());
                digits = true;
            } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !point && !exponent) {
                buffer[length++] = '.';
                point = true;
            } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && !exponent && digits) {
                buffer[length++] = 'e';
                exponent = true;
                if (m_pos + 1 < m_text.size()
                    && (m_text.at(m_pos + 1) == QLatin1Char('-') || m_text.at(m_pos + 1) == QLatin1Char('+'))) {
                    ++m_pos;
                    buffer[length++] = static_cast<char>(m_text.at(m_pos).unicode());
                }
            } else {
                break;
            }
            ++m_pos;
        }
        buffer[length] = '\0';
        if (!trailingIsClean())
            return;
        char* end = nullptr;
        const double value = std::strtod(buffer, &end);
        // strtod must use the whole buffer, which rejects forms such as "1e" or a lone ".".
        if (!digits || end != buffer + length)
            return void(fail(Failure::Syntax));
        m_token = Token{Kind::Number, QChar(), value, {}};
    }

    QStringView m_text;
    FormulaStore& m_store;
    qsizetype m_pos = 0;
    Token m_token;
    Failure m_failure = Failure::None;
};

QString failureMessage(Failure failure)
{
    switch (failure) {
    case Failure::Syntax: return QStringLiteral("Błąd składni");
    case Failure::Brackets: return QStringLiteral("Niezgodna ilość nawiasów");
    case Failure::Empty: return QStringLiteral("Brak wyrażenia");
    case Failure::None: break;
    }
    return QString();
}

}  // namespace

// The first character goes in the high 16 bits and the second in the low 16 bits, so "Ab" gives
// ('A' << 16) | 'B'. A one-character name has 0 in the low half, and an empty name gives key 0.
quint32 FormulaStore::key(QStringView name)
{
    const quint32 first = name.isEmpty() ? 0 : name.at(0).toUpper().unicode();
    const quint32 second = name.size() < 2 ? 0 : name.at(1).toUpper().unicode();
    return (first << 16) | second;
}

double FormulaStore::value(QStringView name) const
{
    return m_values.value(key(name), 0.0);
}

void FormulaStore::set(QStringView name, double value)
{
    m_values.insert(key(name), value);
}

void FormulaStore::resetAll()
{
    m_values.clear();
}

void FormulaStore::resetKeepingZ()
{
    for (auto it = m_values.begin(); it != m_values.end();) {
        // The high half holds the first character upper-cased, so both "z" and "Z" names are kept.
        if ((it.key() >> 16) == 'Z')
            ++it;
        else
            it = m_values.erase(it);
    }
}

FormulaEvaluator::FormulaEvaluator(Interaction* ui) : m_ui(ui)
{
}

// The last error is cleared first, and a text over kMaxLength is refused without parsing. Only a
// successful, finite result goes through R with the step; every failure is reported and gives 0.
double FormulaEvaluator::evaluate(QStringView text, double step)
{
    m_lastError.clear();
    if (text.size() > kMaxLength) {
        m_lastError = QStringLiteral("Wzór jest za długi (najwyżej %1 znaków).").arg(kMaxLength);
    } else {
        Parser parser(text, m_store);
        const double value = parser.statement();
        if (parser.failure() == Failure::None && std::isfinite(value))
            return R(step, value);
        m_lastError = parser.failure() == Failure::None ? QStringLiteral("Wynik wzoru nie jest liczbą skończoną.")
                                                        : failureMessage(parser.failure());
    }
    if (m_ui)
        m_ui->message(MessageKind::Warning, m_lastError);
    return 0.0;
}

}  // namespace zelbor::payroll
