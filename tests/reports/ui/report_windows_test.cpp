/*
 * Exercises report windows and helpers, using ScriptedInteraction to record messages in place of
 * dialogs. ReportPreview is checked for paging, fit-to-width and fixed zoom, and PDF saving on a
 * laid-out Document. gridReport, gridColumns and gridRows are checked turning a QTableWidget's
 * visible columns into a ListReport. The TfmEksport window must refuse to export or open anything
 * until rows are prepared, then export and hand the file to an opener callback. The TfmKalkulator
 * calculator is checked keeping variables and history.
 */
#include "payroll/ui/calculator_window.h"
#include "reports/list_report.h"
#include "reports/ui/export_window.h"
#include "reports/ui/grid_report.h"
#include "reports/ui/report_preview.h"
#include "test_support.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// 120 single-cell rows are enough to need more than one page; the test asserts that before it
// relies on page 1.
reports::Document twoPages()
{
    reports::ListReport report;
    report.title = QStringLiteral("Próba");
    report.columns = {{QStringLiteral("Tekst"), QString(), 100}};
    QList<reports::ListRow> rows;
    for (int i = 0; i < 120; ++i)
        rows.append(reports::ListRow::single({QStringLiteral("wiersz %1").arg(i)}));
    report.setRows(rows);
    return reports::layoutList(report);
}

TEST(ReportPreview, PagesZoomAndPdf)
{
    ScriptedInteraction ui;
    const reports::Document doc = twoPages();
    ASSERT_GE(doc.pageCount(), 2);
    reports::ui::ReportPreview preview(doc, ui);
    EXPECT_EQ(preview.currentPage(), 0);
    preview.showPage(1);
    EXPECT_EQ(preview.currentPage(), 1);
    // An out-of-range page is ignored and the current page stays 1.
    preview.showPage(99);
    EXPECT_EQ(preview.currentPage(), 1);
    // the page opens as wide as the window's view, whatever the scale
    preview.show();
    // Runs the pending show and layout events so the viewport has its real width before the
    // fit-to-width check.
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.zoomBox()->currentText(), QStringLiteral("Szerokość strony"));
    // Fit-to-width must fill the viewport to within 60 pixels without going past it.
    EXPECT_LE(preview.pageImage()->pixmap().width(), preview.scrollArea()->viewport()->width());
    EXPECT_GT(preview.pageImage()->pixmap().width(), preview.scrollArea()->viewport()->width() - 60);
    preview.setZoom(1.0);
    const int width = preview.pageImage()->pixmap().width();
    // Doubling the scale doubles the pixmap width, allowing 2 pixels for rounding.
    preview.setZoom(2.0);
    EXPECT_NEAR(preview.pageImage()->pixmap().width(), width * 2, 2);
    QTemporaryDir dir;
    ASSERT_TRUE(preview.savePdf(dir.filePath(QStringLiteral("p.pdf"))));
    QFile pdf(dir.filePath(QStringLiteral("p.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    // An unwritable path makes savePdf return false and report the failure through ui rather than
    // throw.
    EXPECT_FALSE(preview.savePdf(QStringLiteral("/no/such/folder/p.pdf")));
    EXPECT_FALSE(ui.messages.isEmpty());
}

TEST(GridReport, PrintsTheVisibleColumnsOfAGrid)
{
    // Two rows and three columns. Column 1 is hidden, so it must appear neither in the report
    // columns nor in the printed texts.
    QTableWidget grid(2, 3);
    grid.setHorizontalHeaderLabels(
        {QStringLiteral("Nazwisko"), QStringLiteral("Ukryta"), QStringLiteral("Płace|Brutto")});
    grid.setColumnHidden(1, true);
    for (int r = 0; r < 2; ++r) {
        grid.setItem(r, 0, new QTableWidgetItem(QStringLiteral("Nowak %1").arg(r)));
        grid.setItem(r, 1, new QTableWidgetItem(QStringLiteral("x")));
        auto* amount = new QTableWidgetItem;
        // Setting a double through EditRole is what makes the column an Amount column.
        amount->setData(Qt::EditRole, 1000.5);
        grid.setItem(r, 2, amount);
    }
    const reports::ListReport report = reports::ui::gridReport(grid, QStringLiteral("Lista"));
    ASSERT_EQ(report.columns.size(), 2);
    // The header "Płace|Brutto" is split at the pipe into a group and a title.
    EXPECT_EQ(report.columns.at(1).group, QStringLiteral("Płace"));
    EXPECT_EQ(report.columns.at(1).title, QStringLiteral("Brutto"));
    EXPECT_EQ(report.columns.at(1).format, reports::CellFormat::Amount);
    const QStringList texts = reports::layoutList(report).texts(0);
    // "2 001,00" is the two rows of 1000.5 added together, printed with a space between thousands
    // and two decimals after the comma.
    EXPECT_TRUE(texts.contains(QStringLiteral("2 001,00")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Ukryta")));

    // Only the two visible columns are returned.
    EXPECT_EQ(reports::ui::gridColumns(grid, {QStringLiteral("IDPrac")}).size(), 2);
    // Each row has one cell per visible column, so also two.
    EXPECT_EQ(reports::ui::gridRows(grid).first().size(), 2);
}

TEST(ExportWindow, ExportsAndOpensOnlyWhatWasPrepared)
{
    ScriptedInteraction ui;
    reports::ui::TfmEksport window(ui);
    // With titles but no rows the export button stays disabled and opening only reports that the
    // file is not yet prepared.
    window.PrzepiszDoListView({{QStringLiteral("A"), QStringLiteral("A")}}, {}, QString());
    EXPECT_FALSE(window.exportButton()->isEnabled());
    window.openInSpreadsheet([](const QString&) { return true; });
    EXPECT_TRUE(ui.messages.last().endsWith(QStringLiteral(" nie jest jeszcze przygotowany")));

    window.PrzepiszDoListView(
        {{QStringLiteral("IDPrac"), QStringLiteral("ID")}, {QStringLiteral("N"), QStringLiteral("Nazwisko")}},
        {{1, QStringLiteral("Nowak")}, {2, QStringLiteral("Kowalski")}}, QString());
    EXPECT_TRUE(window.exportButton()->isEnabled());
    // The view shows the same "Numer ID" renaming that the export copy applies to the IDPrac
    // column.
    EXPECT_EQ(window.copyView()->horizontalHeaderItem(0)->text(), QStringLiteral("Numer ID"));
    EXPECT_EQ(window.copyView()->rowCount(), 2);
    QTemporaryDir dir;
    // exportTo remembers the written path; openInSpreadsheet then passes that path to the opener.
    ASSERT_TRUE(window.exportTo(dir.filePath(QStringLiteral("Dane.XLS"))));
    QString opened;
    // An opener that returns false makes the window report that the file cannot be opened, naming
    // it.
    window.openInSpreadsheet([&](const QString& file) {
        opened = file;
        return false;
    });
    EXPECT_EQ(opened, dir.filePath(QStringLiteral("Dane.XLS")));
    EXPECT_EQ(
        ui.messages.last(), QStringLiteral("Arkusz MS Excel ") + opened + QStringLiteral("\r nie może być otwarty"));
}

TEST(Calculator, KeepsVariablesAndHistory)
{
    // Variables persist between calculations, "0,2" is read with a comma as the decimal separator,
    // and Return in the input line calculates and adds to the history.
    payroll::ui::TfmKalkulator calculator;
    EXPECT_EQ(calculator.calculate(QStringLiteral("a=2500")), 2500);
    EXPECT_EQ(calculator.calculate(QStringLiteral("a*0,2")), 500);
    EXPECT_EQ(calculator.result()->text(), QStringLiteral("500"));
    calculator.line()->setText(QStringLiteral("a/3"));
    QTest::keyClick(calculator.line(), Qt::Key_Return);
    EXPECT_EQ(calculator.history()->count(), 3);
    // The newest calculation is item 0; 2500 / 3 is shown to two decimals as "833,33".
    EXPECT_TRUE(calculator.history()->item(0)->text().startsWith(QStringLiteral("a/3 = 833,33")));
    // Unbalanced parentheses put an error text in the result label instead of a number.
    calculator.calculate(QStringLiteral("(1"));
    EXPECT_EQ(calculator.result()->text(), QStringLiteral("Niezgodna ilość nawiasów"));
}

}  // namespace
}  // namespace zelbor::test
