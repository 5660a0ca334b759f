#pragma once

#include "accounting/posting_lines.h"
#include "db/dbase_file.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::accounting {

// "Format eksportowanego pliku ": "FKTres3  (Trawers3)" or "KGTres1 (Trawers4)".
enum class PostingFormat { FK, KG };

QString postingFileName(PostingFormat format);  // "pl01pl.dbf", "pl01kg.dbf"

// The file handed to the accounting program, without ".dbf": the export
// folder (FKKat) + "PL" + mm + "PL" + SymFK (FK) or "PQ" + yy + mm + SymFK
// (KG); "xx" for an empty SymFK.
QString postingDestination(PostingFormat format, const QString& folder, const QString& symFK, int year, int month);

// The dBase file's records of the lines, in the structure of the company's
// own file (its columns in its order and widths; a line's text cut to its
// text column).
QByteArray postingFileBytes(
    PostingFormat format, const QList<db::DbaseField>& columns, const QList<PostingLine>& lines, const QDate& runDate);

// TfmExportFK, "Eksport pliku poleceń księgowania", for one month: the
// posted entries grouped (list, component, accounts, analytics, places of
// work), turned into posting orders (buildPostingLines), PKyyyymm rebuilt
// and the dBase file written in one step (the table's transaction commits
// only when the file is complete), then the file handed to the accounting
// program's folder. Needs the rights of the export's menu entry.
class PostingExport
{
public:
    // Refused when the month has no lists.
    PostingExport(const app::CompanySession& session, int year, int month);

    QList<PostingGroup> groups() const;
    ListOrders ordersOf(qint64 listId) const;
    QList<PostingLine> lines() const;

    struct Result {
        QString file;  // the dBase file written
        QString destination;  // the file handed over, or empty
        int lines = 0;
        QString message;
    };
    // `folder`: the company folder, whose own "pl01pl.dbf" or "pl01kg.dbf"
    // gives the file's structure; refused, with nothing changed, when the
    // folder has no such file.
    Result run(PostingFormat format, const QString& folder, const QDate& runDate, Interaction& ui);

private:
    void rebuildTable(const QList<PostingLine>& lines, const QDate& runDate);
    QString handOver(PostingFormat format, const QString& source, const QByteArray& bytes, Interaction& ui) const;

    const app::CompanySession& m_session;
    int m_year;
    int m_month;
    QString m_pa;
    QString m_pl;
};

}  // namespace zelbor::accounting
