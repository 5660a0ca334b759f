/*
 * Builds the standalone KEDU export of one settlement period. The clerk's typed year and month are
 * checked and turned into numbers. exportPersonRows sums that period's person rows, either for
 * civil-contract lists or for the others. writeExportDocument fills the template named by the
 * symbol from those rows and the company data, writes it through KeduWriter, and reads the file
 * back as the preview. The typed texts, not the numbers, go into the file name and into the
 * document's period.
 */
#include "zus/kedu_export.h"

#include "common/char_conversion.h"
#include "common/error.h"
#include "db/period_tables.h"
#include "db/record.h"
#include "db/store.h"
#include "zus/kedu_generator.h"
#include "zus/kedu_template.h"
#include "zus/zus_settlement.h"

#include <QFile>

namespace zelbor::zus {

namespace {

// The text is trimmed first, so " 01" gives 1. Any text that is not a whole number within [low,
// high] is refused with the settlement's failure message, so "1a" or "13" as a month is refused.
int periodNumber(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        throw Error::refused(settlementFailureMessage());
    return value;
}

}  // namespace

int ExportPeriod::year() const
{
    return periodNumber(yearText, 1900, 2099);
}

int ExportPeriod::month() const
{
    return periodNumber(monthText, 1, 12);
}

QList<QVariantMap> exportPersonRows(db::Store& store, const ExportPeriod& period, bool civil)
{
    // The period's yearly table must exist; a year without one is refused with the same message as
    // a badly typed period.
    const QString rokName = db::periodTableName(db::PeriodFamily::ROK, period.year());
    if (!store.tableExists(rokName))
        throw Error::refused(settlementFailureMessage());
    const QStringList card = personCardColumns(store);
    QStringList sums;
    for (const QString& s : personRowSums())
        sums << QStringLiteral("COALESCE(SUM(R.%1), 0) AS %1").arg(s);
    // The same string serves as the select list and as the GROUP BY list, so every selected column
    // that is not summed is also grouped. The result is one row per employee, contract flag and
    // payment period.
    const QString grouping = card.join(QStringLiteral(", ")) + QStringLiteral(", T.Bezosob, R.ROKpl, R.MCpl");
    QList<QVariantMap> rows = db::rowsOf(store.exec(
        QStringLiteral("SELECT %1, %2 FROM %3 R JOIN KartaP K ON K.IDPrac = R.IDPRAC "
                       "JOIN TabListy T ON T.IdLista = R.IDLISTA "
                       "WHERE R.ROKpl = ? AND R.MCpl = ? AND (%4) > 0 AND %5 "
                       "GROUP BY %1 ORDER BY K.Nazwisko, K.Imie, K.IDPrac")
            .arg(grouping, sums.join(QStringLiteral(", ")), store.quotedTable(rokName), contributionCondition(),
                civil ? QStringLiteral("COALESCE(T.Bezosob, 0) <> 0") : QStringLiteral("COALESCE(T.Bezosob, 0) = 0")),
        {period.year(), period.month()}));
    // the insurance code under the name the supplied templates use: rows of
    // a contract kind mix lists, so it is the employee's own code
    for (QVariantMap& row : rows)
        row.insert(QStringLiteral("KodXXX"), db::field(row, QStringLiteral("KodPrac")));
    return rows;
}

QString exportFileName(const ExportPeriod& period, const QString& symbol)
{
    // The texts are used exactly as typed, so year "2002" with a month typed "1" gives
    // "20021ZUSRCA20021.kdu", with no zero added to the month.
    const QString typed = period.yearText.trimmed() + period.monthText.trimmed();
    return typed + symbol + typed + QStringLiteral(".kdu");
}

ExportResult writeExportDocument(db::Store& store, const QString& programHome, const QVariantMap& company,
    const ExportPeriod& period, const QString& symbol, bool civil, const QString& path, const QVariantMap& declaration)
{
    const KeduTemplate form = loadKeduTemplate(store, symbol);
    const QList<QVariantMap> rows = exportPersonRows(store, period, civil);
    KeduContext context;
    context.yyyy = period.yearText.trimmed();
    context.mm = period.monthText.trimmed();
    context.parameters = company;
    context.declaration = declaration;
    // Company sections read their dates from the last person row. With no rows an empty map is
    // used, and in standalone mode such dates then come out empty instead of raising an error.
    context.lastPersonRow = rows.isEmpty() ? QVariantMap() : rows.last();
    context.standalone = true;
    const KeduWriter writer(programHome);
    writer.writeDocument(path, form, rows, context);

    // The preview is read back from the file on disk rather than from the bytes built. It is
    // decoded from Windows-1250 and split on CR LF.
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Nie można odczytać pliku %1: %2").arg(path, written.errorString()));
    ExportResult result{
        path, fromWindows1250(written.readAll()).split(QStringLiteral("\r\n")), static_cast<int>(rows.size())};
    // The final CR LF leaves an empty last piece after the split; it is dropped so the preview
    // holds only the lines written.
    if (!result.preview.isEmpty() && result.preview.last().isEmpty())
        result.preview.removeLast();
    return result;
}

}  // namespace zelbor::zus
