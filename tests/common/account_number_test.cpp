#include "common/account_number.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// Account numbers as clerks type them: what is an NRB, whether its check
// digits hold, and what the field keeps.
TEST(AccountNumber, NrbAsTyped)
{
    struct Case {
        const char* typed;
        const char* digits;  // nullptr: no NRB
        bool holds;
    };
    const Case cases[] = {
        {"61 1090 1014 0000 0712 1981 2874", "61109010140000071219812874", true},
        {"61109010140000071219812874", "61109010140000071219812874", true},
        {"PL61109010140000071219812874", "61109010140000071219812874", true},
        {"pl 61 1090 1014 0000 0712 1981 2874", "61109010140000071219812874", true},
        {"27-1140-2004-0000-3002-0135-5387", "27114020040000300201355387", true},
        {"62 1090 1014 0000 0712 1981 2874", "62109010140000071219812874", false},  // a wrong check digit
        {"61 1090 1014 0000 0712 1981 287", nullptr, false},  // 25 digits
        {"61 1090 1014 0000 0712 1981 28744", nullptr, false},  // 27 digits
        {"61 1090 1014 0000 0712 1981 287A", nullptr, false},  // a letter
        {"10201097-1223456789012", nullptr, false},  // the older "sort code - account"
        {"DE89 3704 0044 0532 0130 00", nullptr, false},  // a foreign account
        {"", nullptr, false},
    };
    for (const Case& c : cases) {
        const auto digits = nrbDigits(QString::fromUtf8(c.typed));
        if (!c.digits) {
            EXPECT_FALSE(digits.has_value()) << c.typed;
            EXPECT_EQ(storedAccount(QString::fromUtf8(c.typed)), QString::fromUtf8(c.typed).trimmed()) << c.typed;
            continue;
        }
        ASSERT_TRUE(digits.has_value()) << c.typed;
        EXPECT_EQ(*digits, QString::fromLatin1(c.digits)) << c.typed;
        EXPECT_EQ(nrbCheckDigitsHold(*digits), c.holds) << c.typed;
        EXPECT_EQ(storedAccount(QString::fromUtf8(c.typed)), QString::fromLatin1(c.digits)) << c.typed;
        EXPECT_EQ(nrbWarning(QString::fromUtf8(c.typed), QStringLiteral("X")).isEmpty(), c.holds) << c.typed;
    }
    EXPECT_EQ(
        groupedNrb(QStringLiteral("61109010140000071219812874")), QStringLiteral("61 1090 1014 0000 0712 1981 2874"));
    EXPECT_EQ(nrbSettlementNumber(QStringLiteral("61109010140000071219812874")), QStringLiteral("10901014"));
}

}  // namespace
}  // namespace zelbor::test
