#pragma once

#include "queries/user_statement.h"

#include <QByteArray>
#include <QString>

namespace zelbor {
class Interaction;
}

namespace zelbor::queries {

// The file name stem a query name gives its exports: spaces become "_",
// letters lower case, and nothing that could lead out of the folder
// ("/", "\", a leading ".") survives ("Lista płac" -> "lista_płac").
QString exportStem(const QString& queryName);

// A folder of the company for exports ("html", "xml"), created when
// missing. When it cannot be created, the clerk is told
// "Nie można utworzyć folderu: … Dane zostaną zapisane w katalogu: …" and
// the fallback folder is returned.
QString exportFolder(const QString& folder, const QString& fallback, Interaction& ui);

// How the result's cells are written: the font of the table.
struct HtmlStyle {
    QString font = QStringLiteral("Arial CE");
};

// The HTML table of a result (header row, body rows in alternating colours
// from "bgcolor=#d6efe6"), in Windows-1250 as the page declares; names and
// values are escaped, so a "<" or "&" in the data cannot break the page.
QByteArray htmlTable(const StatementResult& result, const HtmlStyle& style);

// The head of a page ("<HTML>" … "</HEAD>") in Windows-1250 with its title.
QByteArray htmlHead(const QString& title);

// A whole page: head with the title, the heading, the table, and `after`
// (already HTML) before the end of the body.
QByteArray htmlPage(const StatementResult& result, const QString& title, const QString& heading, const HtmlStyle& style,
    const QByteArray& before = {}, const QByteArray& after = {});

// The XML document of a result: the root "tabelix", a "REKORD" with its
// number per row and an element per column. Element names that are not
// valid XML names are made valid (see xmlName); values are escaped.
QByteArray resultXml(const StatementResult& result, const QString& stem);
QString xmlName(const QString& column);

// Text escaped for HTML and XML.
QString escapedMarkup(const QString& text);

// The cross table of a result ("Generuj tabelę krzyżową"): the text column
// PoleSPR and one numeric column "p" + value per row's first column, with 1
// where the column is the row's own value and 0 elsewhere, written as a
// dBase file through the checked writer. Returns the file written.
QString writeCrossTable(const StatementResult& result, const QString& path);

// "zapisz wynik": the result written to, or appended to, a dBase file or a
// tab-separated text (a header line, then a line per row; Windows-1250,
// CR LF). Appending needs the same columns as the file has.
enum class ResultFormat { DBase, Text };
void saveResult(const StatementResult& result, const QString& path, ResultFormat format, bool append);

// The result as the command line prints it: a header and a line per row,
// tab-separated, amounts in plain notation.
QString resultText(const StatementResult& result);

}  // namespace zelbor::queries
