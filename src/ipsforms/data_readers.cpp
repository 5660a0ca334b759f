/*
 * Reads flat data files record by record: a dBase III+ reader that loads the whole file and cuts
 * each record out at fixed offsets, and a text reader that keeps every line after a tab-separated
 * header. Both fill the shared CustomBaza state: upper-case field names, the current record's
 * values, the record index and the eof flag. open ends with moveTo(0), so a reader starts on the
 * first record. Text goes through text(), which splits out the 0xFF 0xFE line break before
 * decodeText applies the chosen code page. openBaza checks the file type and sets the code page
 * before open, because the text reader decodes its header names during open.
 */
#include "ipsforms/data_readers.h"

#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "common/error.h"

#include <QFile>
#include <QtEndian>

namespace zelbor::ipsforms {

namespace {

const QString kUnreadable = QStringLiteral("Błąd w bazie danych lub baza nie ma struktury DBASE 3 PLUS");

[[noreturn]] void unreadable()
{
    throw Error(kUnreadable);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        unreadable();
    // The file is read whole, up to kDataFileLimit; a file that cannot be opened gives the
    // "unreadable" error.
    return readWholeBounded(file, kDataFileLimit);
}

}  // namespace

// Setting 2 gives Mazowia and 3 gives Cp852; any other value, such as 0, 1 or 7, gives Windows.
CharCodes charCodesFromSetting(int value)
{
    switch (value) {
    case 2: return CharCodes::Mazowia;
    case 3: return CharCodes::Cp852;
    default: return CharCodes::Windows;
    }
}

QString decodeText(const QByteArray& bytes, CharCodes codes)
{
    switch (codes) {
    // Mazovia and 852 bytes are first converted by KonwertujZnaki with the mode strings shown,
    // then decoded as Windows-1250.
    case CharCodes::Mazowia: return fromWindows1250(KonwertujZnaki(bytes, QStringLiteral("MW")));
    case CharCodes::Cp852: return fromWindows1250(KonwertujZnaki(bytes, QStringLiteral("LW")));
    case CharCodes::Windows: break;
    }
    return fromWindows1250(bytes);
}

bool CustomBaza::hasField(const QString& name) const
{
    return m_names.contains(name.toUpper());
}

QString CustomBaza::value(const QString& name) const
{
    const qsizetype i = m_names.indexOf(name.toUpper());
    // Returns an empty string for an unknown name, at eof, or when the record has fewer values
    // than there are names, as a short text line can.
    return i < 0 || m_eof || i >= m_values.size() ? QString() : m_values.at(i);
}

// Splits on 0xFF and decodes each part separately. "A", 0xFF, 0xFE, "B" splits into "A" and 0xFE
// "B", which gives "A", CR LF, "B". A 0xFF not followed by 0xFE is put back in front of its part.
QString CustomBaza::text(const QByteArray& bytes) const
{
    // 0xFF 0xFE is a line break inside a value; kept apart from the code page
    const QList<QByteArray> parts = bytes.split('\xFF');
    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QByteArray part = parts.at(i);
        if (i > 0) {
            if (part.startsWith('\xFE')) {
                out += QStringLiteral("\r\n");
                part.remove(0, 1);
            } else {
                part.prepend('\xFF');
            }
        }
        out += decodeText(part, m_codes);
    }
    return out;
}

void DBase3Plus::open(const QString& path)
{
    m_bytes = readAll(path);
    m_fields.clear();
    m_names.clear();
    // 33 bytes is the 32-byte file header plus at least the byte that ends the field list.
    if (m_bytes.size() < 33)
        unreadable();
    const auto* data = reinterpret_cast<const uchar*>(m_bytes.constData());
    // dBase III+ header: record count as 32 bits at byte 4, header length at byte 8 and record
    // length at byte 10, all little-endian.
    m_count = static_cast<int>(qFromLittleEndian<quint32>(data + 4));
    m_headerLength = qFromLittleEndian<quint16>(data + 8);
    m_recordLength = qFromLittleEndian<quint16>(data + 10);
    if (m_headerLength < 33 || m_recordLength < 1 || m_headerLength > m_bytes.size() || m_count < 0)
        unreadable();
    int offset = 1;  // after the deletion mark
    // Field descriptors are 32 bytes each from byte 32, up to the 0x0D terminator or the header's
    // end. Each has the name in 11 NUL-padded bytes, the type at byte 11, the length at 16 and the
    // decimals at 17.
    for (int at = 32; at + 32 <= m_headerLength && m_bytes.at(at) != '\x0D'; at += 32) {
        Field f;
        f.name = QString::fromLatin1(m_bytes.mid(at, 11).split('\0').first()).trimmed().toUpper();
        f.type = m_bytes.at(at + 11);
        f.length = static_cast<uchar>(m_bytes.at(at + 16));
        f.decimals = static_cast<uchar>(m_bytes.at(at + 17));
        f.offset = offset;
        offset += f.length;
        m_fields << f;
        m_names << f.name;
    }
    // At least one field is needed, and the fields' total length plus the mark byte must fit in
    // the record length.
    if (m_fields.isEmpty() || offset > m_recordLength)
        unreadable();
    moveTo(0);
}

bool DBase3Plus::moveTo(int record)
{
    m_values.clear();
    m_record = record;
    // Computed in 64 bits so a large count cannot overflow int. With header 97 and record length
    // 50, record 3 starts at 97 + 150 = 247.
    const qint64 start = static_cast<qint64>(m_headerLength) + static_cast<qint64>(record) * m_recordLength;
    // A record past the count, or one that would run past the end of a shorter file, counts as
    // eof.
    m_eof = record < 0 || record >= m_count || start + m_recordLength > m_bytes.size();
    if (m_eof)
        return false;
    for (const Field& f : m_fields) {
        QByteArray raw = m_bytes.mid(start + f.offset, f.length).trimmed();
        // Numbers are rewritten with the field's decimals, so " 12.5" in a field with 2 decimals
        // becomes "12.50". Text that does not parse as a number stays as Latin-1.
        if ((f.type == 'N' || f.type == 'F') && !raw.isEmpty()) {
            bool ok = false;
            const double number = raw.toDouble(&ok);
            m_values << (ok ? QString::number(number, 'f', f.decimals) : QString::fromLatin1(raw));
        } else {
            m_values << text(raw);
        }
    }
    return true;
}

void BazaTxt1::open(const QString& path)
{
    m_path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        unreadable();
    m_lines.clear();
    m_names.clear();
    QByteArray header = file.readLine(65000);
    // Both CR and LF are stripped, so CR LF line ends leave no trailing character.
    while (header.endsWith('\n') || header.endsWith('\r'))
        header.chop(1);
    if (header.isEmpty())
        unreadable();
    // Header names go through the code page, which is why the code page must be set before open.
    for (const QByteArray& name : header.split('\t'))
        m_names << decodeText(name, m_codes).trimmed().toUpper();
    while (!file.atEnd()) {
        QByteArray line = file.readLine(65000);
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        m_lines << line;
    }
    moveTo(0);
}

bool BazaTxt1::moveTo(int record)
{
    m_values.clear();
    m_record = record;
    m_eof = record < 0 || record >= m_lines.size();
    if (m_eof)
        return false;
    // Each tab-separated field goes through text(), so its line breaks and code page are handled
    // as for dBase values.
    for (const QByteArray& field : m_lines.at(record).split('\t'))
        m_values << text(field);
    return true;
}

std::unique_ptr<CustomBaza> openBaza(const QString& path, int fileType, CharCodes codes)
{
    std::unique_ptr<CustomBaza> baza;
    // Only types 0 and 1 are known; any other type is refused before any file is touched.
    if (fileType != 0 && fileType != 1)
        throw Error::refused(QStringLiteral("Nieznany typ pliku danych: %1.").arg(fileType));
    if (fileType == 1)
        baza = std::make_unique<BazaTxt1>();
    else
        baza = std::make_unique<DBase3Plus>();
    baza->setCodes(codes);
    baza->open(path);
    return baza;
}

}  // namespace zelbor::ipsforms
