/*
 * Converts Polish text between encodings. KonwertujZnaki maps the eighteen Polish letters byte by
 * byte between fixed tables, chosen by a two-letter code or, for "XX", by which table explains the
 * most bytes. iconvConvert handles whole-text conversion between UTF-8 and Windows-1250 through
 * the system iconv. convertText chains the two: it encodes text as Windows-1250, then applies a
 * code.
 */
#include "common/char_conversion.h"

#include "common/error.h"

#include <QStringList>

#include <array>
#include <cerrno>
#include <iconv.h>

namespace zelbor {

namespace {

// Byte values of the eighteen Polish letters in each set, letter by letter:
// ą ć ę ł ń ó ś ź ż Ą Ć Ę Ł Ń Ó Ś Ź Ż.
constexpr int kLetters = 18;
using LetterBytes = std::array<unsigned char, kLetters>;

constexpr LetterBytes kW = {185, 230, 234, 179, 241, 243, 156, 159, 191, 165, 198, 202, 163, 209, 211, 140, 143, 175};
constexpr LetterBytes kL = {165, 134, 169, 136, 228, 162, 152, 171, 190, 164, 143, 168, 157, 227, 224, 151, 141, 189};
constexpr LetterBytes kM = {134, 141, 145, 146, 164, 162, 158, 166, 167, 143, 149, 144, 156, 165, 163, 152, 160, 161};
constexpr LetterBytes kX = {230, 143, 197, 229, 165, 243, 215, 142, 158, 198, 188, 201, 157, 185, 250, 156, 225, 237};
constexpr LetterBytes kB = {'a', 'c', 'e', 'l', 'n', 'o', 's', 'z', 'z', 'A', 'C', 'E', 'L', 'N', 'O', 'S', 'Z', 'Z'};

// Gives nullptr for any letter without a table; KonwertujZnaki calls it only with codes from its
// list.
const LetterBytes* letterSet(QChar c)
{
    switch (c.unicode()) {
    case 'W': return &kW;
    case 'L': return &kL;
    case 'M': return &kM;
    case 'X': return &kX;
    case 'B': return &kB;
    default: return nullptr;
    }
}

// Returns the first match, so a byte that appears twice in a table always maps to its first
// position.
int letterIndex(const LetterBytes& set, unsigned char byte)
{
    for (int i = 0; i < kLetters; ++i) {
        if (set[i] == byte)
            return i;
    }
    return -1;
}

// Bytes missing from the source table are copied unchanged.
QByteArray convertBytes(const QByteArray& bytes, const LetterBytes& from, const LetterBytes& to)
{
    QByteArray result = bytes;
    for (auto& ch : result) {
        const int i = letterIndex(from, static_cast<unsigned char>(ch));
        if (i >= 0)
            ch = static_cast<char>(to[i]);
    }
    return result;
}

// "XX": the source set is the one that explains the most bytes above 127
// as Polish letters; on a tie X wins, then 852, then Mazovia.
QByteArray convertUnknownToWindows(const QByteArray& bytes)
{
    const LetterBytes* candidates[] = {&kX, &kL, &kM};
    // Because bestScore starts at -1, the first candidate wins when no table scores. The strict
    // comparison keeps the earlier table on ties.
    const LetterBytes* best = &kX;
    int bestScore = -1;
    for (const auto* set : candidates) {
        int score = 0;
        for (char ch : bytes) {
            const auto byte = static_cast<unsigned char>(ch);
            if (byte > 127 && letterIndex(*set, byte) >= 0)
                ++score;
        }
        if (score > bestScore) {
            best = set;
            bestScore = score;
        }
    }
    return convertBytes(bytes, *best, kW);
}

QByteArray iconvConvert(const QByteArray& input, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr): iconv's failure value
        throw Error(QStringLiteral("Brak konwersji znaków %1 -> %2 w systemie.")
                        .arg(QString::fromLatin1(from), QString::fromLatin1(to)));
    // Sized at four output bytes per input byte plus slack, which covers the growth from CP1250 to
    // UTF-8.
    QByteArray out(input.size() * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        // A return other than -1 means all remaining input was converted.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == EILSEQ || errno == EINVAL) {
            // A character the target set lacks: write '?' and skip one
            // source character (a whole UTF-8 sequence).
            *outPtr++ = '?';
            --outLeft;
            int skip = 1;
            // Only UTF-8 input needs its lead byte read: lead 0xE2, for example, means three bytes
            // are skipped.
            if (std::string_view(from) == "UTF-8") {
                const auto lead = static_cast<unsigned char>(*inPtr);
                skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            }
            // Clamped so that a sequence cut short at the end of the input is not skipped past
            // that end.
            skip = std::min<int>(skip, static_cast<int>(inLeft));
            inPtr += skip;
            inLeft -= static_cast<size_t>(skip);
        } else {
            // Other errors end the conversion with what was written so far.
            break;
        }
    }
    iconv_close(cd);
    // Shrinks the buffer to the bytes actually written.
    out.resize(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

}  // namespace

QByteArray KonwertujZnaki(const QByteArray& bytes, const QString& code)
{
    // Upper-cased so "wl" and "WL" act alike.
    const QString c = code.toUpper();
    static const QStringList byteCodes = {QStringLiteral("WL"), QStringLiteral("WB"), QStringLiteral("LW"),
        QStringLiteral("MW"), QStringLiteral("ML"), QStringLiteral("XW"), QStringLiteral("XL"), QStringLiteral("XB")};
    // Handled before the list, since "XX" has no fixed pair of tables.
    if (c == QLatin1String("XX"))
        return convertUnknownToWindows(bytes);
    if (!byteCodes.contains(c))
        return bytes;
    // The first letter names the source table and the second the target.
    return convertBytes(bytes, *letterSet(c.at(0)), *letterSet(c.at(1)));
}

QString resolveConversionCode(const QString& code, const QString& companyCode)
{
    // Compared ignoring case, so "x" also takes the company code; any other code passes through
    // unchanged.
    return code.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 ? companyCode : code;
}

QByteArray toWindows1250(const QString& text)
{
    return iconvConvert(text.toUtf8(), "CP1250", "UTF-8");
}

QString fromWindows1250(const QByteArray& bytes)
{
    return QString::fromUtf8(iconvConvert(bytes, "UTF-8", "CP1250"));
}

QByteArray convertText(const QString& text, const QString& code)
{
    // Returns the converted bytes; nothing decodes them back to text here.
    return KonwertujZnaki(toWindows1250(text), code);
}

}  // namespace zelbor
