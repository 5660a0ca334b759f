/*
 * Fills a document template for one employee. Each marker "(*Name*)" in the text is replaced by
 * that employee's value from KartaP. A name typed "L" that matches an entry of kSections is
 * replaced instead by a block of rows from that section's table. documentFields supplies, from
 * POLAWZ, the names a marker may hold, and valueText and displayWidth turn each value into padded
 * text. WypelnijWzorzec drives the search: it starts over from the document's start after every
 * replacement and steps past names it does not know.
 */
#include "documents/document_fill.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "common/error.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/record.h"
#include "db/store.h"
#include "db/table_catalog.h"

#include <QSqlRecord>
#include <QTextCursor>
#include <QTextDocument>

namespace zelbor::documents {

namespace {

// One list section. select is everything between SELECT and ORDER BY, and listSectionText appends
// order as the sort. Its ? parameters are bound from the employee number and, for Absencje, the
// year.
struct Section {
    const char* name;
    const char* table;
    const char* select;  // the columns, in the order of a block's lines
    const char* order;
    // For PoprzednieZP, {5} over seven columns puts columns 0–5 on the first line and OpisZwol on
    // a second. The last column always ends a line.
    QList<int> lineBreaks;  // after which columns a block's line ends (besides the last)
};

// The "PoprzednieZP" blocks carry fixed text on their second lines (below).
const Section kSections[] = {
    {"Absencje", "KartaAB",
        "A.Symbol AS symbol, T.OpisAB AS opis, A.OD AS od, A.DO AS do FROM KartaAB A LEFT JOIN TabAB T ON "
        "T.Symbol = A.Symbol WHERE A.IDPrac = ? AND strftime('%Y', A.OD) = ?",
        "A.OD", {}},
    {"Rodzina", "Rodzina", "Nazwisko, Imie, Imie2, Murodz, DataUr, StPok FROM Rodzina WHERE IDPrac = ?", "IDRodzina",
        {}},
    {"Rodzina2", "Rodzina", "Nazwisko, Imie, Kod, Miasto, NIP, PESEL FROM Rodzina WHERE IDPrac = ?", "IDRodzina", {}},
    {"Uprawnienia", "KartaUP", "Upraw, WazneOD, WazneDO FROM KartaUP WHERE IDPrac = ?", "IDUpraw", {}},
    {"Badania", "KartaBA", "Badanie, WazneOD, WazneDO FROM KartaBA WHERE IDPrac = ?", "IDBadanie", {}},
    {"Historia", "KartaSA", "OdDnia, Wydzial, Stanowisko, Funkcja, Zawod, Specjalnosc FROM KartaSA WHERE IDPRAC = ?",
        "OdDnia", {}},
    {"Historia2", "KartaSA", "OdDnia, Wydzial, Stanowisko, Etat, Forma, Kwota FROM KartaSA WHERE IDPRAC = ?", "OdDnia",
        {}},
    {"Historia3", "KartaSA", "OdDnia, GrupaZ, Etat, Forma, Kwota FROM KartaSA WHERE IDPRAC = ?", "OdDnia", {}},
    {"PoprzednieZP", "KartaPop",
        "NazwaPopZP, TypFirmy, ZatrOD, ZatrDO, Wymiar, SposZwol, OpisZwol FROM KartaPop WHERE IDPrac = ?", "ZatrOD",
        {5}},
    {"PoprzednieZP2", "KartaPop",
        "NazwaPopZP, ZatrOD, ZatrDO, UWdni, UBdni, UBpodst, UWokres FROM KartaPop WHERE IDPrac = ?", "ZatrOD", {}},
    {"PoprzednieZP3", "KartaPop", "NazwaPopZP, ZatrOD, ZatrDO, Wymiar, WykPraca, Inne FROM KartaPop WHERE IDPrac = ?",
        "ZatrOD", {4}},
};

// Names compare without case, so "(*rodzina*)" finds Rodzina.
const Section* findSection(const QString& name)
{
    for (const Section& s : kSections) {
        if (name.compare(QString::fromLatin1(s.name), Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

// The width a value of a field is shown in.
int displayWidth(const QString& table, const QString& column)
{
    const auto description = db::catalog::describe(table);
    // An unknown table, or below an unknown column, is shown 10 wide. An Alpha field uses its own
    // size, so one of size 30 pads to 30.
    if (!description)
        return 10;
    for (const db::Field& f : description->fields) {
        if (f.name.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        switch (f.type) {
        case db::FieldType::Alpha: return f.size;
        case db::FieldType::Date: return 10;
        case db::FieldType::Number: return 12;
        case db::FieldType::ShortInt: return 6;
        case db::FieldType::Logical: return 5;
        case db::FieldType::Memo: return 10;
        default: return 11;
        }
    }
    return 10;
}

QString valueText(const QVariant& value)
{
    if (db::isEmptyValue(value))
        return QString();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // A string counts as a date only when it is 10 characters long, has '-' at index 4 and reads
    // as a valid date. Text shaped like YYYY-MM-DD is reformatted; other text stays as it is.
    const QDate date = db::toDate(value);
    if (value.typeId() == QMetaType::QDate
        || (value.typeId() == QMetaType::QString && date.isValid() && value.toString().size() == 10
            && value.toString().at(4) == '-'))
        return formatDisplayDate(date);
    return plainText(value);
}

QString cardValue(const app::CompanySession& session, qint64 idPrac, const QString& name)
{
    auto& store = session.store();
    const QString column = store.quotedColumn(QStringLiteral("KartaP"), name);  // Error when no such field
    return valueText(store.scalar(QStringLiteral("SELECT %1 FROM KartaP WHERE IDPrac = ?").arg(column), {idPrac}));
}

}  // namespace

QList<DocumentField> documentFields(const app::CompanySession& session)
{
    QList<DocumentField> fields;
    for (const QVariantMap& r : db::rowsOf(session.store().exec(
             QStringLiteral("SELECT Pole, Opis, Tabela, Typ, Dlugosc FROM POLAWZ ORDER BY Opis")))) {
        // Pole and Typ are trimmed because markers are matched by trimmed name and the type is
        // compared to "L" exactly, apart from case.
        fields.append({db::field(r, QStringLiteral("Pole")).toString().trimmed(),
            db::field(r, QStringLiteral("Opis")).toString(), db::field(r, QStringLiteral("Tabela")).toString(),
            db::field(r, QStringLiteral("Typ")).toString().trimmed(), db::field(r, QStringLiteral("Dlugosc")).toInt()});
    }
    return fields;
}

bool isListSection(const QString& name)
{
    return findSection(name) != nullptr;
}

QString listSectionText(const app::CompanySession& session, qint64 idPrac, const QString& name, const QDate& today)
{
    const Section* s = findSection(name);
    if (!s)
        return QString();
    QVariantList params = {idPrac};
    // Only Absencje has a second ?, filled with the year as text to match strftime('%Y', A.OD).
    if (qstrcmp(s->name, "Absencje") == 0)
        params << QString::number(today.year());
    QSqlQuery q = session.store().exec(
        QStringLiteral("SELECT %1 ORDER BY %2").arg(QString::fromLatin1(s->select), QString::fromLatin1(s->order)),
        params);
    const QSqlRecord record = q.record();
    // Widths are looked up by result name in the section's table. A name that table does not
    // describe is shown 10 wide.
    const QStringList columns = db::resultNames(q);
    const QString table = QString::fromLatin1(s->table);
    QString text;
    while (q.next()) {
        for (int c = 0; c < record.count(); ++c) {
            const QString& column = columns.at(c);
            const bool lineEnds = c == record.count() - 1 || s->lineBreaks.contains(c);
            // PoprzednieZP3 puts the heading "Opis" on a line of its own before the last column's
            // value, padded to that column's width.
            if (qstrcmp(s->name, "PoprzednieZP3") == 0 && c == record.count() - 1) {
                // the description under its heading
                text += QStringLiteral("Opis").leftJustified(displayWidth(table, column)) + QStringLiteral("\r\n");
            }
            // PoprzednieZP indents its second line, which holds only the last column, by twelve
            // tabs.
            if (qstrcmp(s->name, "PoprzednieZP") == 0 && c == record.count() - 1)
                text += QString(12, QLatin1Char('\t'));
            const QString value = valueText(q.value(c));
            // leftJustified pads without cutting, so a value longer than its width stays whole.
            if (lineEnds)
                text += value.leftJustified(displayWidth(table, column)) + QStringLiteral("\r\n");
            else
                text += value.leftJustified(displayWidth(table, column)) + QLatin1Char('\t');
        }
    }
    return text;
}

FillOutcome WypelnijWzorzec(
    const app::CompanySession& session, Interaction& ui, qint64 idPrac, QTextDocument& document, const QDate& today)
{
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kWzoryDokumentow));
    // a wrong number must not give a document with the blanks left empty
    if (session.store().scalar(QStringLiteral("SELECT COUNT(*) FROM KartaP WHERE IDPrac = ?"), {idPrac}).toInt() == 0)
        throw Error::refused(QStringLiteral("Brak pracownika o numerze %1.").arg(idPrac));
    const QList<DocumentField> fields = documentFields(session);
    FillOutcome outcome;
    QTextCursor selection(&document);
    // a value holding a marker of its own would be filled for ever: the
    // replacements are bounded (an unknown marker met again is no step)
    const int limit = 10000;
    while (outcome.replaced < limit) {
        // After an unknown name the selection still holds it, so the search resumes past it; after
        // a replacement nothing is selected and the search starts at 0. With "(*X*) (*Imie*)" and
        // X unknown, X is warned and Imie replaced. X is then found and warned again before the
        // loop returns.
        const int start = selection.hasSelection() ? selection.selectionEnd() : 0;
        const QTextCursor open = document.find(QStringLiteral("(*"), start);
        if (open.isNull())
            return outcome;
        const QTextCursor close = document.find(QStringLiteral("*)"), open.selectionEnd());
        // An opening "(*" with no later "*)" ends the filling, and the text from it on stays as it
        // is.
        if (close.isNull())
            return outcome;
        outcome.filled = true;
        selection.setPosition(open.selectionEnd());
        selection.setPosition(close.selectionStart(), QTextCursor::KeepAnchor);
        const QString name = selection.selectedText().trimmed();
        const auto field = std::find_if(fields.cbegin(), fields.cend(),
            [&](const DocumentField& f) { return f.pole.compare(name, Qt::CaseInsensitive) == 0; });
        if (field == fields.cend()) {
            ui.warn(QStringLiteral("Nie ma pola o nazwie [%1]!").arg(name));
            if (!outcome.unknown.contains(name))
                outcome.unknown << name;
            continue;
        }
        // A name typed L that is not a section goes to cardValue, which raises its error if KartaP
        // lacks that column.
        const bool section = field->typ.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0 && isListSection(name);
        const QString value
            = section ? listSectionText(session, idPrac, name, today) : cardValue(session, idPrac, name);
        QTextCursor marker(&document);
        marker.setPosition(open.selectionStart());
        marker.setPosition(close.selectionEnd(), QTextCursor::KeepAnchor);
        // insertText turns \n into paragraph breaks, so CRLF from the sections is first reduced to
        // \n and no carriage return is left in the text.
        marker.insertText(QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        ++outcome.replaced;
        selection = QTextCursor(&document);  // nothing selected: the search starts over
    }
    // Reached only after 10000 replacements.
    throw Error(QStringLiteral("Wypełnianie wzorca przerwano: wartości pól zawierają znaczniki (* *)."));
}

}  // namespace zelbor::documents
