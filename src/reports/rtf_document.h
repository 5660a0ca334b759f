#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelbor::reports {

// An RTF document as the stream of its pieces: group starts and ends,
// control words (with their parameter and the space that ended them) and
// control symbols, and runs of text. Text is held as Unicode: the reader
// decodes "\'xx" in the document's code page (\ansicpg1250 as
// Windows-1250, any other as Latin-1) and "\uN" (skipping
// the \ucN fallback characters after it); the writer escapes "\", "{", "}"
// and writes every other character outside printable ASCII as "\uN?" (a
// control character as "\'xx"), so that what it writes reads back the same.
struct RtfToken {
    enum class Kind { GroupStart, GroupEnd, Control, Text };
    Kind kind = Kind::Text;
    QByteArray word;  // control word without the backslash, or the control symbol ("~", "-", "*")
    std::optional<int> parameter;
    QString text;  // Kind::Text
    QByteArray data;  // the raw bytes after "\binN" (a picture's), taken as they are

    static RtfToken groupStart() { return {Kind::GroupStart, {}, {}, {}, {}}; }
    static RtfToken groupEnd() { return {Kind::GroupEnd, {}, {}, {}, {}}; }
    static RtfToken control(const QByteArray& word, std::optional<int> parameter = {})
    {
        return {Kind::Control, word, parameter, {}, {}};
    }
    static RtfToken plain(const QString& text) { return {Kind::Text, {}, {}, text, {}}; }

    bool isControl(const char* name) const { return kind == Kind::Control && word == name; }
    bool operator==(const RtfToken& other) const = default;
};

using RtfTokens = QList<RtfToken>;

// Reads an RTF file's bytes; Refused with "Plik nie jest dokumentem RTF."
// when the bytes do not start with "{\rtf", or "Niepoprawna struktura
// dokumentu RTF." when its groups do not close. Adjacent text is merged
// into one run; a line break in the source is not text.
RtfTokens readRtf(const QByteArray& bytes);

// The bytes of a document (7-bit ASCII).
QByteArray writeRtf(const RtfTokens& tokens);

// Whether a token at a place is in a group the reader of the document's
// text skips: font, colour and style tables, the information group, any
// "\*" destination, pictures and fields' instructions.
QList<bool> ignorableTokens(const RtfTokens& tokens);

// The visible text: paragraphs and line breaks as "\n", tabs as "\t",
// table cells as "\t", rows as "\n".
QString rtfPlainText(const RtfTokens& tokens);

// A simple document of text lines (Arial, Polish code page), tabs kept,
// as a word processor opens it for the clerk to lay out.
RtfTokens rtfFromLines(const QStringList& lines);

}  // namespace zelbor::reports
