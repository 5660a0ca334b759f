#include "common/error.h"
#include "db/pg_translate.h"
#include "db/server_address.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace zelbor;
using namespace zelbor::db;

namespace {

struct TranslationCase {
    const char* what;
    const char* sql;
    QVariantList values;
    const char* expected;
};

pg::Names names()
{
    return {{QStringLiteral("kartap"), QStringLiteral("kartap")}, {QStringLiteral("idprac"), QStringLiteral("idprac")},
        {QStringLiteral("nazwisko"), QStringLiteral("nazwisko")}, {QStringLiteral("do"), QStringLiteral("do")},
        {QStringLiteral("czyubzdr"), QStringLiteral("czyubzdr")}, {QStringLiteral("od"), QStringLiteral("od")},
        {QStringLiteral("main"), QStringLiteral("firma_demo")}};
}

}  // namespace

// The program's SQL as PostgreSQL is sent it: names in the stored
// spelling, values as literals, SQLite's ways turned into PostgreSQL's.
TEST(PgTranslate, StatementsOfTheProgram)
{
    const QSet<QString> logical{QStringLiteral("czyubzdr")};
    const QList<TranslationCase> cases = {
        {"names in any case, a keyword-named field", "SELECT IdPrac, A.DO FROM KartaP A", {},
            R"(SELECT "idprac", A."do" FROM "kartap" A)"},
        {"quoted and file names", R"(SELECT "Nazwisko" FROM [KartaP])", {}, R"(SELECT "nazwisko" FROM "kartap")"},
        {"an alias keeps its spelling", "SELECT COUNT(*) AS Ile, Nazwisko AS \"Nazwisko pracownika\" FROM KartaP", {},
            R"(SELECT COUNT(*) AS "Ile", "nazwisko" AS "Nazwisko pracownika" FROM "kartap")"},
        {"values as literals", "SELECT * FROM KartaP WHERE IDPrac = ? AND Nazwisko = ? AND Od = ?",
            {5, QStringLiteral("O'Brien"), QDate(2002, 1, 31)},
            R"(SELECT * FROM "kartap" WHERE "idprac" = 5 AND "nazwisko" = 'O''Brien' AND "od" = '2002-01-31')"},
        {"a negative number cannot start a comment", "SELECT 1 - ?", {-2}, "SELECT 1 - (-2)"},
        {"empty is NULL, a question mark in a text is no value", "SELECT '?', ?", {QVariant()}, "SELECT '?', NULL"},
        {"SQLite's functions", "SELECT ifnull(Od, 0), max(IDPrac, 3), max(IDPrac) FROM KartaP", {},
            R"(SELECT coalesce("od", 0), greatest("idprac", 3), max("idprac") FROM "kartap")"},
        {"LIKE ignores letter case", "SELECT 1 WHERE Nazwisko LIKE 'k%'", {},
            R"(SELECT 1 WHERE "nazwisko" ILIKE 'k%')"},
        {"a yes/no field as a condition", "SELECT 1 FROM KartaP WHERE NOT CzyUbZdr AND K.CzyUbZdr", {},
            R"(SELECT 1 FROM "kartap" WHERE NOT ("czyubzdr" <> 0) AND (K."czyubzdr" <> 0))"},
        {"a yes/no field compared stays", "SELECT CASE WHEN CzyUbZdr = 1 THEN 1 END", {},
            R"(SELECT CASE WHEN "czyubzdr" = 1 THEN 1 END)"},
        {"NULLIF of an empty text takes any type", "SELECT NULLIF(A.Od, '') FROM KartaP A", {},
            R"(SELECT zelbor_niepuste(A."od") FROM "kartap" A)"},
        {"a derived table gets a name", "SELECT COUNT(*) FROM (SELECT DISTINCT IDPrac FROM KartaP)", {},
            R"(SELECT COUNT(*) FROM (SELECT DISTINCT "idprac" FROM "kartap") AS zelbor_1)"},
        {"a named derived table keeps its name", "SELECT COUNT(*) FROM (SELECT IDPrac FROM KartaP) X WHERE 1 = 1", {},
            R"(SELECT COUNT(*) FROM (SELECT "idprac" FROM "kartap") X WHERE 1 = 1)"},
        {"empty values sorted first, as SQLite sorts them (last when descending)",
            "SELECT Nazwisko FROM KartaP ORDER BY Nazwisko, COALESCE(Od, Do) DESC", {},
            R"(SELECT "nazwisko" FROM "kartap" ORDER BY "nazwisko" NULLS FIRST, COALESCE("od", "do") DESC NULLS LAST)"},
        {"an ORDER BY ends at LIMIT and at its bracket; a term that says where empty values go is kept",
            "SELECT * FROM (SELECT IDPrac FROM KartaP ORDER BY Od LIMIT 5) X ORDER BY 1 NULLS LAST", {},
            R"(SELECT * FROM (SELECT "idprac" FROM "kartap" ORDER BY "od" NULLS FIRST LIMIT 5) X ORDER BY 1 NULLS LAST)"},
        {"the sort's ending goes after the term, never into a comment behind it",
            "SELECT Nazwisko FROM KartaP ORDER BY Nazwisko -- by name\n, Od /* then */ LIMIT 3 -- end", {},
            "SELECT \"nazwisko\" FROM \"kartap\" ORDER BY \"nazwisko\" NULLS FIRST -- by name\n, \"od\" NULLS FIRST "
            "/* then */ LIMIT 3 -- end"},
        {"a statement ending in a comment", "SELECT Nazwisko FROM KartaP ORDER BY Nazwisko DESC -- by name", {},
            R"(SELECT "nazwisko" FROM "kartap" ORDER BY "nazwisko" DESC NULLS LAST -- by name)"},
        {"CAST to REAL is a double there", "SELECT CAST(IDPrac AS REAL) FROM main.KartaP", {},
            R"(SELECT CAST("idprac" AS DOUBLE PRECISION) FROM "firma_demo"."kartap")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            pg::translate(QString::fromUtf8(c.sql), names(), c.values, {}, logical), QString::fromUtf8(c.expected))
            << c.what;
    }
    EXPECT_EQ(pg::translate(QStringLiteral("SELECT :a + :a"), names(), {}, {{QStringLiteral("a"), 1.5}}),
        QStringLiteral("SELECT 1.5 + 1.5"));
    EXPECT_THROW(pg::translate(QStringLiteral("SELECT ?, ?"), names(), {1}), Error);
    EXPECT_THROW(pg::literal(std::numeric_limits<double>::infinity()), Error);
}

// A statement run for many rows is translated once: its parts joined with
// each row's literals give what translating the row gives.
TEST(PgTranslate, PartsForManyRows)
{
    const QString sql = QStringLiteral("UPDATE KartaP SET Nazwisko = ?, DO = ? WHERE IDPrac = ? AND CzyUbZdr");
    const QSet<QString> logical{QStringLiteral("czyubzdr")};
    const QStringList parts = pg::translateParts(sql, names(), logical);
    ASSERT_EQ(parts.size(), 4);
    const QVariantList row{QStringLiteral("O'Brien"), QDate(2002, 1, 31), -7};
    QString joined = parts.first();
    for (int i = 0; i < row.size(); ++i)
        joined += pg::literal(row.at(i)) + parts.at(i + 1);
    EXPECT_EQ(joined, pg::translate(sql, names(), row, {}, logical));
    EXPECT_THROW(pg::translateParts(QStringLiteral("SELECT ?2, ?1"), names()), Error);
}

// Rows sent by COPY: one field each, in the text form the server reads
// back to the same value.
TEST(PgTranslate, CopyFields)
{
    const struct {
        const char* what;
        QVariant value;
        QByteArray expected;
    } cases[] = {
        {"empty", QVariant(), "\\N"},
        {"a whole number as a double goes to an integer field", 1000000.0, "1000000"},
        {"negative whole", -42.0, "-42"},
        {"fraction kept exactly", 0.1 + 0.2, "0.30000000000000004"},
        {"grosze", 1234.56, "1234.56"},
        {"yes/no", true, "1"},
        {"date", QDate(2002, 1, 31), "2002-01-31"},
        {"text escaped", QStringLiteral("a\\b\tc\nd\re"), "a\\\\b\\tc\\nd\\re"},
        {"Polish letters as UTF-8", QStringLiteral("Żółć"), "\xc5\xbb\xc3\xb3\xc5\x82\xc4\x87"},
        {"a text that looks like the end of data", QStringLiteral("\\."), "\\\\."},
    };
    auto copied = [](const QVariant& value) {
        QByteArray out("x\t");  // added after what a row already holds
        pg::appendCopyText(out, value);
        return out.mid(2);
    };
    for (const auto& c : cases)
        EXPECT_EQ(copied(c.value), c.expected) << c.what;
    QByteArray row;
    EXPECT_THROW(pg::appendCopyText(row, std::numeric_limits<double>::quiet_NaN()), Error);
}

TEST(ServerAddress, ReadsTheAddressAndNeverAPassword)
{
    const ServerAddress a = ServerAddress::parse(QStringLiteral("postgres://kadry@serwer:5433/place?schemat=t1_"));
    EXPECT_EQ(a.user, QStringLiteral("kadry"));
    EXPECT_EQ(a.host, QStringLiteral("serwer"));
    EXPECT_EQ(a.port, 5433);
    EXPECT_EQ(a.database, QStringLiteral("place"));
    EXPECT_EQ(a.programSchema(), QStringLiteral("t1_prog"));
    EXPECT_EQ(a.companySchema(QStringLiteral("Firma")), QStringLiteral("t1_firma_firma"));
    EXPECT_EQ(ServerAddress::parse(a.url()).url(), a.url());
    EXPECT_EQ(ServerAddress::parse(QStringLiteral("postgres://root@:5432/test")).url(),
        QStringLiteral("postgres://root@:5432/test"));
    for (const char* bad :
        {"postgres://kadry:tajne@serwer/place", "mysql://a@b/c", "postgres://serwer/place", "postgres://a@b:99999/c",
            "postgres://a@b/", "postgres://a@b/c?schemat=x;DROP", "postgres://a@b/c?inne=1"}) {
        EXPECT_THROW(ServerAddress::parse(QString::fromLatin1(bad)), Error) << bad;
    }
}
