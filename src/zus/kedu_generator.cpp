/*
 * Turns a KEDU template and its rows into the bytes of a KEDU file. keduFieldValue produces each
 * field line: a default value, spaces, or a value found by name in the section's row, the
 * declaration totals or the company parameters. That value is formatted as a date, a zero-filled
 * number or plain text, then padded and put in capitals. KeduWriter::document wraps the sections
 * in the symbol's tags and the KEDU.dpn and KEDU.dps frames. writeDocument and
 * writePersonDocuments add the KEDU.nag header and KEDU.sto footer and write one file, while
 * KeduSet gathers several documents in memory and writes them, footer included, only on close.
 */
#include "zus/kedu_generator.h"

#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/step_rounding.h"
#include "db/record.h"
#include "db/store.h"

#include <QDir>
#include <QFile>

namespace zelbor::zus {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// A field of the source by name, letter case ignored; an error when the
// source has no such field.
QVariant sourceValue(const QVariantMap& source, const QString& name, const char* sourceName)
{
    // The scan runs in key order, so when a map holds names differing only in letter case, the
    // first of them wins.
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    throw Error(QStringLiteral("Pole %1 nie występuje w %2.").arg(name, QString::fromUtf8(sourceName)));
}

QDate dateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    // Any other value is read as an ISO date from its first ten characters, so the text
    // "2002-01-31T00:00" gives 31 January 2002. Anything unreadable gives an invalid date, which
    // dateText turns into empty text.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QString dateText(const QVariant& value, const QString& format)
{
    const QDate date = dateOf(value);
    if (!date.isValid())
        return {};
    // Only "DDMM" drops the year. Every other format, "DDMMRRRR" included, gives day, month and a
    // four-digit year, so 31 January 2002 is written "31012002".
    return format == QLatin1String("DDMM") ? date.toString(QStringLiteral("ddMM"))
                                           : date.toString(QStringLiteral("ddMMyyyy"));
}

// Numbers in general notation with up to fifteen significant digits, the
// rest as stored.
QString plainText(const QVariant& value)
{
    if (db::isEmptyValue(value))
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// Whole units for "INT", else hundredths, with zeros in front to the width
// (in front of a minus sign too).
QString zeroFilled(const QVariant& value, const KeduField& field)
{
    const bool whole = field.format == QLatin1String("INT");
    // The decimal point is removed after printing, so a hundredths value printed as "-1.23"
    // becomes "-123", and at width 6 it becomes "00-123". A value already wider than the width is
    // kept whole.
    const double rounded = R(whole ? 1.0 : 0.01, db::number(value));
    QString digits = QString::number(rounded, 'f', whole ? 0 : 2).remove(QLatin1Char('.'));
    if (digits.size() < field.dlugosc)
        digits.prepend(QString(field.dlugosc - digits.size(), QLatin1Char('0')));
    return digits;
}

// kedu_export's dates: from the row when it has the field, else empty.
QString standaloneDate(const KeduField& field, const QVariantMap& source)
{
    const QString name = db::matchingField(source.keys(), field.pole);
    return name.isEmpty() ? QString() : dateText(source.value(name), field.format);
}

QString rawValue(const KeduField& field, const QVariantMap* row, const KeduContext& context)
{
    // In the standalone reading every full date comes from the row, or from the last person row in
    // company sections. A field the row lacks gives empty text here, not an error.
    if (context.standalone && field.format == QLatin1String("DDMMRRRR"))
        return standaloneDate(field, row ? *row : context.lastPersonRow);
    // Outside standalone mode "DDMM" is also a date. In standalone mode it falls through to number
    // or text formatting.
    const bool isDate
        = field.format == QLatin1String("DDMMRRRR") || (field.format == QLatin1String("DDMM") && !context.standalone);
    if (row) {
        const QVariant value = sourceValue(*row, field.pole, "wierszach dokumentu");
        if (isDate)
            return dateText(value, field.format);
        return field.wzera ? zeroFilled(value, field) : plainText(value);
    }
    // Company sections take DATADEKLAR from the context's declaration date. Every other full date
    // comes from the last person row, where a missing field raises an error.
    if (field.format == QLatin1String("DDMMRRRR")) {
        if (field.pole.toUpper() == QLatin1String("DATADEKLAR"))
            return dateText(context.declarationDate, field.format);
        return dateText(sourceValue(context.lastPersonRow, field.pole, "danych osób"), field.format);
    }
    // Declaration totals are looked up before the company parameters, so a total hides a parameter
    // of the same name. Only a name found in neither raises an error.
    const QString total = db::matchingField(context.declaration.keys(), field.pole);
    if (!total.isEmpty()) {
        const QVariant value = context.declaration.value(total);
        return field.wzera ? zeroFilled(value, field) : plainText(value);
    }
    return plainText(sourceValue(context.parameters, field.pole, "parametrach firmy"));
}

// Every letter in capitals, ą to ż as well as a to z; one character for
// one, so the widths stay as they were.
QString capitals(QString text)
{
    for (QChar& c : text)
        c = c.toUpper();
    return text;
}

QByteArray line(const QString& text)
{
    return toWindows1250(text) + kLineEnd;
}

}  // namespace

QString keduFieldValue(const KeduField& field, const QVariantMap* row, const KeduContext& context)
{
    // The default value is padded but not put in capitals: at width 5, "ab" is written "ab   ".
    if (field.wdane)
        return field.wartoscDom.leftJustified(field.dlugosc, QLatin1Char(' '));
    // A negative width gives an empty text instead of a failed fill.
    if (field.wspacje)
        return QString(std::max(0, field.dlugosc), QLatin1Char(' '));
    QString value = rawValue(field, row, context);
    // A "KOD" value loses every hyphen before padding, so "00-950" becomes "00950" and is then
    // padded to the width.
    if (field.format == QLatin1String("KOD"))
        value.remove(QLatin1Char('-'));
    // In a company section outside standalone mode, an IDENTYFIK field is always "01" followed by
    // month and year, such as "01012002" for January 2002, whatever the data holds.
    if (field.format == QLatin1String("IDENTYFIK") && !row && !context.standalone)
        value = QStringLiteral("01") + context.mm + context.yyyy;
    return capitals(value.leftJustified(field.dlugosc, QLatin1Char(' ')));
}

QString keduDocumentFileName(const KeduContext& context, const QString& symbol, const QString& firma)
{
    // The day part is always "01", so period "2002"/"01" with symbol ZUSDRA and firm "ABC" gives
    // "20020101ZUSDRA dla ABC.kdu".
    return context.yyyy + context.mm + QStringLiteral("01") + symbol + QStringLiteral(" dla ") + firma
        + QStringLiteral(".kdu");
}

QString keduSetFileName(const KeduContext& context)
{
    return context.yyyy + context.mm + QStringLiteral("01Deklaracja za ") + context.yyyy + QLatin1Char('-') + context.mm
        + QStringLiteral(".kdu");
}

QString keduFolder(const QString& asked, const QVariantMap& parameters, const QString& programHome)
{
    // A folder asked for wins without any check. KatalogPP counts only when it is not blank after
    // trimming.
    if (!asked.isEmpty())
        return asked;
    const QString folder = db::field(parameters, QStringLiteral("KatalogPP")).toString().trimmed();
    return folder.isEmpty() ? programHome : folder;
}

KeduWriter::KeduWriter(QString programHome) : m_home(std::move(programHome))
{
}

// The lines of a template text file, each ended anew with CR LF; its bytes
// are copied as they stand.
QByteArray KeduWriter::frame(const char* name) const
{
    // The file is read again on every call, so each document that KeduSet gathers reads KEDU.dpn
    // and KEDU.dps once more.
    QFile file(QDir(m_home).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("Nie można odczytać pliku wzorca KEDU %1: %2").arg(file.fileName(), file.errorString()));
    QByteArray out;
    // A template saved with LF line ends and one saved with CR LF give the same output here. The
    // read is bounded by kDefinitionFileLimit.
    QList<QByteArray> lines = readWholeBounded(file, kDefinitionFileLimit).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the end of the last line, not an empty line
    for (QByteArray& l : lines) {
        if (l.endsWith('\r'))
            l.chop(1);
        out += l + kLineEnd;
    }
    return out;
}

QByteArray KeduWriter::document(
    const KeduTemplate& form, const QList<QVariantMap>& rows, const KeduContext& context) const
{
    QByteArray out = line(QLatin1Char('<') + form.symbol + QStringLiteral(".DP>"));
    out += frame("KEDU.dpn");
    out += line(QLatin1Char('<') + form.symbol + QLatin1Char('>'));
    // Each section is written as its opening line, one line per field in template order, and its
    // closing line.
    auto writeSection = [&](const KeduSection& section, const QVariantMap* row) {
        out += line(section.nagb);
        for (const KeduField& f : section.fields)
            out += line(keduFieldValue(f, row, context));
        out += line(section.stopb);
    };
    // A single section is written once from the company data. A repeated one is written once per
    // row, so with three rows its fields appear three times, in row order.
    for (const KeduSection& section : form.sections) {
        if (!section.repeated) {
            writeSection(section, nullptr);
            continue;
        }
        for (const QVariantMap& row : rows)  // no rows: the section is absent
            writeSection(section, &row);
    }
    out += line(QStringLiteral("</") + form.symbol + QLatin1Char('>'));
    out += frame("KEDU.dps");
    out += line(QStringLiteral("</") + form.symbol + QStringLiteral(".DP>"));
    return out;
}

void KeduWriter::writeDocument(
    const QString& path, const KeduTemplate& form, const QList<QVariantMap>& rows, const KeduContext& context) const
{
    // The whole file is built in memory before the one checked write, so an error in any field
    // leaves the existing file untouched.
    writeFileChecked(path, frame("KEDU.nag") + document(form, rows, context) + frame("KEDU.sto"));
}

void KeduWriter::writePersonDocuments(
    const QString& path, const KeduTemplate& form, const QList<QVariantMap>& rows, const KeduContext& context) const
{
    // A copy of the template is changed, so the caller's form keeps its sections as loaded. Each
    // row then makes a document of its own from a one-row list.
    KeduTemplate perPerson = form;
    for (KeduSection& section : perPerson.sections)
        section.repeated = true;  // every section from the person's row, once
    QByteArray body;
    for (const QVariantMap& row : rows)
        body += document(perPerson, {row}, context);
    writeFileChecked(path, frame("KEDU.nag") + body + frame("KEDU.sto"));
}

KeduSet::KeduSet(const KeduWriter& writer, QString path, bool overwrite)
    : m_writer(writer), m_path(std::move(path)), m_overwrite(overwrite)
{
}

void KeduSet::append(const KeduTemplate& form, const QList<QVariantMap>& rows, const KeduContext& context)
{
    // The document is built before the file is looked at, so an error in its fields leaves the
    // gathered bytes as they were.
    const QByteArray body = m_writer.document(form, rows, context);
    if (m_bytes.isEmpty()) {
        // The first document starts the buffer. That start is the header when the file is absent
        // or is to be overwritten, and otherwise the existing file's bytes exactly as read, so any
        // footer already in the file stays in front of the new documents.
        if (!QFile::exists(m_path) || m_overwrite) {
            m_bytes = m_writer.frame("KEDU.nag");
        } else {
            QFile existing(m_path);
            if (!existing.open(QIODevice::ReadOnly))
                throw Error(QStringLiteral("Nie można odczytać pliku %1: %2").arg(m_path, existing.errorString()));
            m_bytes = existing.readAll();
        }
    }
    m_bytes += body;
}

bool KeduSet::close()
{
    // When nothing was appended there is no write, and a file already on disk stays as it was.
    if (m_bytes.isEmpty())
        return false;
    writeFileChecked(m_path, m_bytes + m_writer.frame("KEDU.sto"));
    // Clearing the buffer makes a later append start again, from the header or from the file now
    // on disk.
    m_bytes.clear();
    return true;
}

}  // namespace zelbor::zus
