#pragma once

#include "reports/rtf_document.h"

class QTextDocument;

namespace zelbor::reports {

// An RTF document as a rich-text document the editor and the printer use,
// and back: paragraphs with their alignment, bold, italic and underline,
// fonts and sizes, colours, tabs and line breaks; a table's cells become
// tab-separated lines. What the conversion does not know is left out.
void rtfToTextDocument(const RtfTokens& tokens, QTextDocument& document);
RtfTokens textDocumentToRtf(const QTextDocument& document);

// A plain-text or RTF file's content into the document: RTF when it starts
// with "{\rtf", text (UTF-8, or Windows-1250 when not valid UTF-8) otherwise.
void loadIntoTextDocument(const QByteArray& bytes, QTextDocument& document);

}  // namespace zelbor::reports
