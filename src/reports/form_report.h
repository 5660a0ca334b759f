#pragma once

#include "reports/report_document.h"

namespace zelbor::reports {

// A form with fixed positions (transfer orders, tax forms): texts, lines
// and frames placed in millimetres, shifted by the form's margins.
struct FormItem {
    QRectF mm;
    QString text;  // empty for a frame or a line
    FontRole font = FontRole::Normal;
    Align align = Align::Left;
    enum class Shape { Text, Frame, Line } shape = Shape::Text;
};

struct FormPage {
    QList<FormItem> items;
};

struct FormReport {
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPointF marginMm;  // left and top margin added to every position
    QList<FormPage> pages;
};

Document layoutForm(const FormReport& report);

}  // namespace zelbor::reports
