/*
 * Builds bank-transfer printouts from bank list rows and the company account. bankStatementReport
 * is a list report with numbered lines and the total in words. transferOrders makes one page per
 * employee with four stacked copies of a transfer order, marked A to D. preprintedTransferOrders
 * places only the values, four times per page, for printing onto ready forms shifted by the given
 * margins. The text and frame helpers build the form items both of them use.
 */
#include "payments/bank_printouts.h"

#include "common/amount_in_words.h"
#include "common/number_format.h"

namespace zelbor::payments {

reports::ListReport bankStatementReport(
    const CompanyAccount& company, const QList<BankListRow>& rows, const QString& bankName)
{
    reports::ListReport report;
    report.title = QStringLiteral("Zestawienie wynagrodzeń wypłacanych z banku");
    report.headerLines = {QStringLiteral("Zestawienie kwot do realizacji przelewów"), company.nazwaFirmy};
    // The street line is left out when the company has no street; the postal-code line and the
    // bank line always follow.
    if (!company.ulica.isEmpty()) {
        report.headerLines << QStringLiteral("ul.: ") + company.ulica + QStringLiteral(" m.: ") + company.dom
                + QStringLiteral(" lok.:") + company.lokal;
    }
    report.headerLines << company.kod + QLatin1Char(' ') + company.miejscowosc << QStringLiteral("BANK: ") + bankName;
    // Only the amount column has a number format; the other columns show text as given.
    report.columns = {{QStringLiteral("Lp."), QString(), 12}, {QStringLiteral("Nr ewid."), QString(), 18},
        {QStringLiteral("Nazwisko i imię"), QString(), 60},
        {QStringLiteral("Kwota przelewu"), QString(), 30, reports::CellFormat::Amount, true},
        {QStringLiteral("Numer rachunku bankowego"), QString(), 60}};
    QList<reports::ListRow> lines;
    double total = 0;
    for (const BankListRow& row : rows) {
        // The line number comes from the lines already added, so the first row is "1." and the
        // second "2.".
        const QString number = QString::number(lines.size() + 1) + QLatin1Char('.');
        lines << reports::ListRow::single({number, row.pracowni, row.nazIm(), row.doWyplaty, row.rachunek});
        // The total is summed in the same pass and written in words below the table; with no rows
        // it is 0.
        total += row.doWyplaty;
    }
    report.setRows(lines);
    report.closingLines = {QString(), QStringLiteral("Słownie zł: ") + KwotaSlownie(total)};
    return report;
}

namespace {

using reports::FormItem;

// Every text item has the same height of 5, so only position, width, font and alignment vary.
FormItem text(double x, double y, double w, const QString& value, reports::FontRole font = reports::FontRole::Normal,
    reports::Align align = reports::Align::Left)
{
    return FormItem{QRectF(x, y, w, 5), value, font, align, FormItem::Shape::Text};
}

FormItem frame(double x, double y, double w, double h)
{
    // A frame carries no text, only its rectangle.
    return FormItem{
        QRectF(x, y, w, h), QString(), reports::FontRole::Normal, reports::Align::Left, FormItem::Shape::Frame};
}

// One part of the four-part order, its top at `y`.
void orderPart(QList<FormItem>& items, double y, QChar part, const CompanyAccount& company, const BankListRow& row,
    const TransferText& t)
{
    // Each part is a frame 190 wide and 66 high at x 10, and every item is offset from its top, so
    // changing y moves the whole part.
    const double x = 10, w = 190;
    items << frame(x, y, w, 66);
    items << text(x + 2, y + 1, 120, QStringLiteral("POLECENIE PRZELEWU"), reports::FontRole::Bold)
          << text(x + w - 20, y + 1, 18, QString(part), reports::FontRole::Title, reports::Align::Right)
          << text(x + 130, y + 1, 30, QStringLiteral("Pł. kas."));
    items << text(x + 2, y + 8, 80, QStringLiteral("W ciężar rachunku"), reports::FontRole::Bold)
          << text(x + 2, y + 13, 40, QStringLiteral("Nazwa dłużnika:")) << text(x + 42, y + 13, 145, company.nazwaFirmy)
          << text(x + 2, y + 18, 40, QStringLiteral("w (Banku)")) << text(x + 42, y + 18, 145, company.bank)
          << text(x + 2, y + 23, 40, QStringLiteral("Nr r-ku")) << text(x + 42, y + 23, 145, company.nrRach);
    items << text(x + 2, y + 29, 80, QStringLiteral("Na dobro rachunku"), reports::FontRole::Bold)
          << text(x + 2, y + 34, 40, QStringLiteral("Nazwa wierzyciela:")) << text(x + 42, y + 34, 145, row.nazIm())
          << text(x + 42, y + 38, 145, row.adr1()) << text(x + 42, y + 42, 145, row.adr2())
          << text(x + 2, y + 47, 40, QStringLiteral("w (Banku)")) << text(x + 42, y + 47, 145, row.nazwa)
          << text(x + 2, y + 52, 40, QStringLiteral("Nr r-ku")) << text(x + 42, y + 52, 145, row.rachunek);
    // The amount goes through formatAmount and is bold; the date prints as yyyy-MM-dd.
    items << text(x + 2, y + 58, 20, QStringLiteral("Kwota"))
          << text(x + 22, y + 58, 35, formatAmount(row.doWyplaty), reports::FontRole::Bold)
          << text(x + 60, y + 58, 20, QStringLiteral("Tytułem")) << text(x + 80, y + 58, 70, t.title)
          << text(x + 152, y + 58, 12, QStringLiteral("Data"))
          << text(x + 164, y + 58, 24, t.date.toString(QStringLiteral("yyyy-MM-dd")));
    items << text(x + 2, y + 62, 80, QStringLiteral("(pieczęć zleceniodawcy i podpis)"), reports::FontRole::Small)
          << text(x + 110, y + 62, 40, QStringLiteral("Stempel banku"), reports::FontRole::Small)
          << text(x + w - 12, y + 62, 10, QStringLiteral("2"), reports::FontRole::Small, reports::Align::Right);
}

}  // namespace

reports::FormReport transferOrders(
    const CompanyAccount& company, const QList<BankListRow>& rows, const TransferText& text)
{
    reports::FormReport report;
    report.title = QStringLiteral("Polecenie przelewu");
    for (const BankListRow& row : rows) {
        reports::FormPage page;
        // The part letters are taken in order by the loop index.
        const QString parts = QStringLiteral("ABCD");
        for (int i = 0; i < 4; ++i)
            orderPart(page.items, 8 + i * 70, parts.at(i), company, row, text);
        report.pages << page;
    }
    return report;
}

reports::FormReport preprintedTransferOrders(const CompanyAccount& company, const QList<BankListRow>& rows,
    const TransferText& t, int leftMarginMm, int topMarginMm)
{
    reports::FormReport report;
    report.title = QStringLiteral("Polecenie przelewu");
    // The margins apply to the whole report, so the print can be shifted to fit the forms without
    // moving any item.
    report.marginMm = QPointF(leftMarginMm, topMarginMm);
    // The company address is the same for every row, so it is built once before the loop.
    const QString companyAddress = company.kod + QLatin1Char(' ') + company.miejscowosc + QStringLiteral(", ")
        + company.ulica + QLatin1Char(' ') + company.dom + QLatin1Char(' ') + company.lokal;
    for (const BankListRow& row : rows) {
        reports::FormPage page;
        for (int copy = 0; copy < 4; ++copy) {
            // Copies step by 74, with tops at 0, 74, 148 and 222; no frames or labels are drawn,
            // only values.
            const double y = copy * 74.0;
            page.items << text(8, y + 4, 120, company.nazwaFirmy) << text(8, y + 9, 120, companyAddress)
                       << text(8, y + 16, 30, company.kierZ()) << text(40, y + 16, 90, company.rachZ())
                       << text(8, y + 26, 120, row.nazIm())
                       << text(8, y + 31, 120, row.adr1() + QStringLiteral(", ") + row.adr2())
                       << text(8, y + 38, 30, row.kierO()) << text(40, y + 38, 90, row.rachO())
                       << text(135, y + 38, 45, formatAmount(row.doWyplaty), reports::FontRole::Bold,
                              reports::Align::Right)
                       << text(8, y + 48, 120, t.title)
                       << text(135, y + 48, 45, t.date.toString(QStringLiteral("yyyy-MM-dd")));
        }
        report.pages << page;
    }
    return report;
}

}  // namespace zelbor::payments
