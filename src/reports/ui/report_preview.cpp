/*
 * Shows one page of a report Document at a time as an image in a scroll area, and adds free
 * functions that print or preview a document. The page buttons and PageUp/PageDown go through
 * showPage, and the zoom box goes through setZoom. Both end in render, which paints the current
 * page at m_zoom into a fresh image. While m_fitWidth is set, the event filter on the scroll
 * viewport recomputes the zoom on each resize. Printing does not use the screen image:
 * printDocument paints the pages directly onto a QPrinter at the printer's resolution.
 */
#include "reports/ui/report_preview.h"

#include "common/checked_file.h"

#include "common/error.h"
#include "common/interaction.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace zelbor::reports::ui {

namespace {

// Screen pixels per millimetre at 100 %.
constexpr double kScreenDotsPerMm = 96.0 / 25.4;

}  // namespace

ReportPreview::ReportPreview(Document document, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_document(std::move(document)), m_ui(ui)
{
    setObjectName(QStringLiteral("PodgladWydruku"));
    setWindowTitle(m_document.title.isEmpty() ? QStringLiteral("Podgląd wydruku") : m_document.title);
    m_scroll = new QScrollArea(this);
    m_image = new QLabel(m_scroll);
    m_image->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_image);
    m_scroll->setWidgetResizable(true);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* first = new QPushButton(QStringLiteral("|<"), this);
    auto* prior = new QPushButton(QStringLiteral("<"), this);
    auto* next = new QPushButton(QStringLiteral(">"), this);
    auto* last = new QPushButton(QStringLiteral(">|"), this);
    m_pageLabel = new QLabel(this);
    m_zoomBox = new QComboBox(this);
    // the page opens as wide as the window; the fixed scales stay at hand
    m_zoomBox->addItem(QStringLiteral("Szerokość strony"), kFitWidth);
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    m_zoomBox->setCurrentIndex(0);
    auto* print = new QPushButton(QStringLiteral("Drukuj"), this);
    auto* pdf = new QPushButton(QStringLiteral("Zapisz PDF"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(first, &QPushButton::clicked, this, [this] { showPage(0); });
    // At the first or last page showPage ignores the request, so these buttons need no enabling of
    // their own.
    connect(prior, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(last, &QPushButton::clicked, this, [this] { showPage(m_document.pageCount() - 1); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this] { setZoom(m_zoomBox->currentData().toDouble()); });
    connect(print, &QPushButton::clicked, this, &ReportPreview::print);
    // Cancelling the file dialog gives an empty path and nothing is written. A write that fails is
    // reported inside savePdf.
    connect(pdf, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz PDF"),
            safeFileName(m_document.title) + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
        if (!path.isEmpty())
            savePdf(path);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showPage(m_page + 1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showPage(m_page - 1); });

    auto* bar = new QHBoxLayout;
    for (auto* w : std::initializer_list<QWidget*>{first, prior, m_pageLabel, next, last, m_zoomBox})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll);
    resize(900, 760);
    // The viewport is watched rather than the dialog because its width also changes when scroll
    // bars appear or go.
    m_scroll->viewport()->installEventFilter(this);
    // Starts in fit-width mode; the fit is recomputed each time the viewport is resized.
    setZoom(kFitWidth);
}

void ReportPreview::showPage(int page)
{
    // A page out of range, which includes any page of an empty document, leaves the view
    // unchanged.
    if (page < 0 || page >= m_document.pageCount())
        return;
    m_page = page;
    render();
}

void ReportPreview::setZoom(double zoom)
{
    // Any value other than kFitWidth leaves fit-width mode, so later resizes no longer change the
    // zoom. Fixed values are clamped to 25 %–400 %.
    m_fitWidth = zoom == kFitWidth;
    m_zoom = m_fitWidth ? widthZoom() : std::clamp(zoom, 0.25, 4.0);
    render();
}

double ReportPreview::widthZoom() const
{
    // Leaves 24 pixels of margin and never uses less than 200 pixels. Example: a 724-pixel
    // viewport and a 210 mm page give 700 / (210 × 3.78) ≈ 0.88.
    const double available = std::max(200, m_scroll->viewport()->width() - 24);
    return std::clamp(available / (m_document.pageSizeMm().width() * kScreenDotsPerMm), 0.25, 4.0);
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // the view's width changes with the window and the scroll bars
    if (m_fitWidth && watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        setZoom(kFitWidth);
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::render()
{
    // The image is sized in screen pixels for the page at this zoom, e.g. a 210 mm width at 100 %
    // is about 794 pixels. paintPage gets the same scale, so its millimetre layout fills the
    // image.
    const double dotsPerMm = kScreenDotsPerMm * m_zoom;
    const QSizeF size = m_document.pageSizeMm() * dotsPerMm;
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_document.paintPage(painter, m_page, dotsPerMm);
    // Painting is ended before the image is copied into the label's pixmap.
    painter.end();
    m_image->setPixmap(QPixmap::fromImage(image));
    // An empty document still reads "Strona 1 z 1", since the page count shown is at least 1.
    m_pageLabel->setText(QStringLiteral("Strona %1 z %2").arg(m_page + 1).arg(std::max(1, m_document.pageCount())));
}

// Returns false after the error has been shown through the interaction; only Error exceptions are
// caught here.
bool ReportPreview::savePdf(const QString& path)
{
    try {
        m_document.writePdf(path);
        return true;
    } catch (const Error& e) {
        reportError(m_ui, e);
        return false;
    }
}

void ReportPreview::print()
{
    printDocument(m_document, m_ui, this);
}

// Full-page mode puts the painter's origin at the paper corner, so paintPage's millimetre
// coordinates are measured from the sheet edge rather than from inside the printer margins.
void printDocument(const Document& document, Interaction& ui, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(document.orientation);
    printer.setFullPage(true);
    printer.setDocName(document.title);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        ui.inform(QStringLiteral("Nie można rozpocząć drukowania."));
        return;
    }
    const double dotsPerMm = printer.resolution() / 25.4;
    // The dialog's page range is one-based and 0 means no range was chosen. Pages 2–3 print
    // indexes 1 and 2, and no range prints every page.
    const int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int to = printer.toPage() > 0 ? printer.toPage() - 1 : document.pageCount() - 1;
    for (int page = from; page <= to; ++page) {
        // A new sheet is started only between pages, so no blank sheet comes before the first
        // page.
        if (page > from)
            printer.newPage();
        document.paintPage(painter, page, dotsPerMm);
    }
    painter.end();
}

// The document is copied into the dialog's own member, and exec blocks until the preview is
// closed.
void preview(const Document& document, Interaction& ui, QWidget* parent)
{
    ReportPreview window(document, ui, parent);
    window.exec();
}

}  // namespace zelbor::reports::ui
