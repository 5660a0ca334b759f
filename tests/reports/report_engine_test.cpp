/*
 * Checks the amount and cell formatting, then the layout engine that turns a ListReport or a
 * FormReport into a Document of pages. Each page holds DrawOps placed in millimetres, with text,
 * font and scale. The tests read the texts back page by page and compare positions with the page
 * size, the margins and the line heights. The last test writes a PDF and reads it through the
 * external pdftotext tool.
 */
#include "common/number_format.h"
#include "reports/form_report.h"
#include "reports/list_report.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::reports {
namespace {

TEST(AmountFormat, SpacesBetweenThousandsAndACommaBeforeGrosze)
{
    // Amounts round to two places, so 999.999 prints as "1 000,00" and -0.004 prints as "0,00"
    // with no minus sign. A null value and an empty string print as nothing, and the numeric
    // string "97.6" is parsed as a number.
    const std::vector<std::pair<QVariant, const char*>> cases = {{1234.5, "1 234,50"}, {-1234.5, "-1 234,50"},
        {0.0, "0,00"}, {1000000.0, "1 000 000,00"}, {999.999, "1 000,00"}, {-0.004, "0,00"}, {12.3, "12,30"},
        {QVariant(), ""}, {QStringLiteral(""), ""}, {QStringLiteral("97.6"), "97,60"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatAmount(value), QString::fromUtf8(text)) << value.toString().toStdString();
    EXPECT_EQ(formatCell(12.5, CellFormat::Amount), QStringLiteral("12,50"));
    EXPECT_EQ(formatCell(QVariant(), CellFormat::Amount), QString());
    // Date cells keep only the date part of an ISO timestamp.
    EXPECT_EQ(formatCell(QStringLiteral("2002-01-31T00:00:00"), CellFormat::Date), QStringLiteral("2002-01-31"));
}

// Four columns: a name, two amount columns under the shared upper heading "Ubezpieczenia
// społeczne", and the payout. Every line of row i holds 97.6, 65.0 and 1000 + i, so sums are easy
// to predict. The printing time is fixed so the footer text is known.
ListReport sample(int rows, int linesPerRow = 1)
{
    ListReport report;
    report.title = QStringLiteral("Lista płac - styczeń");
    report.printedAtTime = QDateTime(QDate(2002, 1, 31), QTime(12, 0));
    report.columns = {{QStringLiteral("Nazwisko i imię"), QString(), 60},
        {QStringLiteral("ubezp. emeryt."), QStringLiteral("Ubezpieczenia społeczne"), 30, CellFormat::Amount, true},
        {QStringLiteral("ubezp. rentowe"), QStringLiteral("Ubezpieczenia społeczne"), 30, CellFormat::Amount, true},
        {QStringLiteral("Do wypłaty"), QString(), 30, CellFormat::Amount, true}};
    QList<ListRow> list;
    for (int i = 0; i < rows; ++i) {
        ListRow row;
        for (int l = 0; l < linesPerRow; ++l)
            row.lines.append({QStringLiteral("Pracownik %1 linia %2").arg(i + 1).arg(l + 1), 97.6, 65.0, 1000.0 + i});
        list.append(row);
    }
    report.setRows(list);
    return report;
}

// Finds the lowest text on a page, leaving out the footer's page number and printing time, so the
// body can be compared with the footer's top edge.
double bottomOfTexts(const Page& page)
{
    double bottom = 0;
    for (const auto& op : page.ops) {
        if (op.kind == DrawOp::Kind::Text && !op.text.startsWith(QLatin1String("Strona"))
            && !op.text.startsWith(QLatin1String("Wydrukowano")))
            bottom = std::max(bottom, op.mm.bottom());
    }
    return bottom;
}

TEST(ListReportLayout, BreaksPagesWithoutSplittingRowsAndNumbersThem)
{
    const Document doc = layoutList(sample(200, 3));
    ASSERT_GT(doc.pageCount(), 3);
    // The body must end above the footer band, one and a half small lines above the bottom margin.
    // The 0.01 mm allowance covers floating-point rounding.
    const double footerTop = doc.pageSizeMm().height() - kMarginMm - lineHeightMm(FontRole::Small) * 1.5;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList texts = doc.texts(p);
        EXPECT_TRUE(texts.contains(QStringLiteral("Strona %1").arg(p + 1)));
        EXPECT_TRUE(texts.contains(QStringLiteral("Wydrukowano: 2002-01-31 12:00")));
        EXPECT_LE(bottomOfTexts(doc.pages.at(p)), footerTop + 0.01) << "page " << p + 1;
        // headings repeat on every page, the title only on the first
        EXPECT_TRUE(texts.contains(QStringLiteral("Ubezpieczenia społeczne")));
        EXPECT_EQ(texts.contains(QStringLiteral("Lista płac - styczeń")), p == 0);
        // the three lines of a row stay on one page
        for (const QString& t : texts) {
            if (t.endsWith(QLatin1String("linia 1"))) {
                // Takes the first two words, for example "Pracownik 7" from "Pracownik 7 linia 1",
                // so the third line of the same row can be looked up on that page.
                const QString row = t.section(QLatin1Char(' '), 0, 1);
                EXPECT_TRUE(texts.contains(row + QStringLiteral(" linia 3"))) << t.toStdString();
            }
        }
    }
}

TEST(ListReportLayout, TwoLevelHeadingsAndSums)
{
    const Document doc = layoutList(sample(3));
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.texts(0);
    // The shared upper heading is drawn once across both of its columns, not once per column.
    EXPECT_EQ(texts.count(QStringLiteral("Ubezpieczenia społeczne")), 1);  // one heading over both columns
    EXPECT_TRUE(texts.contains(QStringLiteral("ubezp. emeryt.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("ubezp. rentowe")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Razem:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("292,80")));  // 3 x 97.60
    EXPECT_TRUE(texts.contains(QStringLiteral("3 003,00")));  // 1000 + 1001 + 1002
    EXPECT_TRUE(texts.contains(QStringLiteral("97,60")));
}

TEST(ListReportLayout, GroupsKeepTogetherAndCarryTheirSums)
{
    // sample(0) keeps the columns but no rows; the content comes from twelve groups of twelve
    // rows.
    ListReport report = sample(0);
    report.keepGroupsTogether = true;
    for (int g = 0; g < 12; ++g) {
        ListGroup group;
        group.header = QStringLiteral("Pracownik %1").arg(g + 1);
        group.footerLabel = QStringLiteral("Razem pracownik %1:").arg(g + 1);
        for (int i = 0; i < 12; ++i)
            group.rows.append(ListRow::single({QStringLiteral("Składnik %1").arg(i + 1), 1.0, 2.0, 10.0}));
        report.groups.append(group);
    }
    const Document doc = layoutList(report);
    ASSERT_GT(doc.pageCount(), 1);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList texts = doc.texts(p);
        for (int g = 0; g < 12; ++g) {
            // a group header and its footer stand on the same page
            if (texts.contains(QStringLiteral("Pracownik %1").arg(g + 1))) {
                EXPECT_TRUE(texts.contains(QStringLiteral("Razem pracownik %1:").arg(g + 1))) << g;
            }
        }
    }
    // The grand total on the last page is 12 groups × 12 rows × 10 = 1440, and each group's sum is
    // 12 × 10 = 120.
    EXPECT_TRUE(doc.texts(doc.pageCount() - 1).contains(QStringLiteral("1 440,00")));  // 12 x 12 x 10
    EXPECT_TRUE(doc.texts(0).contains(QStringLiteral("120,00")));  // one group's sum
}

TEST(ListReportLayout, WideListsAreNarrowedToThePage)
{
    ListReport report = sample(1);
    // A 400 mm column cannot fit on the page; every op must still end inside the right margin.
    report.columns[0].widthMm = 400;
    const Document doc = layoutList(report);
    for (const auto& op : doc.pages.first().ops)
        EXPECT_LE(op.mm.right(), doc.pageSizeMm().width() - kMarginMm + 0.01);
}

TEST(ListReportLayout, NumbersTooWideForTheirColumnShrinkInsteadOfLosingDigits)
{
    ListReport report;
    report.columns = {{QStringLiteral("Nazwisko i imię"), QString(), 10},
        {QStringLiteral("Do\nwypłaty"), QString(), 12, CellFormat::Amount, true}};
    // The 12 mm amount column is too narrow for this value at full size.
    report.setRows({ListRow::single({QStringLiteral("Bardzo długie nazwisko pracownika"), 12345678.9})});
    const Document doc = layoutList(report);
    const auto& ops = doc.pages.first().ops;
    auto opOf = [&](const QString& text) {
        const auto found = std::find_if(ops.cbegin(), ops.cend(),
            [&](const DrawOp& op) { return op.kind == DrawOp::Kind::Text && op.text == text; });
        EXPECT_NE(found, ops.cend()) << text.toStdString();
        return found == ops.cend() ? DrawOp() : *found;
    };
    const DrawOp amount = opOf(QStringLiteral("12 345 678,90"));
    // An amount keeps all its digits by drawing at a smaller scale, and the scaled width must fit
    // the cell. A name is cut instead and keeps scale 1.
    EXPECT_LT(amount.fontScale, 1.0);
    EXPECT_LE(textWidthMm(amount.text, amount.font) * amount.fontScale, amount.mm.width());
    EXPECT_DOUBLE_EQ(opOf(QStringLiteral("Bardzo długie nazwisko pracownika")).fontScale, 1.0);  // names are cut
    // a heading broken into lines is measured by its longest line and gets its lines' height
    const DrawOp heading = opOf(QStringLiteral("Do\nwypłaty"));
    // A heading with a line break is scaled to fit its longest line, and its cell is at least two
    // bold lines tall.
    EXPECT_DOUBLE_EQ(heading.fontScale, fittingScale(QStringLiteral("wypłaty"), FontRole::Bold, heading.mm.width()));
    EXPECT_GE(heading.mm.height(), 2 * lineHeightMm(FontRole::Bold) - 1e-9);
}

TEST(FormLayout, PlacesItemsByMillimetresWithMargins)
{
    FormReport form;
    form.title = QStringLiteral("POLECENIE PRZELEWU");
    form.marginMm = QPointF(6, 3);
    form.pages = {FormPage{{FormItem{QRectF(10, 20, 50, 5), QStringLiteral("Kwota")},
        FormItem{QRectF(0, 0, 100, 40), QString(), FontRole::Normal, Align::Left, FormItem::Shape::Frame}}}};
    const Document doc = layoutForm(form);
    ASSERT_EQ(doc.pageCount(), 1);
    // Item positions are offset by the form margin: (10, 20) plus (6, 3) gives (16, 23).
    EXPECT_EQ(doc.pages.first().ops.at(0).mm, QRectF(16, 23, 50, 5));
    EXPECT_EQ(doc.pages.first().ops.at(1).kind, DrawOp::Kind::Frame);
}

TEST(PdfOutput, HoldsTheTitlePolishTextAndAmounts)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // A missing pdftotext fails the test instead of skipping it.
    if (pdftotext.isEmpty())
        GTEST_FAIL() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lista.pdf"));
    // One hundred rows take more than one page. The last row's payout, 1000 + 99, shows up as "1
    // 099,00".
    layoutList(sample(100)).writePdf(file);
    QProcess p;
    p.start(pdftotext, {file, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Lista płac - styczeń")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ubezpieczenia społeczne")));
    EXPECT_TRUE(text.contains(QStringLiteral("1 099,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Strona 2")));
}

}  // namespace
}  // namespace zelbor::reports
