/*
 * Covers the small shared helpers. KwotaSlownie spells amounts in the bank-list style.
 * reportErrors maps each Error kind to a message kind, and WritingScope holds back messages and
 * questions while a write is open. The text formatters, date strings, weekday and weekend day
 * counts and plainNumber's exponent-free printing are also checked. Most helpers are driven by
 * tables of input and expected output.
 */
#include "common/amount_in_words.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "common/text_format.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zelbor {
namespace {

TEST(KwotaSlownie, SpellsAmountsAsOnBankLists)
{
    // Words are joined without spaces, thousands and millions use the fixed markers "TYS" and
    // "MLN", and grosze follow after a comma and three spaces as n/100 with no zero padding
    // ("7/100"). Zero złoty produces no words at all, as in the 0.29 case.
    const std::vector<std::pair<double, const char*>> cases = {
        {1234.5, "JedenTYSDwieścieTrzydzieściCztery,   50/100"},
        {2000100, "DwaMLNSto,   0/100"},
        {0.29, ",   29/100"},
        {15, "Piętnaście,   0/100"},
        {21.07, "DwadzieściaJeden,   7/100"},
        {1000, "JedenTYS,   0/100"},
        {1000000, "JedenMLN,   0/100"},
        {999999.99, "DziewięćsetDziewięćdziesiątDziewięćTYSDziewięćsetDziewięćdziesiątDziewięć,   99/100"},
        {3517.10, "TrzyTYSPięćsetSiedemnaście,   10/100"},
        // sub-grosz remainders are rounded to whole grosze first
        {1.999, "Dwa,   0/100"},
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(KwotaSlownie(amount), QString::fromUtf8(words)) << amount;
}

// The clerk's own "Nie" and a refusal are no error; a failure is; nothing
// escapes a window's slot.
TEST(ReportErrors, KeepsTheKindOfWhatEndedTheAction)
{
    // Cancelled and Refused end quietly as information, Busy and Unanswered as warnings, and the
    // remaining kinds as errors.
    const QList<std::pair<Error::Kind, MessageKind>> cases = {
        {Error::Kind::Cancelled, MessageKind::Information},
        {Error::Kind::Refused, MessageKind::Information},
        {Error::Kind::Busy, MessageKind::Warning},
        {Error::Kind::Unanswered, MessageKind::Warning},
        {Error::Kind::Failed, MessageKind::Error},
        {Error::Kind::PasswordNeeded, MessageKind::Error},
    };
    for (const auto& [kind, shown] : cases) {
        test::ScriptedInteraction ui;
        // The init-capture copies the structured binding, because a lambda cannot capture a
        // structured binding directly before C++20.
        EXPECT_FALSE(reportErrors(ui, [kind = kind] { throw Error(QStringLiteral("Koniec."), kind); }));
        // A failed action shows exactly one message, so a second box would break this check.
        ASSERT_EQ(ui.kinds.size(), 1);
        EXPECT_EQ(ui.kinds.at(0), shown) << static_cast<int>(kind);
    }
    test::ScriptedInteraction ui;
    EXPECT_TRUE(reportErrors(ui, [] {}));
    // An exception that is not an Error is still caught, counted as a failure and shown as an
    // error with a fixed prefix before its what() text.
    EXPECT_FALSE(reportErrors(ui, [] { throw std::runtime_error("zły stan"); }));
    ASSERT_EQ(ui.kinds.size(), 1);
    EXPECT_EQ(ui.kinds.at(0), MessageKind::Error);
    EXPECT_EQ(ui.messages.at(0), QStringLiteral("Nieoczekiwany błąd programu: zły stan"));
}

// While a write transaction is open nothing is shown and nothing asked:
// the messages come when the last one ends, in their order.
TEST(ReportErrors, NoBoxWhileWriting)
{
    test::ScriptedInteraction ui;
    {
        // Scopes nest, and queued messages are released only when the outermost scope closes, not
        // when the inner one ends.
        WritingScope outer;
        ui.warn(QStringLiteral("pierwsza"));
        {
            WritingScope inner;
            ui.inform(QStringLiteral("druga"));
        }
        EXPECT_TRUE(ui.messages.isEmpty());
        ui.answers = {Answer::Yes};
        // Asking inside a scope throws Error even though an answer is scripted, and no question is
        // recorded.
        EXPECT_THROW(ui.ask(QStringLiteral("Czy na pewno?"), QuestionButtons::YesNo), Error);
        EXPECT_TRUE(ui.questions.isEmpty());
    }
    EXPECT_EQ(ui.messages, QStringList({QStringLiteral("pierwsza"), QStringLiteral("druga")}));
    EXPECT_FALSE(WritingScope::isOpen());
    // Once every scope has closed, the same question uses the scripted answer normally.
    EXPECT_EQ(ui.ask(QStringLiteral("Czy na pewno?"), QuestionButtons::YesNo), Answer::Yes);
}

TEST(TextHelpers, FormatIdentifiersAndPadFields)
{
    // Dashes already in the input are stripped and the ten digits are regrouped as 3-3-2-2; an
    // empty input stays empty.
    EXPECT_EQ(FormatujNIP(QStringLiteral("5261234567")), QStringLiteral("526-123-45-67"));
    EXPECT_EQ(FormatujNIP(QStringLiteral("526-12-34-567")), QStringLiteral("526-123-45-67"));
    EXPECT_EQ(FormatujNIP(QString()), QString());
    EXPECT_EQ(FormatujKodPocztowy(QStringLiteral("02675")), QStringLiteral("02-675"));
    EXPECT_EQ(FormatujKodPocztowy(QStringLiteral("02-675")), QStringLiteral("02-675"));
    EXPECT_EQ(UsunMyslniki(QStringLiteral("10-20-30")), QStringLiteral("102030"));
    // TekstDoPola pads with spaces or cuts to the given width, so a width of 0 yields an empty
    // string.
    EXPECT_EQ(TekstDoPola(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(TekstDoPola(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(TekstDoPola(QStringLiteral("abc"), 0), QString());
    // Tab, CR and LF each become one space, which is why "\r\n" leaves two spaces between "b" and
    // "c".
    EXPECT_EQ(tabSeparatedCell(QStringLiteral("a\tb\r\nc")), QStringLiteral("a b  c"));
    // A leading "=" or "-" gets an apostrophe so a spreadsheet keeps the cell as text, unless the
    // whole cell reads as a number, as "-5,25" does.
    EXPECT_EQ(spreadsheetText(QStringLiteral("=1+1")), QStringLiteral("'=1+1"));
    EXPECT_EQ(spreadsheetText(QStringLiteral("-5 zł")), QStringLiteral("'-5 zł"));
    EXPECT_EQ(spreadsheetText(QStringLiteral("-5,25")), QStringLiteral("-5,25"));
    EXPECT_EQ(spreadsheetText(QStringLiteral("Nowak")), QStringLiteral("Nowak"));
}

TEST(TextHelpers, DateTexts)
{
    const QDate march7(2002, 3, 7);
    // An invalid QDate gives an empty string rather than a malformed date.
    EXPECT_EQ(DataDDMMRRRR(march7), QStringLiteral("07032002"));
    EXPECT_EQ(DataDD_MM_RRRR(march7), QStringLiteral("07-03-2002"));
    EXPECT_EQ(DataDDMM(march7), QStringLiteral("0703"));
    EXPECT_EQ(DataDDMMRRRR(QDate()), QString());
    EXPECT_EQ(DataDD_MM_RRRR(QDate()), QString());
}

TEST(DayCounts, CountWeekdaysSaturdaysAndSundays)
{
    const QDate friday(2002, 1, 4);
    const QDate monday(2002, 1, 7);
    // Both ends of the range are counted: Friday to Monday holds Friday and Monday as weekdays,
    // plus one Saturday and one Sunday. A reversed range counts nothing.
    EXPECT_EQ(DniRobocze(friday, monday), 2);
    EXPECT_EQ(DniSobot(friday, monday), 1);
    EXPECT_EQ(DniNiedziel(friday, monday), 1);
    EXPECT_EQ(DniRobocze(monday, friday), 0);
    EXPECT_EQ(DniRobocze(friday, friday), 1);
    EXPECT_EQ(DniSobot(friday, friday), 0);
    // January 2002 starts on a Tuesday: four full weeks give 20 weekdays, and the 29th to 31st add
    // three more, making 23. New Year's Day is therefore counted like any other weekday.
    EXPECT_EQ(DniRobocze(QDate(2002, 1, 1), QDate(2002, 1, 31)), 23);
    // every day of a long span is counted exactly once
    const QDate from(2001, 12, 19);
    // The spans cross the year end, and each length checks that the three counts add up to the
    // inclusive day total.
    for (int length = 0; length < 30; ++length) {
        const QDate to = from.addDays(length);
        EXPECT_EQ(DniRobocze(from, to) + DniSobot(from, to) + DniNiedziel(from, to), length + 1);
    }
}

TEST(PlainNumber, PrintsWithoutExponentOrNoise)
{
    // Prints the shortest decimal that reads back as the same double, never in exponent form, so
    // 1e20 is written out in full and 0.0 becomes "0".
    EXPECT_EQ(plainNumber(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(plainNumber(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(plainNumber(97.6), QStringLiteral("97.6"));
    EXPECT_EQ(plainNumber(-43.18), QStringLiteral("-43.18"));
    EXPECT_EQ(plainNumber(1e20), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(plainNumber(0.0), QStringLiteral("0"));
    // An invalid QVariant gives an empty string, and a whole-valued double drops its decimal
    // point.
    EXPECT_EQ(plainText(QVariant()), QString());
    EXPECT_EQ(plainText(QVariant(64620.0)), QStringLiteral("64620"));
}

}  // namespace
}  // namespace zelbor
