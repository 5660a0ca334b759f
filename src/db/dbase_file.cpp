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
    QByteArray* bytes;
    qint64 position = 0;
};

thread_local QHash<QByteArray, QByteArray>* tFiles = nullptr;
thread_local QString* tFailure = nullptr;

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
    const qint64 available = (f->bytes->size() - f->position) / qint64(size ? size : 1);
    const qint64 n = qMin(qint64(count), qMax<qint64>(available, 0));
    std::memcpy(p, f->bytes->constData() + f->position, size_t(n * qint64(size)));
    f->position += n * qint64(size);
    return SAOffset(n);
}

SAOffset memoryWrite(void* p, SAOffset size, SAOffset count, SAFile file)
{
    OpenFile* f = openFile(file);
    const qint64 length = qint64(size) * qint64(count);
    if (f->position + length > f->bytes->size())
        f->bytes->resize(f->position + length);
    std::memcpy(f->bytes->data() + f->position, p, size_t(length));
    f->position += length;
    return count;
}

SAOffset memorySeek(SAFile file, SAOffset offset, int whence)
{
    OpenFile* f = openFile(file);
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
    return tFiles->remove(QByteArray(name)) > 0 ? 0 : -1;
}

void memoryError(const char* message)
{
    if (tFailure && tFailure->isEmpty())
        *tFailure = QString::fromLocal8Bit(message);
}

// The in-memory file table and hooks of one read or write.
class MemoryFiles
{
public:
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

const char kMemoryName[] = "zelbor.dbf";

struct DbfCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;

struct NativeType {
    char type;
    int width;
    int decimals;
};

NativeType nativeType(const Field& field)
{
    switch (field.type) {
    case FieldType::Alpha: return {'C', qBound(1, field.size, 254), 0};
    case FieldType::Number: return {'N', 20, 2};
    case FieldType::LongInt:
    case FieldType::ShortInt:
    case FieldType::AutoInc: return {'N', 11, 0};
    case FieldType::Logical: return {'L', 1, 0};
    case FieldType::Date: return {'D', 8, 0};
    case FieldType::Time: return {'C', 8, 0};
    case FieldType::Memo:
    case FieldType::FormattedMemo: return {'C', 254, 0};
    }
    return {'C', 254, 0};
}

[[noreturn]] void valueDoesNotFit(const Field& field, const QVariant& value)
{
    throw Error(
        QStringLiteral("Wartość \"%1\" nie mieści się w polu %2 pliku dBase.").arg(value.toString(), field.name));
}

bool isBlank(const QVariant& value)
{
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

// Writes one value; false when shapelib refuses it.
bool writeValue(DBFInfo* dbf, int record, int index, const Field& field, const QVariant& value)
{
    if (isBlank(value))
        return DBFWriteNULLAttribute(dbf, record, index) != 0;
    const NativeType native = nativeType(field);
    switch (native.type) {
    case 'N':
        if (native.decimals == 0)
            return DBFWriteIntegerAttribute(dbf, record, index, value.toInt()) != 0;
        return DBFWriteDoubleAttribute(dbf, record, index, number(value)) != 0;
    case 'L': return DBFWriteLogicalAttribute(dbf, record, index, value.toBool() ? 'T' : 'F') != 0;
    case 'D': {
        const QDate date = value.typeId() == QMetaType::QDate
            ? value.toDate()
            : QDate::fromString(value.toString().left(10), Qt::ISODate);
        if (!date.isValid())
            valueDoesNotFit(field, value);
        // written as it stands: shapelib's text writer treats D fields as numbers
        QByteArray text = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        return DBFWriteAttributeDirectly(dbf, record, index, text.data()) != 0;
    }
    default: {
        const QByteArray text = toWindows1250(value.toString());
        if (text.size() > native.width)
            valueDoesNotFit(field, value);
        return DBFWriteStringAttribute(dbf, record, index, text.constData()) != 0;
    }
    }
}

void addFields(DBFInfo* dbf, const QList<Field>& fields)
{
    QStringList names;
    for (const Field& field : fields) {
        const QString name = dbaseFieldName(field.name);
        if (names.contains(name))
            throw Error(
                QStringLiteral("Pole %1 ma w pliku dBase tę samą nazwę co inne pole (%2).").arg(field.name, name));
        names << name;
        const NativeType native = nativeType(field);
        if (DBFAddNativeFieldType(dbf, name.toLatin1().constData(), native.type, native.width, native.decimals) < 0)
            throw Error(QStringLiteral("Nie można dodać pola %1 do pliku dBase.").arg(name));
    }
}

QVariant readValue(DBFInfo* dbf, int record, int index, const DbaseField& field)
{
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
        return v && std::strchr("TtYy", v[0]) != nullptr && v[0] != '\0';
    }
    case 'D':
        return QDate::fromString(
            QString::fromLatin1(DBFReadStringAttribute(dbf, record, index)), QStringLiteral("yyyyMMdd"));
    default: return fromWindows1250(QByteArray(DBFReadStringAttribute(dbf, record, index)));
    }
}

}  // namespace

QString dbaseFieldName(const QString& name)
{
    return name.left(XBASE_FLDNAME_LEN_WRITE).toUpper();
}

QByteArray dbaseBytes(const QList<Field>& fields, const QList<QVariantMap>& rows)
{
    MemoryFiles memory;
    {
        DbfHandle dbf(DBFCreateLL(kMemoryName, "LDID/200", memory.hooks()));
        if (!dbf)
            throw Error(QStringLiteral("Nie można utworzyć pliku dBase: %1").arg(memory.failure()));
        const QDate today = QDate::currentDate();
        DBFSetLastModifiedDate(dbf.get(), today.year() - 1900, today.month(), today.day());
        addFields(dbf.get(), fields);
        for (int record = 0; record < rows.size(); ++record) {
            for (int index = 0; index < fields.size(); ++index) {
                const QVariant value = field(rows[record], fields[index].name);
                if (!writeValue(dbf.get(), record, index, fields[index], value))
                    valueDoesNotFit(fields[index], value);
            }
        }
    }
    if (!memory.failure().isEmpty())
        throw Error(QStringLiteral("Błąd zapisu pliku dBase: %1").arg(memory.failure()));
    return memory.files().value(kMemoryName);
}

void writeDbaseFile(const QString& path, const QList<Field>& fields, const QList<QVariantMap>& rows)
{
    writeFileChecked(path, dbaseBytes(fields, rows));
}

DbaseTable readDbaseFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nie można odczytać pliku %1: %2").arg(path, file.errorString()));
    MemoryFiles memory;
    memory.files().insert(kMemoryName, file.readAll());
    DbfHandle dbf(DBFOpenLL(kMemoryName, "rb", memory.hooks()));
    if (!dbf)
        throw Error(QStringLiteral("Plik %1 nie jest plikiem dBase.").arg(path));
    DbaseTable table;
    for (int index = 0; index < DBFGetFieldCount(dbf.get()); ++index) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DbaseField field;
        DBFGetFieldInfo(dbf.get(), index, name, &field.width, &field.decimals);
        field.name = QString::fromLatin1(name);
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
