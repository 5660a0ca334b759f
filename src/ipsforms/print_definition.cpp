/*
 * Reads and writes print definitions, kept as "DefNNN" sections of an INI-like definition file,
 * plus three settings in "wydrform.ini". readIni turns the file into ordered sections of raw
 * key/value pairs, setDefinitionKey maps each pair onto a Powiazania, and loadDefinitions returns
 * the definitions sorted by number. saveDefinition goes the other way: it checks a definition,
 * rebuilds its section and rewrites the whole file through writeIni in Windows-1250. A section's
 * number comes from sectionNumber and its name from sectionName, so "Def7" and "Def007" count as
 * the same definition when saving.
 */
#include "ipsforms/print_definition.h"

#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "common/error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>

namespace zelbor::ipsforms {

namespace {

// An INI file kept as it is written: sections in their order, keys in
// theirs, names exactly as they stand (a form field's name may hold "/" or
// blanks, which QSettings would take apart).
struct IniSection {
    QString name;
    QList<std::pair<QString, QString>> keys;
};

// A missing file gives an empty list, so a first save starts from nothing; a file that exists but
// cannot be opened throws. The bytes are tried as strict UTF-8 and, on any decoding error, taken
// as Windows-1250. Lines are trimmed, so CRLF endings vanish. Key lines before the first section,
// and lines whose "=" is the first character, are dropped. The value keeps everything after the
// first "=", so "a=b=c" gives key "a" and value "b=c".
QList<IniSection> readIni(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nie można odczytać pliku %1.").arg(path));
    const QByteArray bytes = readWholeBounded(file, kDefinitionFileLimit);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = fromWindows1250(bytes);
    QList<IniSection> sections;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.append({line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && !sections.isEmpty())
            sections.last().keys.append({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
    return sections;
}

// The whole text, with CRLF line ends and a blank line after each section, is built first and
// written in one call.
void writeIni(const QString& path, const QList<IniSection>& sections)
{
    QString text;
    for (const IniSection& s : sections) {
        text += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const auto& [key, value] : s.keys)
            text += key + QLatin1Char('=') + value + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    writeFileChecked(path, toWindows1250(text));
}

// Matching ignores case and allows only digits after "Def": "def12" gives 12 and "Def007" gives 7,
// while "Def1a" or "Def000" give 0, which callers take as not a definition.
int sectionNumber(const QString& name)
{
    static const QRegularExpression def(QStringLiteral("^Def(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = def.match(name);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Pads to three digits: 7 gives "Def007", while 1234 stays "Def1234".
QString sectionName(int number)
{
    return QStringLiteral("Def%1").arg(number, 3, 10, QLatin1Char('0'));
}

// readIni splits on "\n", so a line break left in a value would cut it in two when the file is
// read back.
QString oneLine(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

// The file type; a text that is no number is a type no reader knows.
int typeOf(const QString& value)
{
    // An empty or blank value gives type 0, "1" gives 1, and "x" gives -1, which saveDefinition
    // refuses.
    if (value.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int typ = value.trimmed().toInt(&ok);
    return ok ? typ : -1;
}

}  // namespace

bool setDefinitionKey(Powiazania& d, const QString& key, const QString& value)
{
    // The built-in keys match whatever their case; a link's "p" is checked on the key as written,
    // and the rest of the key becomes the form field name. For "nPola2", right(1) is "2", so the
    // value lands in nPola[1]. A kodyZn that is not a number, or falls outside 1 to 3, becomes 1.
    const QString k = key.toLower();
    if (k == QLatin1String("nazwa"))
        d.nazwa = value;
    else if (k == QLatin1String("symbol"))
        d.symbol = value.left(20);
    else if (k == QLatin1String("nbazy"))
        d.nBazy = value;
    else if (k == QLatin1String("npola1") || k == QLatin1String("npola2") || k == QLatin1String("npola3"))
        d.nPola.at(static_cast<size_t>(k.right(1).toInt() - 1)) = value.left(40);
    else if (k == QLatin1String("_przelicz"))
        d.przelicz = value.trimmed() == QLatin1String("1");
    else if (k == QLatin1String("kodyzn"))
        d.kodyZn = value.toInt() >= 1 && value.toInt() <= 3 ? value.toInt() : 1;
    else if (k == QLatin1String("typ"))
        d.typ = typeOf(value);
    else if (key.startsWith(QLatin1Char('p')) && key.size() > 1)
        d.links.append({key.mid(1), value});
    else
        return false;
    return true;
}

// Sections that sectionNumber rejects are skipped. A non-empty dataFile replaces whatever nBazy
// the file stored; an empty one keeps the stored path.
QList<Powiazania> loadDefinitions(const QString& path, const QString& dataFile)
{
    QList<Powiazania> list;
    for (const IniSection& s : readIni(path)) {
        const int number = sectionNumber(s.name);
        if (number <= 0)
            continue;
        Powiazania d;
        d.number = number;
        for (const auto& [key, value] : s.keys)
            setDefinitionKey(d, key, value);  // a key of no meaning here is passed over
        if (!dataFile.isEmpty())
            d.nBazy = dataFile;
        list << d;
    }
    std::sort(list.begin(), list.end(), [](const Powiazania& a, const Powiazania& b) { return a.number < b.number; });
    return list;
}

// Both cells are trimmed, and a row is kept only when neither is blank, so a half-filled row is
// dropped without a message.
QList<std::pair<QString, QString>> linksFromGrid(const QList<std::pair<QString, QString>>& rows)
{
    QList<std::pair<QString, QString>> links;
    for (const auto& [form, data] : rows) {
        if (!form.trimmed().isEmpty() && !data.trimmed().isEmpty())
            links.append({form.trimmed(), data.trimmed()});
    }
    return links;
}

int saveDefinition(const QString& path, Powiazania d)
{
    // These checks come before the file is read, so a refused definition leaves the file
    // untouched.
    if (d.nazwa.trimmed().isEmpty())
        throw Error::refused(QStringLiteral("Brak nazwy wydruku"));
    if (d.typ != 0 && d.typ != 1)
        throw Error::refused(QStringLiteral("Nieznany typ pliku danych: %1.").arg(d.typ));
    if (d.symbol.size() > 20)
        throw Error::refused(QStringLiteral("Symbol formularza może mieć najwyżej 20 znaków."));
    QList<IniSection> sections = readIni(path);
    // A new definition takes the number one above the highest: with Def001 and Def004 present it
    // gets 5, written as "Def005". An empty file gives 1.
    if (d.number <= 0) {
        int highest = 0;
        for (const IniSection& s : sections)
            highest = std::max(highest, sectionNumber(s.name));
        d.number = highest + 1;
    }
    // The section is rebuilt with a fixed key order, so keys that setDefinitionKey does not know
    // are not carried over from the old section.
    IniSection section{sectionName(d.number), {}};
    section.keys = {{QStringLiteral("nazwa"), oneLine(d.nazwa)}, {QStringLiteral("symbol"), oneLine(d.symbol)},
        {QStringLiteral("nBazy"), oneLine(d.nBazy)}};
    for (int i = 0; i < 3; ++i)
        section.keys.append({QStringLiteral("nPola%1").arg(i + 1), oneLine(d.nPola.at(static_cast<size_t>(i)))});
    section.keys.append({QStringLiteral("_przelicz"), d.przelicz ? QStringLiteral("1") : QStringLiteral("0")});
    section.keys.append({QStringLiteral("kodyZn"), QString::number(d.kodyZn)});
    section.keys.append({QStringLiteral("typ"), QString::number(d.typ)});
    for (const auto& [form, data] : d.links) {
        if (form.contains(QLatin1Char('=')) || form.trimmed().isEmpty())
            throw Error::refused(QStringLiteral("Nieprawidłowa nazwa pola formularza: %1").arg(form));
        section.keys.append({QStringLiteral("p") + oneLine(form), oneLine(data)});
    }
    // The existing section is found by number rather than by name, so "def3" is replaced in place
    // by "Def003" and the other sections keep their order.
    const auto at = std::find_if(
        sections.begin(), sections.end(), [&](const IniSection& s) { return sectionNumber(s.name) == d.number; });
    if (at != sections.end())
        *at = section;  // the section erased and written again
    else
        sections.append(section);
    writeIni(path, sections);
    return d.number;
}

int lastDefinition(const QString& programDirectory)
{
    QSettings settings(QDir(programDirectory).filePath(QStringLiteral("wydrform.ini")), QSettings::IniFormat);
    return settings.value(QStringLiteral("param/nrPowiaz"), 0).toInt();
}

void rememberDefinition(const QString& programDirectory, int number)
{
    QSettings settings(QDir(programDirectory).filePath(QStringLiteral("wydrform.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("param/nrPowiaz"), number);
    // sync writes now, so a failure shows in status() here and is reported.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw Error(QStringLiteral("Nie udało się zapisać pliku wydrform.ini."));
}

QString formsServerName(const QString& programDirectory)
{
    const QSettings settings(QDir(programDirectory).filePath(QStringLiteral("wydrform.ini")), QSettings::IniFormat);
    const QString name = settings.value(QStringLiteral("formularze/gniazdo")).toString().trimmed();
    return name.isEmpty() ? QStringLiteral("formularze_ips") : name;
}

}  // namespace zelbor::ipsforms
