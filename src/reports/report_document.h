#pragma once

#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

class QPainter;

namespace zelbor::reports {

// Fonts of a printout: detail text, its bold form (headings, sums), the
// title and small print (page footer).
enum class FontRole { Normal, Bold, Title, Small };

enum class Align { Left, Right, Center };

// One thing drawn on a page, placed in millimetres from the page's corner.
struct DrawOp {
    enum class Kind { Text, Line, Fill, Frame };
    Kind kind = Kind::Text;
    QRectF mm;  // for a line: from top-left to bottom-right
    QString text;
    FontRole font = FontRole::Normal;
    Align align = Align::Left;
    QColor color = Qt::black;
    double fontScale = 1.0;  // below 1 for a number or heading narrowed to fit its box
};

struct Page {
    QList<DrawOp> ops;
};

// A printout laid out on pages: what the preview shows, the printer
// prints and the PDF holds, alike.
class Document
{
public:
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<Page> pages;

    QSizeF pageSizeMm() const;
    int pageCount() const { return static_cast<int>(pages.size()); }

    // Paints one page onto a painter whose device has the page size
    // (printer, PDF writer or image).
    void paintPage(QPainter& painter, int page, double dotsPerMm) const;

    // All texts of a page, in drawing order (for tests and searches).
    QStringList texts(int page) const;

    // The document as a PDF file, written through the checked writer:
    // complete under its name, or an Error and no file.
    void writePdf(const QString& path) const;
    QByteArray pdfBytes() const;

private:
    void writePdfTo(QIODevice& device) const;
};

// The fonts every printout uses: a family with the Polish letters.
QFont reportFont(FontRole role);

// Height in millimetres of one line of text in a role.
double lineHeightMm(FontRole role);

// The width of a text in a font of the printouts, in millimetres (the
// longest line of a text broken with "\n").
double textWidthMm(const QString& text, FontRole role);

// The scale that fits a text into a width: 1 when it fits. Amounts and
// headings are narrowed rather than cut, so that a printed number is never
// missing a digit.
double fittingScale(const QString& text, FontRole role, double widthMm);

}  // namespace zelbor::reports
