#include "reports/rtf_document.h"

#include "common/char_conversion.h"
#include "common/error.h"

#include <QHash>
#include <QStringDecoder>

namespace zelbor::reports {

namespace {

constexpr int kMaxFallback = 8;  // \uc beyond this is read as this

// The Windows code page of a font's \fcharset (0 when it names none: the
// document's \ansicpg holds).
int codePageOfCharset(int charset)
{
    // An unknown charset maps to 0, which decodeByte treats as no font code page.
    switch (charset) {
    case 0: return 1252;
    case 238: return 1250;  // Central European: Polish
    case 204: return 1251;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 163: return 1258;
    default: return 0;
    }
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the bytes into tokens, keeping the state the decoding needs.
class Reader
{
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) { }

    RtfTokens run()
    {
        // Only the very first bytes are checked, so leading whitespace before "{\rtf" is refused.
        if (!m_bytes.startsWith("{\\rtf"))
            throw Error::refused(QStringLiteral("Plik nie jest dokumentem RTF."));
        while (m_at < m_bytes.size()) {
            const char c = m_bytes.at(m_at);
            if (c == '{') {
                flush();
                m_tokens << RtfToken::groupStart();
                ++m_depth;
                m_groups.push_back(m_group);  // a group's font and \uc end with it
                ++m_at;
            } else if (c == '}') {
                flush();
                // A } with no matching { is refused at once, before any end token is added for it.
                if (--m_depth < 0)
                    throw Error::refused(QStringLiteral("Niepoprawna struktura dokumentu RTF."));
                m_tokens << RtfToken::groupEnd();
                if (!m_groups.isEmpty())
                    m_group = m_groups.takeLast();
                ++m_at;
            } else if (c == '\\') {
                readControl();
            } else if (c == '\r' || c == '\n') {
                // Raw line breaks are source formatting, not text; a backslash-escaped one becomes
                // \par in readControl.
                ++m_at;
            } else {
                if (!skipFallback())
                    m_text += decodeByte(c);  // bytes above 127 in the document's code page
                ++m_at;
            }
        }
        flush();
        // Groups still open at the end are refused too.
        if (m_depth != 0)
            throw Error::refused(QStringLiteral("Niepoprawna struktura dokumentu RTF."));
        return m_tokens;
    }

private:
    void flush()
    {
        // Appends to a preceding Text token rather than starting a new one, so two Text tokens
        // never stand side by side.
        if (m_text.isEmpty())
            return;
        if (!m_tokens.isEmpty() && m_tokens.last().kind == RtfToken::Kind::Text)
            m_tokens.last().text += m_text;
        else
            m_tokens << RtfToken::plain(m_text);
        m_text.clear();
    }

    // A byte above 127 in the code page of the current font's character
    // set, else of the document (\ansicpg).
    QString decodeByte(char byte) const
    {
        const QByteArray one(1, byte);
        // A font with no charset entry, or one mapped to 0, falls back to the document's \ansicpg.
        const int codePage = m_fontCodePages.value(m_group.font, 0) ? m_fontCodePages.value(m_group.font) : m_codePage;
        // Windows-1250 goes through fromWindows1250; code page 1252 and any byte below 0x80 are
        // taken as Latin-1.
        if (codePage == 1250)
            return fromWindows1250(one);
        if (codePage == 1252 || static_cast<unsigned char>(byte) < 0x80)
            return QString::fromLatin1(one);
        // Other code pages use Qt's decoder by name; for example, 1251 becomes "windows-1251". An
        // unknown name falls back to Latin-1.
        QStringDecoder decoder(QStringLiteral("windows-%1").arg(codePage).toLatin1().constData());
        return decoder.isValid() ? decoder.decode(one) : QString::fromLatin1(one);
    }

    void readControl()
    {
        ++m_at;  // the backslash
        if (m_at >= m_bytes.size())
            return;
        const char c = m_bytes.at(m_at);
        // An escaped backslash or brace is literal text.
        if (c == '\\' || c == '{' || c == '}') {
            m_text += QChar::fromLatin1(c);
            ++m_at;
            return;
        }
        if (c == '\'') {
            // Takes up to two characters as hex; if the pair is cut short or is not hex, ok is
            // false and nothing is added, but the characters are still consumed.
            const QByteArray hex = m_bytes.mid(m_at + 1, 2);
            bool ok = false;
            const int value = hex.toInt(&ok, 16);
            m_at += 1 + static_cast<int>(hex.size());
            if (ok && skipFallback())
                return;
            if (ok)
                m_text += decodeByte(static_cast<char>(value));
            return;
        }
        if (!isLetter(c)) {  // a control symbol
            flush();
            // A backslash before a raw line break is a paragraph mark.
            if (c == '\r' || c == '\n')
                m_tokens << RtfToken::control("par");
            else
                m_tokens << RtfToken::control(QByteArray(1, c));
            ++m_at;
            return;
        }
        QByteArray word;
        while (m_at < m_bytes.size() && isLetter(m_bytes.at(m_at)))
            word += m_bytes.at(m_at++);
        std::optional<int> parameter;
        const qsizetype start = m_at;
        // A parameter is an optional minus sign and digits, at most 11 characters from its start;
        // any digits beyond that are left to be read as text.
        if (m_at < m_bytes.size() && (m_bytes.at(m_at) == '-' || isDigit(m_bytes.at(m_at)))) {
            ++m_at;
            while (m_at < m_bytes.size() && isDigit(m_bytes.at(m_at)) && m_at - start < 11)
                ++m_at;
            parameter = m_bytes.mid(start, m_at - start).toInt();
        }
        if (m_at < m_bytes.size() && m_bytes.at(m_at) == ' ')
            ++m_at;  // the delimiter belongs to the word
        if (word == "u" && parameter) {
            int code = *parameter;
            if (code < 0)
                code += 65536;
            m_text += QChar(static_cast<char16_t>(code));
            m_pendingFallback = m_group.fallbackLength;
            return;
        }
        if (word == "uc" && parameter)
            m_group.fallbackLength = std::clamp(*parameter, 0, kMaxFallback);
        if (word == "ansicpg" && parameter)
            m_codePage = *parameter;
        if (word == "f" && parameter)
            m_group.font = *parameter;
        // The charset is keyed by the font number most recently set in this group, as in a
        // font-table entry \f1\fcharset238.
        if (word == "fcharset" && parameter)
            m_fontCodePages.insert(m_group.font, codePageOfCharset(*parameter));
        // Words that change reader state are still emitted as tokens, so writeRtf reproduces them.
        flush();
        m_tokens << RtfToken::control(word, parameter);
        if (word == "bin" && parameter && *parameter > 0) {
            // raw bytes: a brace or a backslash among them is no syntax
            if (*parameter > m_bytes.size() - m_at)
                throw Error::refused(QStringLiteral("Niepoprawna struktura dokumentu RTF."));
            m_tokens.last().data = m_bytes.mid(m_at, *parameter);
            m_at += *parameter;
        }
    }

    // After "\uN" the next characters (plain or \'xx) are the fallback.
    bool skipFallback()
    {
        if (m_pendingFallback <= 0)
            return false;
        --m_pendingFallback;
        return true;
    }

    // Refers to the caller's bytes; readRtf builds and runs the Reader in one expression, so the
    // bytes outlive it.
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
    int m_depth = 0;
    // The code page used until \ansicpg sets another.
    int m_codePage = 1252;
    // what a group sets for itself and its inner groups only
    struct Group {
        int font = -1;
        int fallbackLength = 1;
    };
    Group m_group;
    QList<Group> m_groups;
    QHash<int, int> m_fontCodePages;  // font number -> code page of its \fcharset
    int m_pendingFallback = 0;
    QString m_text;
    RtfTokens m_tokens;
};

void writeText(QByteArray& out, const QString& text, int fallbackLength)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u < 32) {
            // a control character stays text: written as its byte
            out += "\\'" + QByteArray::number(static_cast<int>(u), 16).rightJustified(2, '0');
        } else if (u < 127) {
            out += static_cast<char>(u);
        } else {
            out += "\\u" + QByteArray::number(static_cast<int16_t>(u)) + ' ' + QByteArray(fallbackLength, '?');
        }
    }
}

bool isIgnorableDestination(const RtfToken& t)
{
    // Destinations whose content is not visible text; "*" covers any other optional destination.
    static const QList<QByteArray> words = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "fldinst", "listtable",
        "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata", "datastore", "latentstyles", "header",
        "footer", "headerl", "headerr", "footerl", "footerr", "object", "mmathPr"};
    return t.kind == RtfToken::Kind::Control && (t.word == "*" || words.contains(t.word));
}

}  // namespace

RtfTokens readRtf(const QByteArray& bytes)
{
    return Reader(bytes).run();
}

QByteArray writeRtf(const RtfTokens& tokens)
{
    QByteArray out;
    int fallbackLength = 1;  // as \uc last set it
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const RtfToken& t = tokens.at(i);
        if (t.isControl("uc") && t.parameter)
            fallbackLength = std::clamp(*t.parameter, 0, kMaxFallback);
        switch (t.kind) {
        case RtfToken::Kind::GroupStart: out += '{'; break;
        case RtfToken::Kind::GroupEnd: out += '}'; break;
        case RtfToken::Kind::Control:
            out += '\\';
            out += t.word;
            if (t.parameter)
                out += QByteArray::number(*t.parameter);
            // a word needs its delimiter when text or another letter follows
            if (!t.word.isEmpty() && isLetter(t.word.at(0)))
                out += ' ';
            // Empty for every token except \bin, whose raw bytes follow right after the delimiter
            // space.
            out += t.data;  // after \binN, as read
            break;
        case RtfToken::Kind::Text: writeText(out, t.text, fallbackLength); break;
        }
    }
    return out;
}

QList<bool> ignorableTokens(const RtfTokens& tokens)
{
    // The result runs parallel to tokens, index for index.
    QList<bool> ignorable(tokens.size(), false);
    QList<bool> stack;  // per open group: skipped
    bool atGroupStart = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const RtfToken& t = tokens.at(i);
        const bool skipped = !stack.isEmpty() && stack.last();
        if (t.kind == RtfToken::Kind::GroupStart) {
            // A new group inherits the skipped state of the group it opens in, and its opening
            // brace takes that state.
            stack.push_back(skipped);
            atGroupStart = true;
            ignorable[i] = skipped;
            continue;
        }
        if (t.kind == RtfToken::Kind::GroupEnd) {
            // A closing brace takes the state of the group it closes.
            ignorable[i] = skipped;
            if (!stack.isEmpty())
                stack.pop_back();
            atGroupStart = false;
            continue;
        }
        // Only the first token after { can make a group a destination, as in {\*\name …} or
        // {\fonttbl …}. Tokens outside any group are never ignorable.
        if (atGroupStart && isIgnorableDestination(t) && !stack.isEmpty())
            stack.last() = true;
        atGroupStart = false;
        ignorable[i] = !stack.isEmpty() && stack.last();
    }
    return ignorable;
}

QString rtfPlainText(const RtfTokens& tokens)
{
    const QList<bool> ignorable = ignorableTokens(tokens);
    QString text;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (ignorable.at(i))
            continue;
        const RtfToken& t = tokens.at(i);
        if (t.kind == RtfToken::Kind::Text)
            text += t.text;
        else if (t.isControl("par") || t.isControl("line") || t.isControl("row"))
            text += QLatin1Char('\n');
        else if (t.isControl("tab") || t.isControl("cell"))
            text += QLatin1Char('\t');
        else if (t.isControl("~"))
            text += QChar(0x00A0);
    }
    return text;
}

RtfTokens rtfFromLines(const QStringList& lines)
{
    RtfTokens t = {RtfToken::groupStart(), RtfToken::control("rtf", 1), RtfToken::control("ansi"),
        RtfToken::control("ansicpg", 1250), RtfToken::control("deff", 0), RtfToken::groupStart(),
        RtfToken::control("fonttbl"), RtfToken::groupStart(), RtfToken::control("f", 0), RtfToken::control("fswiss"),
        RtfToken::control("fcharset", 238), RtfToken::plain(QStringLiteral("Arial;")), RtfToken::groupEnd(),
        RtfToken::groupEnd(), RtfToken::control("uc", 1), RtfToken::control("pard"), RtfToken::control("f", 0),
        RtfToken::control("fs", 20)};
    for (const QString& line : lines) {
        // Tabs in a line become \tab controls between cells, and an empty cell adds no text, so
        // "a\t\tb" gives a, tab, tab, b.
        const QStringList cells = line.split(QLatin1Char('\t'));
        for (qsizetype c = 0; c < cells.size(); ++c) {
            if (c > 0)
                t << RtfToken::control("tab");
            if (!cells.at(c).isEmpty())
                t << RtfToken::plain(cells.at(c));
        }
        // Every line, the last included, ends with \par.
        t << RtfToken::control("par");
    }
    t << RtfToken::groupEnd();
    return t;
}

}  // namespace zelbor::reports
