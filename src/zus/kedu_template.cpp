/*
 * Reads and edits the KEDU document templates, which are kept in three tables: Kedu_A holds
 * documents by IDF, Kedu_B their sections by IDB, and Kedu_C the sections' fields by IDP.
 * loadKeduTemplate turns one symbol's rows into a KeduTemplate in key order. The list functions
 * return raw rows in key order, and saveKeduRow writes one changed row after a rights check. A
 * document symbol is checked both when a template is loaded and when a new symbol is saved,
 * because the symbol becomes part of file names.
 */
#include "zus/kedu_template.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "app/rights.h"
#include "common/error.h"
#include "db/record.h"
#include "db/store.h"

#include <QRegularExpression>

namespace zelbor::zus {

using db::field;

namespace {

bool flag(const QVariantMap& row, const QString& name)
{
    // The value goes through QVariant::toBool, so a zero or null stored value is false.
    return field(row, name).toBool();
}

KeduField fieldOf(const QVariantMap& row)
{
    KeduField f;
    f.opis = field(row, QStringLiteral("OPISPOLA")).toString();
    // The stored width is truncated to an int, so 10.0 gives 10.
    f.dlugosc = static_cast<int>(db::number(row, QStringLiteral("DLUGOSC")));
    f.wdane = flag(row, QStringLiteral("WDANE"));
    f.wspacje = flag(row, QStringLiteral("WSPACJE"));
    f.wzera = flag(row, QStringLiteral("WZERA"));
    f.wartoscDom = field(row, QStringLiteral("WARTOSCDOM")).toString();
    f.format = field(row, QStringLiteral("FORMAT")).toString();
    // Only POLE is trimmed, for the name lookup. The default value keeps its spaces, and the
    // format is compared later exactly as stored.
    f.pole = field(row, QStringLiteral("POLE")).toString().trimmed();
    return f;
}

// The symbol names the document's files: letters, digits and the
// characters of the form names only, never a path.
void checkSymbol(const QString& symbol)
{
    // The whole text must match, with at least one character, so any dot, slash, space or Polish
    // letter refuses the symbol; for example, "ZUS/RCA" is refused.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!allowed.match(symbol).hasMatch())
        throw Error::refused(
            QStringLiteral("Symbol dokumentu KEDU \"%1\" nie może być częścią nazwy pliku.").arg(symbol));
}

}  // namespace

KeduTemplate loadKeduTemplate(db::Store& store, const QString& symbol)
{
    const auto documents = db::rowsOf(
        store.exec(QStringLiteral("SELECT IDF, SYMBOL, OPISF FROM Kedu_A WHERE SYMBOL = ? ORDER BY IDF"), {symbol}));
    if (documents.isEmpty())
        throw Error::refused(QStringLiteral("Brak wzorca dokumentu %1 w tabeli Kedu_A.").arg(symbol));
    KeduTemplate document;
    document.idf = static_cast<qint64>(db::number(documents.first(), QStringLiteral("IDF")));
    document.symbol = field(documents.first(), QStringLiteral("SYMBOL")).toString().trimmed();
    document.opis = field(documents.first(), QStringLiteral("OPISF")).toString();
    // The symbol checked is the trimmed stored one, since that is the one that names the files.
    checkSymbol(document.symbol);

    const auto sections = db::rowsOf(store.exec(
        QStringLiteral("SELECT IDB, NAGB, STOPB, ILEPOZ FROM Kedu_B WHERE IDF = ? ORDER BY IDB"), {document.idf}));
    for (const QVariantMap& row : sections) {
        KeduSection section;
        section.nagb = field(row, QStringLiteral("NAGB")).toString();
        section.stopb = field(row, QStringLiteral("STOPB")).toString();
        // Only an ILEPOZ of exactly 1 makes a section single. Any other count, such as 0 or 2,
        // makes it repeated, written once per person row.
        section.repeated = db::number(row, QStringLiteral("ILEPOZ")) != 1.0;
        const auto fields = db::rowsOf(store.exec(
            QStringLiteral("SELECT * FROM Kedu_C WHERE IDB = ? ORDER BY IDP"), {field(row, QStringLiteral("IDB"))}));
        for (const QVariantMap& f : fields)
            section.fields << fieldOf(f);
        document.sections << section;
    }
    return document;
}

QList<std::pair<QString, QString>> keduDocuments(db::Store& store)
{
    QList<std::pair<QString, QString>> documents;
    for (const QVariantMap& row :
        db::rowsOf(store.exec(QStringLiteral("SELECT SYMBOL, OPISF FROM Kedu_A ORDER BY IDF"))))
        documents.append({field(row, QStringLiteral("SYMBOL")).toString().trimmed(),
            field(row, QStringLiteral("OPISF")).toString()});
    return documents;
}

QList<QVariantMap> keduDocumentRows(db::Store& store)
{
    return db::rowsOf(store.exec(QStringLiteral("SELECT * FROM Kedu_A ORDER BY IDF")));
}

QList<QVariantMap> keduSectionRows(db::Store& store, double idf)
{
    return db::rowsOf(store.exec(QStringLiteral("SELECT * FROM Kedu_B WHERE IDF = ? ORDER BY IDB"), {idf}));
}

QList<QVariantMap> keduFieldRows(db::Store& store, double idb)
{
    return db::rowsOf(store.exec(QStringLiteral("SELECT * FROM Kedu_C WHERE IDB = ? ORDER BY IDP"), {idb}));
}

void saveKeduRow(const app::CompanySession& session, KeduTable table, double key, const QVariantMap& changes)
{
    // The rights of the parameters menu entry are checked for every table before the changes are
    // looked at.
    app::SprawdzPrawa(session.signedInUser(), app::menuEntry(app::menu::kParametry));
    const auto [name, keyField] = [&]() -> std::pair<QString, QString> {
        switch (table) {
        case KeduTable::Documents: return {QStringLiteral("Kedu_A"), QStringLiteral("IDF")};
        case KeduTable::Sections: return {QStringLiteral("Kedu_B"), QStringLiteral("IDB")};
        case KeduTable::Fields: return {QStringLiteral("Kedu_C"), QStringLiteral("IDP")};
        }
        return {};
    }();
    QVariantMap values = changes;
    // Key columns are removed whatever their letter case, so a change cannot move a row to another
    // document or section; the row to update is found by `key` alone.
    for (const char* k : {"IDF", "IDB", "IDP"}) {
        const QString stored = db::matchingField(values.keys(), QString::fromLatin1(k));
        if (!stored.isEmpty())
            values.remove(stored);  // keys tie the templates together
    }
    // A changed symbol is checked trimmed, as loading checks it, so a template is not saved under
    // a symbol that loading would refuse.
    const QString symbol = db::matchingField(values.keys(), QStringLiteral("SYMBOL"));
    if (!symbol.isEmpty())
        checkSymbol(values.value(symbol).toString().trimmed());
    // Changes that held only keys leave nothing to write, so no update is sent.
    if (values.isEmpty())
        return;
    session.store().update(name, values, keyField + QStringLiteral(" = ?"), {key});
}

}  // namespace zelbor::zus
