/*
 * Converts between the RTF token list and a QTextDocument in both directions, and loads a file's
 * bytes into a document. Reading makes two passes: readTables first collects the font and colour
 * tables, then rtfToTextDocument walks the tokens with a stack of states, one per open group,
 * turning text and break controls into inserted text and blocks. Writing walks the document's
 * blocks and fragments into a body of tokens while registering each font and colour through
 * indexOf. Only after that does it build the header tables from those registries, so the numbers
 * written in the body match the header.
 */
#include "reports/rtf_text_document.h"

#include "common/char_conversion.h"

#include <QColor>

#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace zelbor::reports {

namespace {

// Character formatting in effect inside a group; the defaults are what \plain restores: no font
// (-1, so the family stays unset) and 24 half-points, i.e. 12 points.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = -1;
    int halfPoints = 24;
    int colour = 0;
};

// One entry of the group stack; alignment is the only paragraph property tracked.
struct State {
    CharState chars;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The font and colour tables of the document.
struct Tables {
    // Font number as written after \f, mapped to its name cut at the first semicolon.
    QHash<int, QString> fonts;
    // Index 0 is an invalid colour standing for the table's automatic entry, so a \cf number
    // indexes this list directly and \cf1 is the first colour with explicit components.
    QList<QColor> colours = {QColor()};
};

// A table is open from the group depth where fonttbl or colortbl was seen until the group at that
// same depth closes; -1 means closed. In {\rtf1{\fonttbl{\f0 Arial;}}}, fonttbl is seen at depth
// 2, the inner font group reaches 3 and leaves it open, and the brace closing depth 2 ends it.
Tables readTables(const RtfTokens& tokens)
{
    Tables t;
    int depth = 0;
    int fontDepth = -1;
    int colourDepth = -1;
    int currentFont = -1;
    int red = 0;
    int green = 0;
    int blue = 0;
    bool firstColour = true;
    for (const RtfToken& token : tokens) {
        if (token.kind == RtfToken::Kind::GroupStart) {
            ++depth;
            continue;
        }
        if (token.kind == RtfToken::Kind::GroupEnd) {
            // Compared before the decrement because the table's depth counts its own group.
            if (depth == fontDepth)
                fontDepth = -1;
            if (depth == colourDepth)
                colourDepth = -1;
            --depth;
            continue;
        }
        if (token.isControl("fonttbl"))
            fontDepth = depth;
        else if (token.isControl("colortbl"))
            colourDepth = depth;
        else if (fontDepth >= 0 && token.isControl("f") && token.parameter)
            currentFont = *token.parameter;
        else if (fontDepth >= 0 && token.kind == RtfToken::Kind::Text && currentFont >= 0) {
            // A name may arrive in several text tokens; appending and keeping the part before the
            // first semicolon turns "Times New " then "Roman;" into "Times New Roman".
            QString name = t.fonts.value(currentFont) + token.text;
            t.fonts.insert(currentFont, name.section(QLatin1Char(';'), 0, 0).trimmed());
        } else if (colourDepth >= 0) {
            // Components accumulate until a semicolon commits them; each commit resets all three,
            // so a component not given is 0.
            if (token.isControl("red") && token.parameter)
                red = *token.parameter;
            else if (token.isControl("green") && token.parameter)
                green = *token.parameter;
            else if (token.isControl("blue") && token.parameter)
                blue = *token.parameter;
            else if (token.kind == RtfToken::Kind::Text) {
                // Every semicolon ends one entry, so ";\red255\green0\blue0;" yields the skipped
                // automatic entry and then QColor(255,0,0) at index 1.
                for (const QChar c : token.text) {
                    if (c != QLatin1Char(';'))
                        continue;
                    if (firstColour)
                        firstColour = false;  // the table's first entry is the automatic colour
                    else
                        t.colours << QColor(red, green, blue);
                    red = green = blue = 0;
                }
            }
        }
    }
    return t;
}

QTextCharFormat charFormat(const CharState& s, const Tables& tables)
{
    QTextCharFormat f;
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    // Half-points to points: the default 24 gives 12.0.
    f.setFontPointSize(s.halfPoints / 2.0);
    // A number missing from the font table, including the unset -1, leaves the family to the
    // document default.
    if (tables.fonts.contains(s.font))
        f.setFontFamilies({tables.fonts.value(s.font)});
    // Colour 0 (automatic) and out-of-range numbers leave the default foreground.
    if (s.colour > 0 && s.colour < tables.colours.size())
        f.setForeground(tables.colours.at(s.colour));
    return f;
}

void applyControl(const RtfToken& t, State& s)
{
    // A control without a parameter counts as 1, so \b turns bold on while \b0 turns it off.
    const int p = t.parameter.value_or(1);
    // Unknown words change nothing; fs is clamped to 2..400 half-points (1 to 200 points), plain
    // restores CharState defaults but keeps alignment, and pard only sets left alignment.
    if (t.word == "b")
        s.chars.bold = p != 0;
    else if (t.word == "i")
        s.chars.italic = p != 0;
    else if (t.word == "ul")
        s.chars.underline = p != 0;
    else if (t.word == "ulnone")
        s.chars.underline = false;
    else if (t.word == "f")
        s.chars.font = p;
    else if (t.word == "fs")
        s.chars.halfPoints = std::clamp(p, 2, 400);
    else if (t.word == "cf")
        s.chars.colour = p;
    else if (t.word == "plain")
        s.chars = CharState{};
    else if (t.word == "pard" || t.word == "ql")
        s.alignment = Qt::AlignLeft;
    else if (t.word == "qr")
        s.alignment = Qt::AlignRight;
    else if (t.word == "qc")
        s.alignment = Qt::AlignHCenter;
    else if (t.word == "qj")
        s.alignment = Qt::AlignJustify;
}

// Position of value in list, appending it first when absent; the list is the registry of fonts or
// colours for the header, so equal values share one index.
int indexOf(QList<QString>& list, const QString& value)
{
    qsizetype i = list.indexOf(value);
    if (i < 0) {
        list << value;
        i = list.size() - 1;
    }
    return static_cast<int>(i);
}

}  // namespace

void rtfToTextDocument(const RtfTokens& tokens, QTextDocument& document)
{
    document.clear();
    const Tables tables = readTables(tokens);
    // One flag per token, by index, for tokens left out of the text.
    const QList<bool> ignorable = ignorableTokens(tokens);
    QTextCursor cursor(&document);
    // The bottom state stands for text outside every group; a group start pushes a copy of the
    // current state and its end pops it, so formatting set inside braces ends with them.
    QList<State> stack = {State{}};
    // Each insertion stamps the current alignment on the cursor's block, so a paragraph takes the
    // alignment in effect at its last text.
    auto insert = [&](const QString& text) {
        QTextBlockFormat block = cursor.blockFormat();
        block.setAlignment(stack.last().alignment);
        cursor.setBlockFormat(block);
        cursor.insertText(text, charFormat(stack.last().chars, tables));
    };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const RtfToken& t = tokens.at(i);
        // Group tokens are handled before the ignorable check so the stack stays balanced through
        // skipped groups.
        if (t.kind == RtfToken::Kind::GroupStart) {
            stack.push_back(stack.last());
            continue;
        }
        if (t.kind == RtfToken::Kind::GroupEnd) {
            // The bottom state is never popped, so a surplus closing brace cannot empty the stack.
            if (stack.size() > 1)
                stack.pop_back();
            continue;
        }
        if (ignorable.at(i))
            continue;
        if (t.kind == RtfToken::Kind::Text) {
            insert(t.text);
        } else if (t.isControl("par") || t.isControl("row")) {
            // \par and \row both end the paragraph with a fresh format carrying only the
            // alignment; with \cell written as a tab, each table row becomes one tab-separated
            // line.
            QTextBlockFormat block;
            block.setAlignment(stack.last().alignment);
            cursor.setBlockFormat(block);
            cursor.insertBlock();
        } else if (t.isControl("tab") || t.isControl("cell")) {
            insert(QStringLiteral("\t"));
        } else if (t.isControl("line")) {
            // U+2028 breaks the line inside the same block, as \line does.
            insert(QString(QChar::LineSeparator));
        } else if (t.isControl("~")) {
            insert(QString(QChar(0x00A0)));
        } else {
            applyControl(t, stack.last());
        }
    }
}

// Font 0 is Arial, the deff default, so a fragment without a family writes \f0.
RtfTokens textDocumentToRtf(const QTextDocument& document)
{
    QList<QString> fonts = {QStringLiteral("Arial")};
    QList<QString> colours;  // "r,g,b"
    RtfTokens body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Every block restarts with \pard, so alignment never carries over from the previous
        // block.
        body << RtfToken::control("pard");
        const Qt::Alignment a = block.blockFormat().alignment();
        // Centre is tested first, then right, then justify; anything else is written as left.
        body << RtfToken::control(a & Qt::AlignHCenter ? "qc"
                : a & Qt::AlignRight                   ? "qr"
                : a & Qt::AlignJustify                 ? "qj"
                                                       : "ql");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat f = fragment.charFormat();
            // Each fragment is its own group so its formatting ends with it.
            body << RtfToken::groupStart();
            if (f.fontWeight() >= QFont::Bold)
                body << RtfToken::control("b");
            if (f.fontItalic())
                body << RtfToken::control("i");
            if (f.fontUnderline())
                body << RtfToken::control("ul");
            const QStringList families = f.fontFamilies().toStringList();
            body << RtfToken::control("f", families.isEmpty() ? 0 : indexOf(fonts, families.first()));
            // A size of 0 means unset and is written as 12 points, \fs24; 10.5 points becomes
            // \fs21.
            const double size = f.fontPointSize() > 0 ? f.fontPointSize() : 12.0;
            body << RtfToken::control("fs", static_cast<int>(std::lround(size * 2)));
            if (f.foreground().style() != Qt::NoBrush) {
                const QColor c = f.foreground().color();
                // Numbers start at 1 because the written table's first entry is the automatic
                // colour.
                body << RtfToken::control(
                    "cf", 1 + indexOf(colours, QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue())));
            }
            // Tabs and line separators become \tab and \line; empty pieces add no text token, so
            // "a\t\tb" writes a, two tabs, b.
            const QStringList pieces = fragment.text().split(QLatin1Char('\t'));
            for (qsizetype p = 0; p < pieces.size(); ++p) {
                if (p > 0)
                    body << RtfToken::control("tab");
                const QStringList lines = pieces.at(p).split(QChar::LineSeparator);
                for (qsizetype l = 0; l < lines.size(); ++l) {
                    if (l > 0)
                        body << RtfToken::control("line");
                    if (!lines.at(l).isEmpty())
                        body << RtfToken::plain(lines.at(l));
                }
            }
            body << RtfToken::groupEnd();
        }
        // \par only between blocks, so reading the result back adds no empty trailing paragraph.
        if (block.next().isValid())
            body << RtfToken::control("par");
    }
    // Built after the body because the font and colour registries are complete only once every
    // fragment has been seen.
    RtfTokens out = {RtfToken::groupStart(), RtfToken::control("rtf", 1), RtfToken::control("ansi"),
        RtfToken::control("ansicpg", 1250), RtfToken::control("deff", 0), RtfToken::groupStart(),
        RtfToken::control("fonttbl")};
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out << RtfToken::groupStart() << RtfToken::control("f", static_cast<int>(i))
            << RtfToken::control("fcharset", 238) << RtfToken::plain(fonts.at(i) + QLatin1Char(';'))
            << RtfToken::groupEnd();
    }
    out << RtfToken::groupEnd();
    // Written only when a colour was used; its leading ";" is the automatic entry readTables
    // skips.
    if (!colours.isEmpty()) {
        out << RtfToken::groupStart() << RtfToken::control("colortbl") << RtfToken::plain(QStringLiteral(";"));
        for (const QString& c : colours) {
            const QStringList rgb = c.split(QLatin1Char(','));
            out << RtfToken::control("red", rgb.at(0).toInt()) << RtfToken::control("green", rgb.at(1).toInt())
                << RtfToken::control("blue", rgb.at(2).toInt()) << RtfToken::plain(QStringLiteral(";"));
        }
        out << RtfToken::groupEnd();
    }
    out << RtfToken::control("uc", 1);
    out << body << RtfToken::groupEnd();
    return out;
}

void loadIntoTextDocument(const QByteArray& bytes, QTextDocument& document)
{
    // Only this exact prefix at the very start selects RTF; leading whitespace or a byte-order
    // mark makes it text.
    if (bytes.startsWith("{\\rtf")) {
        rtfToTextDocument(readRtf(bytes), document);
        return;
    }
    // Stateless decoding of the whole buffer; any invalid sequence sets the error, and then the
    // raw bytes are reread as Windows-1250.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = fromWindows1250(bytes);
    // Turns CR LF line ends into LF and drops a lone CR.
    text.remove(QLatin1Char('\r'));
    document.setPlainText(text);
}

}  // namespace zelbor::reports
