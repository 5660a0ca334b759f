// The schema in src/db/table_catalog_data.cpp checked against the published
// table layouts (a JSON file named by ZELBOR_LAYOUTS): names, field order,
// types, widths, keys and indexes. Deliberate differences are listed here.

#include "db/table_catalog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>

#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::db {
namespace {

// The layouts named by ZELBOR_LAYOUTS, else the copy in tests/data; a
// missing or unreadable file fails the test.
QJsonArray layouts()
{
    QString path = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZELBOR_LAYOUTS"));
    if (path.isEmpty())
        path = test::testDataPath(QStringLiteral("tables.json"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "published layouts missing: " << path.toStdString();
        return {};
    }
    const QJsonArray tables
        = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("tables")).toArray();
    if (tables.isEmpty())
        ADD_FAILURE() << "no tables in " << path.toStdString();
    return tables;
}

std::optional<TableDescription> described(const QJsonObject& layout)
{
    static const std::map<QString, PeriodFamily> families = {{QStringLiteral("PAyyyymm"), PeriodFamily::PA},
        {QStringLiteral("PByyyymm"), PeriodFamily::PB}, {QStringLiteral("PLyyyymm"), PeriodFamily::PL},
        {QStringLiteral("PKyyyymm"), PeriodFamily::PK}, {QStringLiteral("ZLyyyymm"), PeriodFamily::ZLmc},
        {QStringLiteral("ZLyyyy"), PeriodFamily::ZLrok}, {QStringLiteral("ROKyyyy"), PeriodFamily::ROK},
        {QStringLiteral("PRyyyy"), PeriodFamily::PR}, {QStringLiteral("PSyyyy"), PeriodFamily::PS},
        {QStringLiteral("SKyyyy"), PeriodFamily::SK}, {QStringLiteral("CPyyyy"), PeriodFamily::CP}};
    const QString name = layout.value(QStringLiteral("table")).toString();
    if (auto family = families.find(name); family != families.end())
        return catalog::periodTemplate(family->second);
    if (name == QLatin1String("MENU"))
        return catalog::menuTable(layout.value(QStringLiteral("layout")).toString() == QLatin1String("old")
                ? MenuLayout::Old
                : MenuLayout::New);
    return catalog::findFixed(layout.value(QStringLiteral("file")).toString());
}

QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::Alpha: return QStringLiteral("alpha");
    case FieldType::LongInt: return QStringLiteral("long integer");
    case FieldType::ShortInt: return QStringLiteral("short integer");
    case FieldType::Number: return QStringLiteral("number");
    case FieldType::Logical: return QStringLiteral("logical");
    case FieldType::Date: return QStringLiteral("date");
    case FieldType::Time: return QStringLiteral("time");
    case FieldType::AutoInc: return QStringLiteral("autoincrement");
    case FieldType::Memo: return QStringLiteral("memo");
    case FieldType::FormattedMemo: return QStringLiteral("formatted memo");
    }
    return {};
}

QStringList strings(const QJsonValue& array)
{
    QStringList result;
    for (const auto& v : array.toArray())
        result << v.toString();
    return result;
}

// The password field holds a salted hash instead of the password itself.
int expectedWidth(const QString& table, const QString& field, int published)
{
    if (table == QLatin1String("UZYTKOWN") && field == QLatin1String("Haslo"))
        return 128;
    return published;
}

// Fields the program adds after a table's published ones, for rules the
// published layout cannot express.
QStringList ownFields(const QString& table)
{
    if (table == QLatin1String("SKLPOD"))
        return {QStringLiteral("ProcUbZOdl"), QStringLiteral("UbZOgr"), QStringLiteral("ProgWMc"),
            QStringLiteral("UlgaMlLimit"), QStringLiteral("UlgaMlWiek")};
    if (table == QLatin1String("SKLZUS"))
        return {QStringLiteral("MinPodst"), QStringLiteral("WiekK"), QStringLiteral("WiekM"),
            QStringLiteral("McPoUrlopie")};
    if (table == QLatin1String("SKLADNIK"))
        return {QStringLiteral("PodstZUS")};
    if (table == QLatin1String("Kartap"))
        return {QStringLiteral("PrzychZwRok"), QStringLiteral("PowrotUrlop")};
    if (table == QLatin1String("PByyyymm") || table == QLatin1String("ROKyyyy"))
        return {QStringLiteral("PrzychZw")};
    if (table == QLatin1String("PARAM"))
        return {QStringLiteral("DniArch")};
    return {};
}

TEST(LayoutConformance, EveryPublishedTableIsDescribedAsPublished)
{
    const QJsonArray tables = layouts();
    ASSERT_FALSE(tables.isEmpty());
    for (const auto& value : tables) {
        const QJsonObject layout = value.toObject();
        const QString name = layout.value(QStringLiteral("table")).toString();
        SCOPED_TRACE(name.toStdString());
        const auto table = described(layout);
        ASSERT_TRUE(table.has_value()) << "no description";

        const QJsonArray fields = layout.value(QStringLiteral("fields")).toArray();
        if (fields.isEmpty()) {
            // known from use only: the description names the fields the program relies on
            EXPECT_FALSE(table->fields.isEmpty());
        } else {
            const QStringList own = ownFields(name);
            ASSERT_EQ(table->fields.size(), fields.size() + own.size());
            for (int i = 0; i < own.size(); ++i)
                EXPECT_EQ(table->fields.at(fields.size() + i).name, own.at(i));
            for (int i = 0; i < fields.size(); ++i) {
                const QJsonObject f = fields.at(i).toObject();
                const Field& ours = table->fields.at(i);
                EXPECT_EQ(ours.name, f.value(QStringLiteral("name")).toString());
                EXPECT_EQ(typeName(ours.type), f.value(QStringLiteral("type")).toString()) << ours.name.toStdString();
                if (ours.type == FieldType::Alpha) {
                    EXPECT_EQ(ours.size, expectedWidth(name, ours.name, f.value(QStringLiteral("size")).toInt()))
                        << ours.name.toStdString();
                }
            }
        }

        const QStringList key = strings(layout.value(QStringLiteral("primary_key")));
        if (!key.isEmpty()) {
            EXPECT_EQ(table->primaryKey, key);
        }

        const QJsonArray indexes = layout.value(QStringLiteral("indexes")).toArray();
        EXPECT_EQ(table->indexes.size(), indexes.size());
        for (const auto& i : indexes) {
            const QJsonObject index = i.toObject();
            const QStringList indexFields = strings(index.value(QStringLiteral("fields")));
            const QString indexName = index.value(QStringLiteral("name")).isString()
                ? index.value(QStringLiteral("name")).toString()
                : indexFields.join(QLatin1Char('_'));
            const auto ours = std::find_if(
                table->indexes.cbegin(), table->indexes.cend(), [&](const Index& x) { return x.name == indexName; });
            ASSERT_NE(ours, table->indexes.cend()) << indexName.toStdString();
            EXPECT_EQ(ours->fields, indexFields);
            EXPECT_EQ(ours->uniqueness == Uniqueness::Unique, index.value(QStringLiteral("unique")).toBool());
        }
    }
}

TEST(LayoutConformance, EveryDescriptionIsAPublishedTable)
{
    const QJsonArray tables = layouts();
    ASSERT_FALSE(tables.isEmpty());
    QStringList files;
    for (const auto& value : tables)
        files << value.toObject().value(QStringLiteral("file")).toString();
    for (const auto& table : catalog::fixedTables())
        EXPECT_TRUE(table.ownTable || files.contains(table.fileName, Qt::CaseInsensitive))
            << table.fileName.toStdString();
}

TEST(TableCatalog, FindsTablesByNameOrFileName)
{
    ASSERT_TRUE(catalog::findFixed(QStringLiteral("kartap.db")));
    EXPECT_EQ(catalog::findFixed(QStringLiteral("KARTAP"))->name, QStringLiteral("KartaP"));
    EXPECT_EQ(catalog::describe(QStringLiteral("PB200201.db"))->name, QStringLiteral("PB200201"));
    EXPECT_EQ(catalog::describe(QStringLiteral("pb200201"))->fields.size(), 61);  // 60 published and PrzychZw
    EXPECT_EQ(catalog::describe(QStringLiteral("Menu.db"))->fields.size(), 16);
    EXPECT_FALSE(catalog::describe(QStringLiteral("NoSuchTable")));
    // PAyyyymm: Stala is true when no value is given
    const auto pa = catalog::periodTable(PeriodFamily::PA, 2000, 7);
    ASSERT_EQ(pa.defaults.size(), 1);
    EXPECT_EQ(pa.defaults.first().field, QStringLiteral("Stala"));
    EXPECT_EQ(pa.fileName, QStringLiteral("PA200007.db"));
    // the working time table keeps one row per employee and month
    const auto cp = catalog::periodTable(PeriodFamily::CP, 2002);
    const auto unique = std::find_if(
        cp.indexes.cbegin(), cp.indexes.cend(), [](const Index& i) { return i.name == QLatin1String("IDPracMR"); });
    ASSERT_NE(unique, cp.indexes.cend());
    EXPECT_EQ(unique->uniqueness, Uniqueness::Unique);
}

}  // namespace
}  // namespace zelbor::db
