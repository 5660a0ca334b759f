#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace zelbor::documents {

// A template read into the editor's document: RTF, or plain text (".TXT").
// Refused "Plik %s nie istnieje!" when it cannot be read.
void loadDocument(const QString& path, QTextDocument& document);

// Stores the document through the checked writer: plain text (UTF-8) for a
// ".txt" name, RTF otherwise.
void saveDocument(const QString& path, const QTextDocument& document);

// The document as PDF pages (A4), titled.
QByteArray documentPdf(QTextDocument& document, const QString& title);

}  // namespace zelbor::documents
