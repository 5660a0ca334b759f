#pragma once

#include "reports/report_document.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;

namespace zelbor {
class Interaction;
}

namespace zelbor::reports::ui {

// The preview every printout opens in: pages, zoom, "Drukuj" and
// "Zapisz PDF".
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(Document document, Interaction& ui, QWidget* parent = nullptr);

    const Document& document() const { return m_document; }
    int currentPage() const { return m_page; }
    double zoom() const { return m_zoom; }
    QLabel* pageImage() const { return m_image; }

    void showPage(int page);
    void setZoom(double zoom);
    bool savePdf(const QString& path);
    void print();

private:
    void render();

    Document m_document;
    Interaction& m_ui;
    QScrollArea* m_scroll;
    QLabel* m_image;
    QLabel* m_pageLabel;
    QComboBox* m_zoomBox;
    int m_page = 0;
    double m_zoom = 1.0;
};

// Opens a document in the preview, modally.
void preview(const Document& document, Interaction& ui, QWidget* parent);

}  // namespace zelbor::reports::ui
