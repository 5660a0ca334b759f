/*
 * Reads and writes document templates and renders a document to PDF in memory. Loading refuses a
 * path that is not a regular file or cannot be opened, and reads the content through a bounded
 * read. Saving chooses plain text or RTF from the name's suffix.
 */
#include "documents/document_file.h"

#include "common/checked_file.h"
#include "common/error.h"
#include "reports/rtf_text_document.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace zelbor::documents {

void loadDocument(const QString& path, QTextDocument& document)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw Error::refused(QStringLiteral("Plik %1 nie istnieje!").arg(path));
    reports::loadIntoTextDocument(readWholeBounded(file, kTemplateFileLimit), document);
}

void saveDocument(const QString& path, const QTextDocument& document)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        // A ".TXT" name counts too, since the suffix is compared without case. Line breaks are
        // written as CRLF.
        writeFileChecked(path, document.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8());
        return;
    }
    writeFileChecked(path, reports::writeRtf(reports::textDocumentToRtf(document)));
}

QByteArray documentPdf(QTextDocument& document, const QString& title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // All four margins are 15 mm on an A4 page.
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        document.print(&writer);
    }
    return buffer.data();
}

}  // namespace zelbor::documents
