/*
 * Writes and reads dBase tables through shapelib while keeping the file in memory, using
 * shapelib's I/O hooks. MemoryFiles points thread-local variables at a name-to-bytes table and an
 * error text, and the hook functions serve opens, reads, writes and seeks from those byte arrays.
 * dbaseBytes maps layout fields to dBase columns, creates the file under one fixed name, writes
 * every cell and returns the bytes, which writeDbaseFile passes to the checked writer.
 * readDbaseFile puts the whole file in the table before shapelib opens it, then turns each record
 * into a map keyed by field name. Text goes through Windows-1250 in both directions.
 */
#include "db/dbase_file.h"

#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "db/record.h"

#include <QDate>
#include <QFile>
#include <QHash>

#include <shapefil.h>

#include <cstring>
#include <memory>

namespace zelbor::db {

namespace {

// shapelib reads and writes through hooks; these keep its files in memory,
// so that the bytes reach the disk only through the checked writer and a
// file is read whole before shapelib sees it. Files are named in a table
// of the current thread, set up by MemoryFiles for one call.
struct OpenFile {
    // Points at the file's bytes inside the table of the current MemoryFiles.
    QByteArray* bytes;
    qint64 position = 0;
};

thread_local QHash<QByteArray, QByteArray>* tFiles = nullptr;
thread_local QString* tFailure = nullptr;

// A mode containing 'w' creates the file or empties an existing one. Opening a name not in the
// table returns null, which shapelib treats as a failed open. Each open allocates an OpenFile that
// memoryClose deletes.
SAFile memoryOpen(const char* name, const char* access)
{
    const QByteArray key(name);
    const bool create = std::strchr(access, 'w') != nullptr;
    if (create)
        tFiles->insert(key, QByteArray());
    else if (!tFiles->contains(key))
        return nullptr;
    return reinterpret_cast<SAFile>(new OpenFile{&(*tFiles)[key]});
}

OpenFile* openFile(SAFile file)
{
    return reinterpret_cast<OpenFile*>(file);
}

SAOffset memoryRead(void* p, SAOffset size, SAOffset count, SAFile file)
{
    OpenFile* f = openFile(file);
    // A size of zero is treated as one to avoid dividing by zero. A position past the end gives a
    // negative count, which is clamped to zero.
    const qint64 available = (f->bytes->size() - f->position) / qint64(size ? size : 1);
    // Example: 10 bytes left, size 4 and count 3 give 2 whole items, so 8 bytes are copied and 2
    // is returned.
    const qint64 n = qMin(qint64(count), qMax<qint64>(available, 0));
    std::memcpy(p, f->bytes->constData() + f->position, size_t(n * qint64(size)));
    f->position += n * qint64(size);
    return SAOffset(n);
}

SAOffset memoryWrite(void* p, SAOffset size, SAOffset count, SAFile file)
{
    OpenFile* f = openFile(file);
    const qint64 length = qint64(size) * qint64(count);
    // Writing past the end grows the array to fit.
    if (f->position + length > f->bytes->size())
        f->bytes->resize(f->position + length);
    std::memcpy(f->bytes->data() + f->position, p, size_t(length));
    f->position += length;
    return count;
}

SAOffset memorySeek(SAFile file, SAOffset offset, int whence)
{
    OpenFile* f = openFile(file);
    // Any whence other than SEEK_CUR or SEEK_END seeks from the start. The position is not
    // bounded, and a later write grows the array to it.
    const qint64 base = whence == SEEK_CUR ? f->position : whence == SEEK_END ? f->bytes->size() : 0;
    f->position = base + qint64(offset);
    return 0;
}

SAOffset memoryTell(SAFile file)
{
    return SAOffset(openFile(file)->position);
}

int memoryFlush(SAFile)
{
    return 0;
}

int memoryClose(SAFile file)
{
    delete openFile(file);
    return 0;
}

int memoryRemove(const char* name)
{
    // Returns 0 when the name was in the table and -1 when it was not.
    return tFiles->remove(QByteArray(name)) > 0 ? 0 : -1;
}

void memoryError(const char* message)
{
    // Only the first message is kept, and messages are dropped when no MemoryFiles is live.
    if (tFailure && tFailure->isEmpty())
        *tFailure = QString::fromLocal8Bit(message);
}

// The in-memory file table and hooks of one read or write.
class MemoryFiles
{
public:
    // Starts from shapelib's default hooks and replaces the file operations and error report. The
    // destructor clears the thread-local pointers rather than restoring earlier ones, so instances
    // must not nest on one thread.
    MemoryFiles()
    {
        tFiles = &m_files;
        tFailure = &m_failure;
        SASetupDefaultHooks(&m_hooks);
        m_hooks.FOpen = memoryOpen;
        m_hooks.FRead = memoryRead;
        m_hooks.FWrite = memoryWrite;
        m_hooks.FSeek = memorySeek;
        m_hooks.FTell = memoryTell;
        m_hooks.FFlush = memoryFlush;
        m_hooks.FClose = memoryClose;
        m_hooks.Remove = memoryRemove;
        m_hooks.Error = memoryError;
    }
    ~MemoryFiles()
    {
        tFiles = nullptr;
        tFailure = nullptr;
    }
    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;

    SAHooks* hooks() { return &m_hooks; }
    QHash<QByteArray, QByteArray>& files() { return m_files; }
    const QString& failure() const { return m_failure; }

private:
    QHash<QByteArray, QByteArray> m_files;
    QString m_failure;
    SAHooks m_hooks{};
};

// The only name files are kept under in the table.
const char kMemoryName[] = "zelbor.dbf";

struct DbfCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;

// The column a layout's field becomes in a dBase file.
DbaseField columnOf(const Field& field)
{
    const QString name = dbaseFieldName(field.name);
    switch (field.type) {
    // Text width is clamped to 1..254; for example, size 300 becomes 254 and size 0 becomes 1.
    case FieldType::Alpha: return {name, 'C', qBound(1, field.size, 254), 0};
    case FieldType::Number: return {name, 'N', 20, 2};
    case FieldType::LongInt:
    case FieldType::ShortInt:
    case FieldType::AutoInc: return {name, 'N', 11, 0};
    case FieldType::Logical: return {name, 'L', 1, 0};
    case FieldType::Date: return {name, 'D', 8, 0};
    case FieldType::Time: return {name, 'C', 8, 0};
    case FieldType::Memo:
    case FieldType::FormattedMemo: return {name, 'C', 254, 0};
    }
    // Reached only for a type none of the cases above covers.
    return {name, 'C', 254, 0};
}

[[noreturn]] void valueDoesNotFit(const DbaseField& column, const QVariant& value)
{
    throw Error(
        QStringLiteral("Wartość \"%1\" nie mieści się w polu %2 pliku dBase.").arg(value.toString(), column.name));
}

bool isBlank(const QVariant& value)
{
    // An empty text counts as blank, so an empty value in a number or date column is written as
    // spaces.
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

// Writes one value; false when shapelib refuses it.
bool writeValue(DBFInfo* dbf, int record, int index, const DbaseField& column, const QVariant& value)
{
    if (isBlank(value)) {
        // dBase III leaves an empty number or date as spaces; shapelib's
        // empty value would be asterisks and zeros
        if (column.type == 'N' || column.type == 'F' || column.type == 'D')
            return DBFWriteAttributeDirectly(dbf, record, index, QByteArray(column.width, ' ').data()) != 0;
        return DBFWriteNULLAttribute(dbf, record, index) != 0;
    }
    switch (column.type) {
    case 'N':
    case 'F':
        // With no decimals the value is written as an int via toInt.
        if (column.decimals == 0)
            return DBFWriteIntegerAttribute(dbf, record, index, value.toInt()) != 0;
        return DBFWriteDoubleAttribute(dbf, record, index, number(value)) != 0;
    case 'L': return DBFWriteLogicalAttribute(dbf, record, index, value.toBool() ? 'T' : 'F') != 0;
    case 'D': {
        // Text is parsed from its first ten characters, so an ISO date followed by a time is
        // accepted. An unparsable date throws instead of writing.
        const QDate date = value.typeId() == QMetaType::QDate
            ? value.toDate()
            : QDate::fromString(value.toString().left(10), Qt::ISODate);
        if (!date.isValid())
            valueDoesNotFit(column, value);
        // written as it stands: shapelib's text writer treats D fields as numbers
        QByteArray text = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        return DBFWriteAttributeDirectly(dbf, record, index, text.data()) != 0;
    }
    default: {
        // The width check runs on the Windows-1250 bytes, so the limit is counted in bytes.
        const QByteArray text = toWindows1250(value.toString());
        if (text.size() > column.width)
            valueDoesNotFit(column, value);
        return DBFWriteStringAttribute(dbf, record, index, text.constData()) != 0;
    }
    }
}

void addColumns(DBFInfo* dbf, const QList<DbaseField>& columns)
{
    // names in the data's code page, at most ten bytes as the format keeps them
    QList<QByteArray> names;
    for (const DbaseField& column : columns) {
        // Two names that become equal after cutting to ten bytes are rejected, since shapelib
        // would keep both under one name.
        const QByteArray name = toWindows1250(column.name).left(10);
        if (names.contains(name))
            throw Error(
                QStringLiteral("Pole %1 występuje w pliku dBase dwa razy (nazwy pól mają tam najwyżej 10 znaków).")
                    .arg(column.name));
        names << name;
        if (DBFAddNativeFieldType(dbf, name.constData(), column.type, column.width, column.decimals) < 0)
            throw Error(QStringLiteral("Nie można dodać pola %1 do pliku dBase.").arg(column.name));
    }
}

QVariant readValue(DBFInfo* dbf, int record, int index, const DbaseField& field)
{
    // A NULL field reads as an invalid QVariant.
    if (DBFIsAttributeNULL(dbf, record, index))
        return {};
    switch (field.type) {
    case 'N':
    case 'F':
        if (field.decimals == 0)
            return QVariant(qint64(DBFReadDoubleAttribute(dbf, record, index)));
        return DBFReadDoubleAttribute(dbf, record, index);
    case 'L': {
        const char* v = DBFReadLogicalAttribute(dbf, record, index);
        // The v[0] != '\0' test is needed because strchr finds the string's terminator when v[0]
        // is '\0'.
        return v && std::strchr("TtYy", v[0]) != nullptr && v[0] != '\0';
    }
    case 'D':
        // A field that does not parse as yyyyMMdd gives an invalid QDate.
        return QDate::fromString(
            QString::fromLatin1(DBFReadStringAttribute(dbf, record, index)), QStringLiteral("yyyyMMdd"));
    default: return fromWindows1250(QByteArray(DBFReadStringAttribute(dbf, record, index)));
    }
}

}  // namespace

QString dbaseFieldName(const QString& name)
{
    // Cut to the length shapelib writes, then upper-cased.
    return name.left(XBASE_FLDNAME_LEN_WRITE).toUpper();
}

QByteArray dbaseBytes(const QList<Field>& fields, const QList<QVariantMap>& rows)
{
    QList<DbaseField> columns;
    for (const Field& field : fields) {
        const DbaseField column = columnOf(field);
        // Fields whose names become equal after cutting and upper-casing are rejected here by
        // characters; addColumns checks again by bytes.
        for (const DbaseField& earlier : std::as_const(columns)) {
            if (earlier.name == column.name)
                throw Error(QStringLiteral("Pole %1 ma w pliku dBase tę samą nazwę co inne pole (%2).")
                                .arg(field.name, column.name));
        }
        columns << column;
    }
    // the rows' values under the names the columns take
    QList<QVariantMap> named;
    named.reserve(rows.size());
    // Each row is re-keyed by column name, because the other overload looks values up by that
    // name.
    for (const QVariantMap& row : rows) {
        QVariantMap values;
        for (int i = 0; i < fields.size(); ++i)
            values.insert(columns[i].name, field(row, fields[i].name));
        named << values;
    }
    return dbaseBytes(columns, named);
}

QByteArray dbaseBytes(const QList<DbaseField>& columns, const QList<QVariantMap>& rows)
{
    MemoryFiles memory;
    {
        DbfHandle dbf(DBFCreateLL(kMemoryName, "LDID/200", memory.hooks()));
        if (!dbf)
            throw Error(QStringLiteral("Nie można utworzyć pliku dBase: %1").arg(memory.failure()));
        const QDate today = QDate::currentDate();
        // The year is passed as an offset from 1900.
        DBFSetLastModifiedDate(dbf.get(), today.year() - 1900, today.month(), today.day());
        addColumns(dbf.get(), columns);
        for (int record = 0; record < rows.size(); ++record) {
            for (int index = 0; index < columns.size(); ++index) {
                const QVariant value = field(rows[record], columns[index].name);
                // A cell shapelib refuses throws with the column and value.
                if (!writeValue(dbf.get(), record, index, columns[index], value))
                    valueDoesNotFit(columns[index], value);
            }
        }
    }
    // The handle is closed at the end of the block above, so shapelib's closing writes reach the
    // table before its error text and bytes are read.
    if (!memory.failure().isEmpty())
        throw Error(QStringLiteral("Błąd zapisu pliku dBase: %1").arg(memory.failure()));
    return memory.files().value(kMemoryName);
}

void writeDbaseFile(const QString& path, const QList<Field>& fields, const QList<QVariantMap>& rows)
{
    // The whole file is built in memory before anything reaches the disk.
    writeFileChecked(path, dbaseBytes(fields, rows));
}

DbaseTable readDbaseFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nie można odczytać pliku %1: %2").arg(path, file.errorString()));
    MemoryFiles memory;
    // The file is read whole, so shapelib only ever sees bytes in memory.
    memory.files().insert(kMemoryName, file.readAll());
    DbfHandle dbf(DBFOpenLL(kMemoryName, "rb", memory.hooks()));
    if (!dbf)
        throw Error(QStringLiteral("Plik %1 nie jest plikiem dBase.").arg(path));
    DbaseTable table;
    for (int index = 0; index < DBFGetFieldCount(dbf.get()); ++index) {
        // One extra zeroed byte leaves room for the name's terminator.
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DbaseField field;
        DBFGetFieldInfo(dbf.get(), index, name, &field.width, &field.decimals);
        field.name = fromWindows1250(QByteArray(name));
        // The type is shapelib's native type letter, which readValue switches on.
        field.type = DBFGetNativeFieldType(dbf.get(), index);
        table.fields << field;
    }
    for (int record = 0; record < DBFGetRecordCount(dbf.get()); ++record) {
        QVariantMap row;
        for (int index = 0; index < table.fields.size(); ++index)
            row.insert(table.fields[index].name, readValue(dbf.get(), record, index, table.fields[index]));
        table.rows << row;
    }
    return table;
}

}  // namespace zelbor::db
