#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace zelbor::ipsforms {

// The code page of the texts in a data file: 1 Windows-1250, 2 Mazovia,
// 3 code page 852 (the Polish letters of 2 and 3 are turned into those of
// Windows-1250; every other byte stays).
enum class CharCodes { Windows = 1, Mazowia = 2, Cp852 = 3 };
CharCodes charCodesFromSetting(int value);  // 0 or unknown reads as Windows
QString decodeText(const QByteArray& bytes, CharCodes codes);

// A flat data file read a record at a time (TCustomBaza): the field names,
// record n counted from 0, first, next, the end of data, and values by
// field name (letter case ignored). In a value the bytes 0xFF 0xFE stand
// for a line break and come back as CR LF. A file that cannot be read
// gives "Błąd w bazie danych lub baza nie ma struktury DBASE 3 PLUS".
class CustomBaza
{
public:
    virtual ~CustomBaza() = default;
    virtual void open(const QString& path) = 0;
    const QStringList& fieldNames() const { return m_names; }
    virtual bool moveTo(int record) = 0;  // false past the end
    bool first() { return moveTo(0); }
    bool next() { return moveTo(m_record + 1); }
    bool eof() const { return m_eof; }
    int record() const { return m_record; }
    bool hasField(const QString& name) const;
    QString value(const QString& name) const;

protected:
    void setCodes(CharCodes codes) { m_codes = codes; }
    QString text(const QByteArray& bytes) const;

    QStringList m_names;  // upper case
    QList<QString> m_values;  // of the current record
    int m_record = -1;
    bool m_eof = true;
    CharCodes m_codes = CharCodes::Windows;

    friend std::unique_ptr<CustomBaza> openBaza(const QString&, int, CharCodes);
};

// TDBase3Plus: the dBase III+ layout. Numeric values (N, F) come back as a
// plain decimal number with a point and the field's decimals.
class DBase3Plus : public CustomBaza
{
public:
    void open(const QString& path) override;
    bool moveTo(int record) override;

private:
    struct Field {
        QString name;
        char type = 'C';
        int length = 0;
        int decimals = 0;
        int offset = 0;
    };
    QByteArray m_bytes;
    QList<Field> m_fields;
    int m_count = 0;
    int m_headerLength = 0;
    int m_recordLength = 0;
};

// TBazaTxt1 ("Tekstowy 1"): the first line holds the field names, every
// further line a record, fields separated by tabs; lines up to 65000
// characters. Moving backwards reads again from the start.
class BazaTxt1 : public CustomBaza
{
public:
    void open(const QString& path) override;
    bool moveTo(int record) override;

private:
    QString m_path;
    QList<QByteArray> m_lines;  // the records read so far
};

// The reader of a definition's file type (0 dBase III+, 1 text), opened.
std::unique_ptr<CustomBaza> openBaza(const QString& path, int fileType, CharCodes codes);

}  // namespace zelbor::ipsforms
