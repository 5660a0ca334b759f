/*
 * Reads the open company's change history after a rights check and renders each audit row as
 * readable text: either as lines per field or as a tab-separated UTF-8 export. A row's old and new
 * values arrive as JSON object text. describeChange merges their keys and formats each field
 * according to whether the row has only new values, only old values, or both.
 */
#include "app/change_history.h"

#include "app/company_session.h"
#include "app/menu_catalog.h"
#include "app/menu_ids.h"
#include "common/checked_file.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zelbor::app {

namespace {

// Text that is not a JSON object gives an empty object, which adds no fields.
QJsonObject objectOf(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

QString shown(const QJsonValue& value)
{
    // A key missing on one side shows "(puste)". Numbers keep up to 15 significant digits, so
    // 1234.5 stays "1234.5".
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("(puste)");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return value.toVariant().toString();
}

// Tabs and line breaks of a value would break the file's columns.
QString cell(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

}  // namespace

QList<db::AuditRow> HistoriaZmian(const CompanySession& session, db::AuditFilter filter)
{
    SprawdzPrawa(session.signedInUser(), menuEntry(menu::kHistoriaZmian));
    // Any company the caller set in the filter is replaced by the open one.
    filter.firma = session.firma();
    return db::readAuditTrail(session.store(), filter);
}

QStringList describeChange(const db::AuditRow& row)
{
    const QJsonObject before = objectOf(row.oldValues);
    const QJsonObject after = objectOf(row.newValues);
    // Keys of the old object come first, then new keys not already listed, so a field present on
    // both sides appears once.
    QStringList fields = before.keys();
    for (const QString& key : after.keys()) {
        if (!fields.contains(key))
            fields << key;
    }
    QStringList lines;
    for (const QString& field : fields) {
        // The choice depends on which whole side is empty, not on the field: with both sides
        // present, a field that exists only in the new values shows "(puste) → value".
        if (row.oldValues.isEmpty())
            lines << QStringLiteral("%1: %2").arg(field, shown(after.value(field)));
        else if (row.newValues.isEmpty())
            lines << QStringLiteral("%1: %2").arg(field, shown(before.value(field)));
        else
            lines << QStringLiteral("%1: %2 → %3").arg(field, shown(before.value(field)), shown(after.value(field)));
    }
    return lines;
}

void exportHistory(const CompanySession& session, const QList<db::AuditRow>& rows, const QString& path)
{
    SprawdzPrawa(session.signedInUser(), menuEntry(menu::kHistoriaZmian));
    // Only the key and the change text go through cell(); the other columns are written as they
    // come. Every line, including the last, ends with CRLF.
    QStringList lines = {QStringLiteral("Kiedy\tUżytkownik\tTabela\tOperacja\tKlucz\tZmiany")};
    for (const auto& row : rows) {
        lines << QStringList{row.when, row.user, row.table, row.operation, cell(row.key),
            cell(describeChange(row).join(QStringLiteral("; ")))}
                     .join(QLatin1Char('\t'));
    }
    writeFileChecked(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

}  // namespace zelbor::app
