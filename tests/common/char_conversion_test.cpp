/*
 * Tests the conversion of Polish letters between byte tables. toWindows1250 and fromWindows1250
 * must round-trip every letter, and anything the code page lacks becomes "?". KonwertujZnaki takes
 * a two-letter code and maps each letter byte of the source table to the letter at the same
 * position in the target table. It returns the text unchanged for a code it does not know, and for
 * "XX" it guesses the source table and converts to kW. resolveConversionCode replaces a lone "X"
 * with the company's code before convertText does the conversion.
 */
#include "common/char_conversion.h"

#include <gtest/gtest.h>

namespace zelbor {
namespace {

const QString kLetters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");

// Builds a byte array from int values so that bytes above 127 can be written as plain numbers
// without char sign warnings.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

// The letters in each set, in the order of kLetters.
const QByteArray kW = bytes({185, 230, 234, 179, 241, 243, 156, 159, 191, 165, 198, 202, 163, 209, 211, 140, 143, 175});
const QByteArray kL = bytes({165, 134, 169, 136, 228, 162, 152, 171, 190, 164, 143, 168, 157, 227, 224, 151, 141, 189});
const QByteArray kM = bytes({134, 141, 145, 146, 164, 162, 158, 166, 167, 143, 149, 144, 156, 165, 163, 152, 160, 161});
const QByteArray kX = bytes({230, 143, 197, 229, 165, 243, 215, 142, 158, 198, 188, 201, 157, 185, 250, 156, 225, 237});
const QByteArray kB("acelnoszzACELNOSZZ");

TEST(CharConversion, Windows1250HoldsThePolishLetters)
{
    EXPECT_EQ(toWindows1250(kLetters), kW);
    EXPECT_EQ(fromWindows1250(kW), kLetters);
    const QString sentence = QStringLiteral("Zażółć gęślą jaźń, ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
    EXPECT_EQ(fromWindows1250(toWindows1250(sentence)), sentence);
    // The string literal is split because "\x80b" would be read as a single hex escape; "☺" has no
    // byte in the code page, so it comes out as "?".
    EXPECT_EQ(toWindows1250(QStringLiteral("a€b☺c")),
        QByteArray("a\x80"
                   "b?c"));
}

TEST(CharConversion, ConvertsEveryLetterBothWays)
{
    struct Case {
        const char* code;
        QByteArray from;
        QByteArray to;
    };
    // Each case pairs a code with a source table and the table expected back. The lowercase "wl"
    // and "xX" cases expect the same results as their uppercase forms.
    const Case cases[] = {{"WL", kW, kL}, {"LW", kL, kW}, {"WB", kW, kB}, {"MW", kM, kW}, {"ML", kM, kL},
        {"XW", kX, kW}, {"XL", kX, kL}, {"XB", kX, kB}, {"wl", kW, kL}, {"xX", kX, kW}};
    for (const auto& c : cases) {
        // Plain ASCII around the letters checks that only letter bytes are mapped and the rest
        // passes through unchanged.
        const QByteArray text = QByteArray("Ab1 ") + c.from + QByteArray(" z");
        EXPECT_EQ(KonwertujZnaki(text, QString::fromLatin1(c.code)), QByteArray("Ab1 ") + c.to + QByteArray(" z"))
            << c.code;
    }
}

TEST(CharConversion, UnknownCodesLeaveTheTextAlone)
{
    // Wrong length, an empty code and pairs that are not in the table all leave the bytes
    // unchanged. "LM" is refused even though both of its letters work in other codes.
    for (const char* code : {"WX", "", "W", "LM", "ZZ", "WLX"})
        EXPECT_EQ(KonwertujZnaki(kW, QString::fromLatin1(code)), kW) << code;
}

TEST(CharConversion, GuessesTheSourceSetForXX)
{
    EXPECT_EQ(KonwertujZnaki(kL, QStringLiteral("XX")), kW);
    EXPECT_EQ(KonwertujZnaki(kM, QStringLiteral("XX")), kW);
    EXPECT_EQ(KonwertujZnaki(kX, QStringLiteral("XX")), kW);
    // Text without any letter byte gives no table to guess from and is returned as it is.
    EXPECT_EQ(KonwertujZnaki(QByteArray("plain"), QStringLiteral("XX")), QByteArray("plain"));
}

TEST(CharConversion, XStandsForTheCompanyCode)
{
    // Only a lone "X", in either case, stands for the company code; "XX" is a code of its own and
    // is passed through.
    EXPECT_EQ(resolveConversionCode(QStringLiteral("X"), QStringLiteral("WB")), QStringLiteral("WB"));
    EXPECT_EQ(resolveConversionCode(QStringLiteral("x"), QStringLiteral("WB")), QStringLiteral("WB"));
    EXPECT_EQ(resolveConversionCode(QStringLiteral("XX"), QStringLiteral("WB")), QStringLiteral("XX"));
    EXPECT_EQ(convertText(QStringLiteral("Łódź"), QStringLiteral("WB")), QByteArray("Lodz"));
}

}  // namespace
}  // namespace zelbor
