/*
 * Checks the export of the PIT declaration rows into the DANEPIT table and the DanePIT.DBF file
 * written from it. exportYear chains three calls: PrzygotujDanePIT builds the rows, pitContext
 * sets the period and dates, and EksportujDanePIT fills DANEPIT and returns its records.
 * writeDanePitDbf then turns the table into a dBase file. The file is read back once with the
 * project's dBase reader and once byte by byte with readRawDbase, so the padding and encoding can
 * be checked.
 */
#include "annual/pit11.h"
#include "annual/pit_export.h"
#include "app/company_session.h"
#include "common/char_conversion.h"
#include "db/dbase_file.h"
#include "db/store.h"
#include "db/table_creator.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// DEMO's January 2002 in the annual register, exported for the PIT
// programs.
class PitExport : public ::testing::Test
{
protected:
    // The period is the whole of 2002, and the third date is 20 January 2003; every record's
    // FOD/FDO derives from these unless the hiring date is later.
    QList<QVariantMap> exportYear()
    {
        const auto rows = annual::PrzygotujDanePIT(*demo, 2002, annual::DeclarationAddress::Registered, false);
        const auto context
            = annual::pitContext(*demo, 2002, QDate(2002, 1, 1), QDate(2002, 12, 31), QDate(2003, 1, 20), true);
        // Returns the records now in DANEPIT, the same rows that writeDanePitDbf copies later.
        return annual::EksportujDanePIT(*demo, context, rows);
    }

    // Gives an empty map when no record has that IDPrac, so the checks then compare against null
    // values and fail.
    static QVariantMap recordOf(const QList<QVariantMap>& records, qint64 idPrac)
    {
        for (const QVariantMap& r : records) {
            if (r.value(QStringLiteral("IDPrac")).toLongLong() == idPrac)
                return r;
        }
        return {};
    }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openDemoJanuary(home, ui, {{1, 2}, true, false, true});
};

// A record per person: the period from the hiring date when later, the
// totals as OS + BO, the marks; the table of the first layout gets its
// later fields; a second export replaces the records.
TEST_F(PitExport, FillsDanePitFromTheDeclarationRows)
{
    // Creates DANEPIT in its first layout, without DOCHOD, so the export must add the later
    // columns itself.
    db::TworzTabeleDanePIT(demo->store());  // the layout without the totals
    EXPECT_FALSE(demo->store().columns(QStringLiteral("DANEPIT")).contains(QStringLiteral("DOCHOD")));
    // One hiring date falls inside the year and one before it, covering both branches of the
    // period start.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET DataZatr = '2002-03-01' WHERE IDPrac = 1"));
    demo->store().exec(QStringLiteral("UPDATE KartaP SET DataZatr = '1999-05-01' WHERE IDPrac = 2"));

    // Exporting twice and still getting one record per row shows that the second export replaced
    // the first rather than appending to it.
    exportYear();
    const auto records = exportYear();
    const auto rows = annual::PrzygotujDanePIT(*demo, 2002, annual::DeclarationAddress::Registered, false);
    ASSERT_EQ(records.size(), rows.size());
    EXPECT_TRUE(demo->store().columns(QStringLiteral("DANEPIT")).contains(QStringLiteral("DOCHOD")));

    const QVariantMap hired = recordOf(records, 1);
    // Hired 1 March 2002, after the period start, so FOD becomes the hiring date; FODX and FDOX
    // hold the same dates as day-month-year text.
    EXPECT_EQ(db::toDate(hired.value(QStringLiteral("FOD"))), QDate(2002, 3, 1));
    EXPECT_EQ(hired.value(QStringLiteral("FODX")).toString(), QStringLiteral("01-03-2002"));
    EXPECT_EQ(hired.value(QStringLiteral("FDOX")).toString(), QStringLiteral("31-12-2002"));
    // Hired in 1999, so FOD stays at the period start.
    EXPECT_EQ(db::toDate(recordOf(records, 2).value(QStringLiteral("FOD"))), QDate(2002, 1, 1));
    for (const QVariantMap& row : rows) {
        const QVariantMap r = recordOf(records, row.value(QStringLiteral("IDPrac")).toLongLong());
        auto n = [&](const QVariantMap& m, const char* f) { return m.value(QString::fromLatin1(f)).toDouble(); };
        EXPECT_DOUBLE_EQ(n(r, "BRUTTO"), n(row, "BruttoOS") + n(row, "BruttoBO"));
        // DOCHOD sums the two DochOp columns of the source row.
        EXPECT_DOUBLE_EQ(n(r, "DOCHOD"), n(row, "DochOpOS") + n(row, "DochOpBO"));
        EXPECT_DOUBLE_EQ(n(r, "ZaliczkaBO"), n(row, "ZaliczkaBO"));
        // The marks are the same for every record under this context.
        EXPECT_TRUE(r.value(QStringLiteral("KU1")).toBool());
        EXPECT_FALSE(r.value(QStringLiteral("KU2")).toBool());
        EXPECT_TRUE(r.value(QStringLiteral("PitRT")).toBool());
        EXPECT_FALSE(r.value(QStringLiteral("PitRN")).toBool());
        // NazwaUS copies the row's tax office name, including when it is empty.
        EXPECT_EQ(r.value(QStringLiteral("NazwaUS")), row.value(QStringLiteral("Nazwa")));
    }
}

// DanePIT.DBF read back: the table's fields in order under dBase names,
// the types, the values and the Polish letters.
TEST_F(PitExport, DbaseCopyHoldsTheWholeTable)
{
    // Polish letters in the surname and town test the encoding of the character fields.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET Nazwisko = 'Żółkiewski', Miejscowosc = 'Łódź' "
                                      "WHERE IDPrac = 1"));
    const auto records = exportYear();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(annual::kDanePitFile);
    annual::writeDanePitDbf(*demo, path);

    const db::DbaseTable table = db::readDbaseFile(path);
    const auto fields = annual::danePitFields();
    ASSERT_EQ(table.fields.size(), fields.size());
    // Pins the field count, so adding or removing a DANEPIT column must be matched in
    // danePitFields.
    ASSERT_EQ(fields.size(), 69);
    EXPECT_EQ(table.fields.last().name, QStringLiteral("UBZDR"));
    EXPECT_EQ(table.fields.at(1).name, QStringLiteral("FNIP"));
    // Field order follows the table: FNIP second, FOD third as a dBase date field, FODX at index
    // 60 as character, UBZDR last.
    EXPECT_EQ(table.fields.at(2).type, 'D');  // FOD
    EXPECT_EQ(table.fields.at(60).name, QStringLiteral("FODX"));
    EXPECT_EQ(table.fields.at(60).type, 'C');
    // Compared by index, so the file must keep the record order of the returned list.
    ASSERT_EQ(table.rows.size(), records.size());
    for (int i = 0; i < records.size(); ++i) {
        const QVariantMap& dbf = table.rows.at(i);
        EXPECT_EQ(dbf.value(QStringLiteral("NAZWISKO")), records.at(i).value(QStringLiteral("Nazwisko")));
        // Compared within 0.001 because the value passes through the file's fixed-width numeric
        // field.
        EXPECT_NEAR(dbf.value(QStringLiteral("BRUTTO")).toDouble(),
            records.at(i).value(QStringLiteral("BRUTTO")).toDouble(), 0.001);
        EXPECT_EQ(dbf.value(QStringLiteral("FOD")).toDate(), db::toDate(records.at(i).value(QStringLiteral("FOD"))));
        EXPECT_TRUE(dbf.value(QStringLiteral("KU1")).toBool());
    }
    QVariantMap first;
    for (const QVariantMap& r : table.rows) {
        if (r.value(QStringLiteral("IDPRAC")).toLongLong() == 1)
            first = r;
    }
    EXPECT_EQ(first.value(QStringLiteral("NAZWISKO")).toString(), QStringLiteral("Żółkiewski"));
    // MIEJSCOWOS is the town column cut to the ten-character dBase field name limit.
    EXPECT_EQ(first.value(QStringLiteral("MIEJSCOWOS")).toString(), QStringLiteral("Łódź"));
}

// Both files name the payer's tax office from its dictionary row; an
// employee without a birth date and an empty amount are spaces in the
// dBase file, as dBase III writes them (read byte by byte, not with the
// writer's library).
TEST_F(PitExport, TheTaxOfficeAndBlankValuesAsTheFormatsWantThem)
{
    // A NULL birth date must come out blank in the file, not as a zero date.
    demo->store().exec(QStringLiteral("UPDATE KartaP SET DataUR = NULL WHERE IDPrac = 1"));
    const auto records = exportYear();
    // Every record carries the payer's office name taken from the dictionary row, whatever the
    // employee's own office.
    const QString office = QStringLiteral("Urząd Skarbowy Warszawa-Mokotów");
    for (const QVariantMap& r : records)
        EXPECT_EQ(r.value(QStringLiteral("FNazwaUS")).toString(), office);
    // Blanked in DANEPIT after the export, so the writer itself meets a NULL amount.
    demo->store().exec(QStringLiteral("UPDATE DANEPIT SET ZALICZKA = NULL WHERE IDPrac = 1"));

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(annual::kDanePitFile);
    annual::writeDanePitDbf(*demo, path);
    const RawDbase dbf = readRawDbase(path);
    ASSERT_EQ(dbf.records.size(), records.size());
    int first = -1;
    for (int i = 0; i < dbf.records.size(); ++i) {
        // Character fields hold Windows-1250 bytes padded on the right with spaces to the width of
        // 50.
        EXPECT_EQ(dbf.value(i, "FNAZWAUS"), toWindows1250(office).leftJustified(50, ' '));
        // Trimmed because the raw field bytes include padding; the record index of employee 1 is
        // kept for the checks below.
        if (dbf.value(i, "IDPRAC").trimmed() == "1")
            first = i;
    }
    // Guards the checks below, which would otherwise index record -1.
    ASSERT_GE(first, 0);
    // An empty date is eight spaces, the width of a dBase date field; an empty amount fills its
    // 20-byte field with spaces.
    EXPECT_EQ(dbf.value(first, "DATAUR"), QByteArray(8, ' '));
    EXPECT_EQ(dbf.value(first, "ZALICZKA"), QByteArray(20, ' '));
    // DATAURX, the text form of the date, is blank too once trimmed.
    EXPECT_EQ(dbf.value(first, "DATAURX").trimmed(), QByteArray());
}

}  // namespace
}  // namespace zelbor::test
