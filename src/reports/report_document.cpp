/*
 * Turns a Document's pages of millimetre-placed draw operations into painting on any QPainter and
 * into PDF bytes. Text width is measured at a fixed high resolution and converted to millimetres,
 * so layout code can fit texts before any device exists. fittingScale gives the factor that
 * paintPage later applies to a Text operation's pixel size. paintPage converts each rectangle with
 * the caller's dots per millimetre. writePdfTo drives it page by page on an A4 QPdfWriter with
 * zero margins, so millimetre zero is the paper's edge.
 */
#include "reports/report_document.h"

#include "common/checked_file.h"
#include "common/error.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace zelbor::reports {

namespace {

// Fonts are measured at this resolution; the page is laid out in
// millimetres, so the result holds for any device.
constexpr double kMeasureDpi = 1200.0;

QFont makeFont(double pointSize, bool bold)
{
    // Every role uses this one family. Kerning is off, so a width measured by textWidthMm does not
    // depend on letter pairs.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setKerning(false);
    return font;
}

int alignmentFlags(Align align)
{
    switch (align) {
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

QFont reportFont(FontRole role)
{
    switch (role) {
    case FontRole::Bold: return makeFont(8, true);
    case FontRole::Title: return makeFont(12, true);
    case FontRole::Small: return makeFont(7, false);
    case FontRole::Normal: break;
    }
    return makeFont(8, false);
}

double lineHeightMm(FontRole role)
{
    // points to millimetres, with room between lines
    return reportFont(role).pointSizeF() * 25.4 / 72.0 * 1.45;
}

double textWidthMm(const QString& text, FontRole role)
{
    QFont font = reportFont(role);
    // Sets a pixel size equal to the point size at kMeasureDpi, so advances come out in 1200-dpi
    // dots: 8 pt gives 133 px.
    font.setPixelSize(qRound(font.pointSizeF() * kMeasureDpi / 72.0));
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))  // the longest line of a broken heading
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Converts dots back to millimetres: 1200 dots make 25.4 mm.
    return widest * 25.4 / kMeasureDpi;
}

double fittingScale(const QString& text, FontRole role, double widthMm)
{
    const double width = textWidthMm(text, role);
    // Scales only when the text is wider than the box, and a little below the exact ratio: 50 mm
    // into 40 mm gives 0.8 × 0.97 = 0.776. A zero width, as for empty text, gives 1.
    return width <= widthMm || width <= 0 ? 1.0 : widthMm / width * 0.97;
}

QSizeF Document::pageSizeMm() const
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // Landscape swaps A4's width and height.
    return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

void Document::paintPage(QPainter& painter, int page, double dotsPerMm) const
{
    // A page number out of range paints nothing.
    if (page < 0 || page >= pages.size())
        return;
    for (const DrawOp& op : pages.at(page).ops) {
        const QRectF r(
            op.mm.left() * dotsPerMm, op.mm.top() * dotsPerMm, op.mm.width() * dotsPerMm, op.mm.height() * dotsPerMm);
        switch (op.kind) {
        case DrawOp::Kind::Fill: painter.fillRect(r, op.color); break;
        case DrawOp::Kind::Frame:
            // The pen is 0.2 mm wide, but never thinner than one device pixel.
            painter.setPen(QPen(op.color, std::max(1.0, 0.2 * dotsPerMm)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        case DrawOp::Kind::Line:
            painter.setPen(QPen(op.color, std::max(1.0, 0.2 * dotsPerMm)));
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case DrawOp::Kind::Text: {
            QFont font = reportFont(op.font);
            // The point size in millimetres, times device dots per mm, times fontScale, and at
            // least 1 pixel: 8 pt at 600 dpi is about 66 px.
            font.setPixelSize(
                std::max(1, static_cast<int>(font.pointSizeF() * 25.4 / 72.0 * dotsPerMm * op.fontScale)));
            painter.setFont(font);
            painter.setPen(op.color);
            // The save and restore bracket only the clip, so it does not carry over to the next
            // operation.
            painter.save();
            painter.setClipRect(r);  // a text longer than its column is cut at the column's edge
            // a text broken with "\n" (column headings) keeps its lines
            const int lines = op.text.contains(QLatin1Char('\n')) ? 0 : Qt::TextSingleLine;
            painter.drawText(r, alignmentFlags(op.align) | lines, op.text);
            painter.restore();
            break;
        }
        }
    }
}

QStringList Document::texts(int page) const
{
    QStringList result;
    if (page < 0 || page >= pages.size())
        return result;
    for (const DrawOp& op : pages.at(page).ops) {
        if (op.kind == DrawOp::Kind::Text)
            result << op.text;
    }
    return result;
}

void Document::writePdf(const QString& path) const
{
    // The whole PDF is built in memory before writeFileChecked is called, so a painting error
    // throws before any file is touched.
    writeFileChecked(path, pdfBytes());
}

QByteArray Document::pdfBytes() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter in writePdfTo are finished before the buffer's data is read.
        writePdfTo(buffer);
    }
    return buffer.data();
}

void Document::writePdfTo(QIODevice& device) const
{
    QPdfWriter writer(&device);
    if (!writer.setPageSize(QPageSize(QPageSize::A4)) || !writer.setPageOrientation(orientation))
        throw Error(QStringLiteral("Nie można ustawić strony wydruku."));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // At 600 dpi, dotsPerMm below is about 23.6.
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Zelbor"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(QStringLiteral("Nie można przygotować wydruku PDF."));
    const double dotsPerMm = writer.resolution() / 25.4;
    for (int i = 0; i < pageCount(); ++i) {
        // newPage comes before every page except the first, so n pages give n−1 page breaks.
        if (i > 0)
            writer.newPage();
        paintPage(painter, i, dotsPerMm);
    }
    if (pages.isEmpty())
        painter.drawText(QPointF(0, 0), QString());
    painter.end();
}

}  // namespace zelbor::reports
