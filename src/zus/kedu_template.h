#pragma once

#include <QList>
#include <QString>

#include <QVariantMap>

namespace zelbor::db {
class Store;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::zus {

// One field line of a KEDU document (a Kedu_C row).
struct KeduField {
    QString opis;
    int dlugosc = 0;
    bool wdane = false;  // write the default value as it stands
    bool wspacje = false;  // write spaces only
    bool wzera = false;  // a number in hundredths (or units), zeros in front
    QString wartoscDom;
    QString format;  // "DDMMRRRR", "DDMM", "INT", "KOD", "IDENTYFIK" or another
    QString pole;  // the source field
};

// One section of a document (a Kedu_B row): written once from the company's
// data, or once per row of the document's rows.
struct KeduSection {
    QString nagb;
    QString stopb;
    bool repeated = false;  // ILEPOZ other than 1
    QList<KeduField> fields;
};

// One kind of document (a Kedu_A row) with its sections in order.
struct KeduTemplate {
    qint64 idf = 0;
    QString symbol;
    QString opis;
    QList<KeduSection> sections;
};

// The template of the document with this SYMBOL; sections by IDB and
// fields by IDP. Refused when the company has no such template, or when
// the symbol could not be part of a file name.
KeduTemplate loadKeduTemplate(db::Store& store, const QString& symbol);

// The documents the company has templates for: symbol and description.
QList<std::pair<QString, QString>> keduDocuments(db::Store& store);

// The template tables as rows, for kedu_export's window: the documents
// (Kedu_A by IDF), a document's sections (Kedu_B by IDB) and a section's
// field lines (Kedu_C by IDP).
QList<QVariantMap> keduDocumentRows(db::Store& store);
QList<QVariantMap> keduSectionRows(db::Store& store, double idf);
QList<QVariantMap> keduFieldRows(db::Store& store, double idb);

// A template row corrected in place: the fields given, of a Kedu_A, Kedu_B
// or Kedu_C row found by its key (IDF, IDB, IDP); the keys themselves are
// never changed. Needs the rights of "Parametry firmy"; a symbol must stay
// fit to name a file.
enum class KeduTable { Documents, Sections, Fields };
void saveKeduRow(const app::CompanySession& session, KeduTable table, double key, const QVariantMap& changes);

}  // namespace zelbor::zus
