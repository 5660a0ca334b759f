#pragma once

#include "zus/kedu_template.h"

#include <QByteArray>
#include <QDate>
#include <QVariantMap>

namespace zelbor::zus {

// What a document's field lines read besides their own row: the
// declaration period as texts ("2002", "01"), the declaration date, the
// company parameters (with the set's totals laid over them) and the current
// row of the person rows built last (dates of company sections).
struct KeduContext {
    QString yyyy;
    QString mm;
    QDate declarationDate;
    QVariantMap parameters;
    // the declaration's month totals (declarationTotals), read before the
    // parameters by company sections
    QVariantMap declaration;
    QVariantMap lastPersonRow;
    // kedu_export's reading: no "DDMM" and no "IDENTYFIK" of their own, and
    // a date is the field of that name of the row (of the last person row
    // in company sections) when it has one, else empty
    bool standalone = false;
};

// The text of one field line, line end aside: the default value, spaces,
// or the value of the field the line names - from `row` in a repeated
// section, from the company's data when `row` is null - formatted, padded
// to the width (a longer value is never cut) and in capitals (every letter,
// the Polish ones included; a default value stays as it is written).
// A field the source does not have is an error.
QString keduFieldValue(const KeduField& field, const QVariantMap* row, const KeduContext& context);

// The file names: a document of its own ("20020101ZUSRCA dla ABC.kdu") and
// the set of a period ("20020101Deklaracja za 2002-01.kdu").
QString keduDocumentFileName(const KeduContext& context, const QString& symbol, const QString& firma);
QString keduSetFileName(const KeduContext& context);

// Where KEDU files go: the folder asked for, else the Płatnik folder of the
// company parameters (KatalogPP), else the program directory.
QString keduFolder(const QString& asked, const QVariantMap& parameters, const QString& programHome);

// Writes KEDU documents, framed by the template text files of the program
// directory ("KEDU.nag", "KEDU.dpn", "KEDU.dps", "KEDU.sto"), each read anew
// when it is copied. Every line ends with CR LF; the text is Windows-1250.
// Every file is written whole through the checked writer: a failure leaves
// the file as it was before the document.
class KeduWriter
{
public:
    explicit KeduWriter(QString programHome);

    // Items 2 to 8: the document's tags, frames and sections.
    QByteArray document(const KeduTemplate& form, const QList<QVariantMap>& rows, const KeduContext& context) const;

    // A file of its own: header, the document, footer; an existing file is replaced.
    void writeDocument(const QString& path, const KeduTemplate& form, const QList<QVariantMap>& rows,
        const KeduContext& context) const;

    // Registration documents: the header, one whole document per row with
    // every section written once from that row, the footer; anew.
    void writePersonDocuments(const QString& path, const KeduTemplate& form, const QList<QVariantMap>& rows,
        const KeduContext& context) const;

    QByteArray frame(const char* name) const;

private:
    QString m_home;
};

// A set file of one run: its documents gathered and written once with its
// footer, after the earlier content of the file (the header when there is
// none, or when the run overwrites it). A run cut short leaves the file as
// it was, never a set without its footer under its name.
class KeduSet
{
public:
    KeduSet(const KeduWriter& writer, QString path, bool overwrite);
    void append(const KeduTemplate& form, const QList<QVariantMap>& rows, const KeduContext& context);
    bool close();  // written; false when nothing was appended

private:
    const KeduWriter& m_writer;
    QString m_path;
    bool m_overwrite;
    QByteArray m_bytes;  // empty until the first document
};

}  // namespace zelbor::zus
