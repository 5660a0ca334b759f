#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace zelbor::db {
class Store;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::zus {

// The documents of the monthly settlement, in the order they are written.
enum class ZusDocument { DRA, RNA, RCA, RZA, RSA };

QString templateSymbol(ZusDocument document);  // "ZUSDRA" ...
QString documentCode(ZusDocument document);  // "DRA" ...
QList<ZusDocument> allZusDocuments();

// The rows of a personal report (kind "RNA", "RCA" or "RZA") from the year
// table: one per employee, report kind and list insurance code of the
// declaration period, with the year-table sums under their own names and
// the computed KodXXX, DataDeklar, DataRNAod and DataRNAdo. A year-table row
// counts only when it carries a contribution, refund or refunded benefit.
struct PersonRowDates {
    QDate declaration;
    QDate paidFrom;
    QDate paidTo;
};
QList<QVariantMap> PrzygotujDane(
    const app::CompanySession& session, int year, int month, const QString& kind, const PersonRowDates& dates = {});

// The benefit rows (RSA): the breaks-in-work entries of the declaration
// period with the employee's card data.
QList<QVariantMap> PrzygotujDaneRSA(const app::CompanySession& session, int year, int month);

// The lists that would feed a report ("RCA", "RNA", "RZA", or "RSA" for
// the breaks): symbol, name and wage period, once per wage period.
struct ListPreviewRow {
    qint64 idLista = 0;
    QString symbol;
    QString nazwa;
    int mcKs = 0;
    int rokKs = 0;
};
QList<ListPreviewRow> PrzygotujListy(const app::CompanySession& session, int year, int month, const QString& kind);

// The declaration's figures of the period, every one a sum over the annual
// register's rows of the month (an empty figure counts as 0): the insured
// persons (LiczbaUbezp: persons with a contribution), the accident rate in
// percent (StopaWyp, the company's accident item), the social contributions
// by insurance and side (FePR, FeZP, FeRazem, FrPR, FrZP, FrRazem, FcPR,
// FcRazem, FwZP, FwRazem, SklPR, SklZP, SklRazem), the benefits (Zasilki,
// Orodz, Zrodz, Opiel, Zpiel, Zwych) and the amount offset (REFUND), health
// (UbZDR), the funds (FP, FGSS, FunduszeRazem), the amount to pay
// (DoZaplaty) and the register's rows of the month (Wierszy). FP and FGSS
// are also offered as WynNaj and WynSred, the names older templates read.
QVariantMap declarationTotals(const app::CompanySession& session, int year, int month);
// The same read from the store alone, for the standalone export, which
// signs nobody in.
QVariantMap declarationTotals(db::Store& store, int year, int month);

// One run of "Twórz dokumenty" or "Tworz zestaw".
struct SettlementRequest {
    int year = 0;
    int month = 0;
    QList<ZusDocument> documents;
    PersonRowDates dates;
    bool overwrite = false;  // "Nadpisz istniejący plik kdu" (sets only)
    QString folder;  // where the files go; empty: the Płatnik folder of the parameters
    // told when a document is begun (true) and when it is done (false)
    std::function<void(ZusDocument, bool)> onDocument;
};

struct SettlementResult {
    QStringList summary;  // the lines of the "Podpowiedź" window
    QStringList files;  // the files written, in order
    QString setFile;  // the closed set, or empty
};

// "Twórz dokumenty": every chosen document into a file of its own in the
// Płatnik folder of the parameters (the program directory when empty).
SettlementResult TworzDokumenty(
    const app::CompanySession& session, const app::ProgramDirectory& directory, const SettlementRequest& request);

// "Tworz zestaw": every chosen document into the period's set file, closed
// with the footer at the end.
SettlementResult TworzZestaw(
    const app::CompanySession& session, const app::ProgramDirectory& directory, const SettlementRequest& request);

// "Wystąpił błąd. Prawdopodobnie źle wpisano rok i miesiąc."
QString settlementFailureMessage();

// The year-table figures a person row sums, and the condition a year-table
// row must meet to count (some contribution, refund or refunded benefit;
// an empty figure counts as 0), as SQL over the year table "R".
QStringList personRowSums();
QStringList personCardColumns(db::Store& store);  // "K.Etat", ... as the card table has them
QString contributionCondition();

}  // namespace zelbor::zus
