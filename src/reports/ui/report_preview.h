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
    QComboBox* zoomBox() const { return m_zoomBox; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QLabel* pageImage() const { return m_image; }

    void showPage(int page);
    void setZoom(double zoom);  // kFitWidth: as wide as the window
    static constexpr double kFitWidth = -1.0;
    bool savePdf(const QString& path);
    void print();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double widthZoom() const;
    void render();

    Document m_document;
    Interaction& m_ui;
    QScrollArea* m_scroll;
    QLabel* m_image;
    QLabel* m_pageLabel;
    QComboBox* m_zoomBox;
    int m_page = 0;
    double m_zoom = 1.0;
    bool m_fitWidth = true;
};

// Opens a document in the preview, modally.
void preview(const Document& document, Interaction& ui, QWidget* parent);

// Prints a document without the preview, after the printer dialog.
void printDocument(const Document& document, Interaction& ui, QWidget* parent);

}  // namespace zelbor::reports::ui
