/*
 * Turns a fixed-position form into a drawable document: each form page becomes one page, and each
 * item becomes one black text, frame or line operation.
 */
#include "reports/form_report.h"

namespace zelbor::reports {

Document layoutForm(const FormReport& report)
{
    Document doc;
    doc.title = report.title;
    doc.orientation = report.orientation;
    for (const auto& formPage : report.pages) {
        Page page;
        for (const auto& item : formPage.items) {
            // The margin is added to both corners, so a 10,5 mm margin moves an item at 0,0 to
            // 10,5 without changing its size.
            const QRectF at = item.mm.translated(report.marginMm);
            switch (item.shape) {
            case FormItem::Shape::Text:
                page.ops.append({DrawOp::Kind::Text, at, item.text, item.font, item.align, Qt::black});
                break;
            case FormItem::Shape::Frame:
                page.ops.append({DrawOp::Kind::Frame, at, QString(), item.font, item.align, Qt::black});
                break;
            case FormItem::Shape::Line:
                page.ops.append({DrawOp::Kind::Line, at, QString(), item.font, item.align, Qt::black});
                break;
            }
        }
        doc.pages.append(page);
    }
    return doc;
}

}  // namespace zelbor::reports
