/*
 * Records changes to pay data in HISTZMIAN through triggers, on two engines. On SQLite,
 * registerFunctions exposes the store's AuditState (bulk depth, user, company) to SQL as three
 * zero-argument functions, and watch makes per-connection TEMP triggers on each watched table
 * whose WHEN clause calls zelbor_audyt(), so they fall silent while any BulkChange lives. On
 * PostgreSQL the triggers stay on the tables, call one plpgsql function and are switched by the
 * session setting zelbor.audyt. AuditState's watched holds lower-case names of tables given
 * triggers, paused those whose triggers a BulkChange dropped, and watching is set only at the end
 * of startAuditTrail, so the other entry points do nothing before it.
 */
#include "db/audit_trail.h"

#include "common/error.h"
#include "db/native_handle.h"
#include "db/period_tables.h"
#include "db/sql_dialect.h"
#include "db/store.h"
#include "db/table_catalog.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include <sqlite3.h>

#include <utility>

namespace zelbor::db {

namespace {

const QString kHistory = QStringLiteral("HISTZMIAN");

QString quoteName(const QString& name)
{
    return dialect::quoteIdentifier(name);
}

// A name as an SQL text literal (names come from the catalogue and the
// engine's own list of columns; quotes doubled all the same).
QString quoteText(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}
const QString kTriggerPrefix = QStringLiteral("zelbor_hist_");

// The watched tables of fixed names; of the period tables, the month's
// list headers, totals and entries and the annual register (isWatched).
const QStringList& watchedFixedTables()
{
    static const QStringList tables = {QStringLiteral("KartaP"), QStringLiteral("KartaSA"), QStringLiteral("KartaAB"),
        QStringLiteral("KartaBA"), QStringLiteral("KartaUP"), QStringLiteral("KartaPop"), QStringLiteral("Rodzina"),
        QStringLiteral("SKLADNIK"), QStringLiteral("SKLZUS"), QStringLiteral("SYMZUS"), QStringLiteral("SKLPOD"),
        QStringLiteral("TabListy"), QStringLiteral("TabTypL"), QStringLiteral("SKLADP"), QStringLiteral("ListPrac"),
        QStringLiteral("UZYTKOWN"), QStringLiteral("PARAM"), QStringLiteral("KasaPR")};
    return tables;
}

// Fields whose values the history must not hold (a password's hash): it
// records that they changed, not what to.
bool isSecret(const QString& table, const QString& field)
{
    return table.compare(QLatin1String("UZYTKOWN"), Qt::CaseInsensitive) == 0
        && field.compare(QLatin1String("Haslo"), Qt::CaseInsensitive) == 0;
}

// The value of a field of the row before (OLD) or after (NEW), as the
// history holds it: binary values as hex text (JSON holds no bytes),
// secrets hidden.
QString valueOf(const QString& table, const QString& row, const QString& field)
{
    // row is "OLD" or "NEW", so v reads like OLD."Haslo"; a NULL secret stays NULL, so an unset
    // password is told apart from a set one.
    const QString v = row + QLatin1Char('.') + quoteName(field);
    if (isSecret(table, field))
        return QStringLiteral("iif(%1 IS NULL, NULL, '***')").arg(v);
    // hex() turns a blob into text for json_group_object; other values keep their own SQL type.
    return QStringLiteral("iif(typeof(%1) = 'blob', hex(%1), %1)").arg(v);
}

// The fields as rows (k, o, n) of a subquery: name, old and new value.
QString fieldRows(const QString& table, const QStringList& columns, bool hasOld, bool hasNew)
{
    QStringList rows;
    for (const QString& c : columns) {
        // An INSERT has no OLD and a DELETE no NEW, so the missing side is a plain NULL.
        QString oldValue = hasOld ? valueOf(table, QStringLiteral("OLD"), c) : QStringLiteral("NULL");
        QString newValue = hasNew ? valueOf(table, QStringLiteral("NEW"), c) : QStringLiteral("NULL");
        if (hasOld && hasNew && isSecret(table, c)) {
            // A changed secret reads "*** (zmienione)" as its new value, an unchanged one the same
            // masked text as the old, so the later o IS NOT n filter drops it like any unchanged
            // field.
            newValue = QStringLiteral("iif(OLD.%1 IS NEW.%1, %2, '*** (zmienione)')").arg(quoteName(c), oldValue);
        }
        rows << QStringLiteral("SELECT %1 AS k, %2 AS o, %3 AS n").arg(quoteText(c), oldValue, newValue);
    }
    // Example for columns A and B of an UPDATE: SELECT 'A' AS k, <old A> AS o, <new A> AS n UNION
    // ALL SELECT 'B' AS k, and so on.
    return rows.join(QStringLiteral(" UNION ALL "));
}

QString keyOf(const TableDescription& table, const QStringList& columns, const QString& row)
{
    QStringList parts;
    // Only key fields present among the table's columns are used; with none, SQLite's rowid stands
    // in, giving json_object('rowid', NEW.rowid).
    for (const QString& k : table.primaryKey) {
        if (columns.contains(k, Qt::CaseInsensitive))
            parts << quoteText(k) << row + QLatin1Char('.') + quoteName(k);
    }
    if (parts.isEmpty())
        parts << QStringLiteral("'rowid'") << row + QStringLiteral(".rowid");
    return QStringLiteral("json_object(%1)").arg(parts.join(QStringLiteral(", ")));
}

QString triggerName(const QString& what, const QString& table)
{
    // Example: "zelbor_hist_" + "UPDATE" + "_" + "KartaP" gives zelbor_hist_UPDATE_KartaP; pause
    // and guardHistory rebuild the same names to drop them.
    return kTriggerPrefix + what + QLatin1Char('_') + table;
}

// The three triggers recording a table's rows, replacing earlier ones.
void watch(Store& store, const TableDescription& description)
{
    // A table the store does not have is skipped without error; from here the store's own spelling
    // of the name is used.
    const auto stored = store.storedTableName(description.name);
    if (!stored)
        return;
    const QString& table = *stored;
    const QString target = quoteName(store.schemaOf(table)) + QLatin1Char('.') + quoteName(table);
    // The column list is read now and built into the trigger text, so a column added later is
    // recorded only once watch runs again.
    const QStringList columns = store.columns(table);
    struct Kind {
        const char* event;
        const char* operation;
        bool hasOld;
        bool hasNew;
    };
    for (const Kind& kind : {Kind{"INSERT", "Dodanie", false, true}, Kind{"UPDATE", "Zmiana", true, true},
             Kind{"DELETE", "Usunięcie", true, false}}) {
        const QString event = QString::fromLatin1(kind.event);
        const QString rows = fieldRows(table, columns, kind.hasOld, kind.hasNew);
        QString when = QStringLiteral("zelbor_audyt()");
        // An UPDATE leaving every field as it was does not fire at all; IS NOT treats two NULLs as
        // equal.
        if (kind.hasOld && kind.hasNew) {
            QStringList differs;
            for (const QString& c : columns)
                differs << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(quoteName(c));
            when += QStringLiteral(" AND (%1)").arg(differs.join(QStringLiteral(" OR ")));
        }
        // Which field rows enter the JSON: for a change only fields whose value differs, for an
        // insert or removal only fields that are not NULL.
        const QString changed = kind.hasOld && kind.hasNew
            ? QStringLiteral("o IS NOT n")
            : (kind.hasOld ? QStringLiteral("o IS NOT NULL") : QStringLiteral("n IS NOT NULL"));
        const QString oldJson = kind.hasOld
            ? QStringLiteral("(SELECT json_group_object(k, o) FROM (%1) WHERE %2)").arg(rows, changed)
            : QStringLiteral("NULL");
        const QString newJson = kind.hasNew
            ? QStringLiteral("(SELECT json_group_object(k, n) FROM (%1) WHERE %2)").arg(rows, changed)
            : QStringLiteral("NULL");
        const QString name = quoteName(triggerName(event, table));
        // Dropping first makes watch repeatable on a table already watched, as resume and a second
        // startAuditTrail need.
        store.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(name));
        // the history table named alone: a trigger may not name a schema
        // there; it is found in the attached program database
        store.exec(QStringLiteral("CREATE TEMP TRIGGER %1 AFTER %2 ON %3 WHEN %4 BEGIN "
                                  "INSERT INTO %5 (Firma, Kiedy, Uzytkownik, Tabela, Operacja, Klucz, Stare, Nowe) "
                                  "VALUES (zelbor_firma(), strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), "
                                  "zelbor_uzytkownik(), %6, %7, %8, %9, %10); END")
                       .arg(name, event, target, when, kHistory, quoteText(table),
                           quoteText(QString::fromUtf8(kind.operation)),
                           keyOf(description, columns, kind.hasOld ? QStringLiteral("OLD") : QStringLiteral("NEW")),
                           oldJson, newJson));
    }
    // Lower case so that watchBeforeWriting finds the table whatever spelling a statement used.
    store.auditState().watched.insert(table.toLower());
}

// A table's recording taken off for the bulk work running.
void pause(Store& store, const QString& name)
{
    auto& state = store.auditState();
    const auto stored = store.storedTableName(name);
    const auto description = catalog::describe(name);
    // Nothing to do when recording is off, the table is unknown or not of the watched kind, or an
    // outer BulkChange already paused it; the last check keeps a table from being listed twice.
    if (!state.watching || !stored || !description || !isWatched(*description)
        || state.paused.contains(*stored, Qt::CaseInsensitive))
        return;
    for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
        store.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1")
                       .arg(quoteName(triggerName(QString::fromLatin1(event), *stored))));
    }
    // Kept under the store's spelling so that resume can describe and find it again.
    state.paused << *stored;
    state.watched.remove(stored->toLower());
}

// The paused tables recorded again, once the outermost bulk work ends.
void resume(Store& store)
{
    auto& state = store.auditState();
    // paused is emptied before re-watching; it also holds tables that watchNewTable queued during
    // the bulk work, and they are watched here too.
    const QStringList paused = std::exchange(state.paused, {});
    for (const QString& name : paused) {
        // A table dropped meanwhile, or no longer known to the catalogue, is not watched again.
        if (const auto description = catalog::describe(name); description && store.tableExists(name))
            watch(store, *description);
    }
}

// A table or view named as the history in the company itself would take
// the triggers' rows, which name it alone (the company's names are found
// first): a view is dropped, a table kept under another name for the
// record.
void removeStandIns(Store& store)
{
    // temp is searched as well as main, since SQLite resolves an unqualified name in temp first,
    // then main, then the attached databases.
    for (const char* schema : {"temp", "main"}) {
        QSqlQuery q = store.exec(QStringLiteral("SELECT type, name FROM %1.sqlite_master WHERE UPPER(name) = ?")
                                     .arg(QString::fromLatin1(schema)),
            {kHistory});
        // The rows are gathered before any view is dropped or table renamed, so the schema does
        // not change while the query over sqlite_master is still being stepped.
        QList<std::pair<QString, QString>> found;
        while (q.next())
            found.append({q.value(0).toString(), q.value(1).toString()});
        for (const auto& [type, name] : found) {
            const QString target = QString::fromLatin1(schema) + QLatin1Char('.') + quoteName(name);
            // A table is renamed with the current seconds since the epoch appended rather than
            // dropped, so its rows stay for the record.
            if (type == QLatin1String("view"))
                store.exec(QStringLiteral("DROP VIEW %1").arg(target));
            else if (type == QLatin1String("table"))
                store.exec(
                    QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                        .arg(target,
                            quoteName(
                                QStringLiteral("HISTZMIAN_podstawiona_%1").arg(QDateTime::currentSecsSinceEpoch()))));
        }
    }
}

// The history itself may only grow.
void guardHistory(Store& store)
{
    for (const char* event : {"UPDATE", "DELETE"}) {
        const QString name = quoteName(triggerName(QString::fromLatin1(event), kHistory));
        store.exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.%1").arg(name));
        store.exec(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON %3.%4 BEGIN SELECT RAISE(ABORT, "
                                  "'Historii zmian nie można zmieniać ani usuwać.'); END")
                       .arg(name, QString::fromLatin1(event), quoteName(store.schemaOf(kHistory)), kHistory));
    }
}

Store::AuditState& stateOf(sqlite3_context* context)
{
    // The user data is the pointer to the store's AuditState passed in registerFunctions; it must
    // stay alive while the connection can run a trigger.
    return *static_cast<Store::AuditState*>(sqlite3_user_data(context));
}

void recordingNow(sqlite3_context* context, int, sqlite3_value**)
{
    // 1 only at bulk depth 0, so every nested BulkChange keeps the triggers silent.
    sqlite3_result_int(context, stateOf(context).bulk == 0 ? 1 : 0);
}

void userNow(sqlite3_context* context, int, sqlite3_value**)
{
    const QByteArray& user = stateOf(context).user;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a later setAuditUser does not change a
    // value already taken.
    sqlite3_result_text(context, user.constData(), static_cast<int>(user.size()), SQLITE_TRANSIENT);
}

void companyNow(sqlite3_context* context, int, sqlite3_value**)
{
    const QByteArray& firma = stateOf(context).firma;
    sqlite3_result_text(context, firma.constData(), static_cast<int>(firma.size()), SQLITE_TRANSIENT);
}

void registerFunctions(Store& store)
{
    // The functions are registered on this connection's native handle, like the TEMP triggers that
    // call them.
    sqlite3* db = requireSqliteHandle(store.database(), QStringLiteral("Historia zmian wymaga bazy SQLite."));
    void* state = &store.auditState();
    using Function = void (*)(sqlite3_context*, int, sqlite3_value**);
    const std::pair<const char*, Function> functions[]
        = {{"zelbor_audyt", recordingNow}, {"zelbor_uzytkownik", userNow}, {"zelbor_firma", companyNow}};
    for (const auto& [name, function] : functions) {
        // Each function takes no arguments; a failing registration throws, before any trigger
        // calling it is made.
        if (sqlite3_create_function_v2(db, name, 0, SQLITE_UTF8, state, function, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            throw Error(
                QStringLiteral("Nie można przygotować historii zmian: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    }
}

QString now()
{
    // The same layout as the triggers' strftime, so summary rows sort and filter together with
    // row-level ones.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// PostgreSQL: the triggers stay with the tables (made once, when a table
// is first watched) and call one function of the program schema; the
// connection's settings zelbor.firma, zelbor.uzytkownik and zelbor.audyt
// ("0" while bulk work runs) tell them who works and whether to record.
bool onServer(const Store& store)
{
    return store.engine().has(Engine::Feature::ServerTriggers);
}

QString serverFunction(const Store& store)
{
    return quoteName(store.schemaOf(kHistory)) + QStringLiteral(".zelbor_historia");
}

void setServerSetting(Store& store, const char* name, const QString& value)
{
    // set_config with false keeps the value for the whole session rather than the current
    // transaction.
    store.execNative(QStringLiteral("SELECT set_config('%1', %2, false)").arg(QLatin1String(name), quoteText(value)));
}

bool serverHas(Store& store, const QString& sql)
{
    // True when the query yields at least one row.
    return store.execNative(sql).next();
}

void ensureServerFunction(Store& store)
{
    const QString schema = store.schemaOf(kHistory);
    // Once the function exists nothing below runs again, the guard included. Otherwise it is
    // created: for an UPDATE it keeps only differing fields, masks the secret field and writes
    // nothing when none differ; for an insert or removal it keeps non-null fields; the key comes
    // from the comma-separated key fields, and names are mapped back through the spellings
    // argument.
    if (serverHas(store,
            QStringLiteral("SELECT 1 FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON "
                           "n.oid = p.pronamespace WHERE n.nspname = %1 AND p.proname = 'zelbor_historia'")
                .arg(quoteText(schema))))
        return;
    // arguments: the key fields, the secret field, the table's name and
    // its fields' spellings (lower case -> layout) as JSON
    store.execNative(QStringLiteral(
        "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ "
        "DECLARE o jsonb; n jsonb; stare jsonb; nowe jsonb; k jsonb := '{}'; f text; op text; "
        "names jsonb := TG_ARGV[3]::jsonb; "
        "BEGIN "
        "IF TG_OP <> 'INSERT' THEN o := to_jsonb(OLD); END IF; "
        "IF TG_OP <> 'DELETE' THEN n := to_jsonb(NEW); END IF; "
        "op := CASE TG_OP WHEN 'INSERT' THEN 'Dodanie' WHEN 'UPDATE' THEN 'Zmiana' ELSE 'Usunięcie' END; "
        "IF TG_OP = 'UPDATE' THEN "
        "  SELECT jsonb_object_agg(COALESCE(names ->> e.key, e.key), CASE WHEN e.key = TG_ARGV[1] AND e.value <> "
        "'null' "
        "    THEN '\"***\"'::jsonb ELSE e.value END) INTO stare FROM jsonb_each(o) e WHERE e.value IS DISTINCT FROM n "
        "-> e.key; "
        "  SELECT jsonb_object_agg(COALESCE(names ->> e.key, e.key), CASE WHEN e.key = TG_ARGV[1] "
        "    THEN '\"*** (zmienione)\"'::jsonb ELSE e.value END) INTO nowe FROM jsonb_each(n) e "
        "    WHERE e.value IS DISTINCT FROM o -> e.key; "
        "  IF stare IS NULL THEN RETURN NULL; END IF; "
        "ELSE "
        "  SELECT jsonb_object_agg(COALESCE(names ->> e.key, e.key), CASE WHEN e.key = TG_ARGV[1] THEN "
        "'\"***\"'::jsonb "
        "    ELSE e.value END) INTO stare FROM jsonb_each(o) e WHERE e.value <> 'null'; "
        "  SELECT jsonb_object_agg(COALESCE(names ->> e.key, e.key), CASE WHEN e.key = TG_ARGV[1] THEN "
        "'\"***\"'::jsonb "
        "    ELSE e.value END) INTO nowe FROM jsonb_each(n) e WHERE e.value <> 'null'; "
        "END IF; "
        "FOREACH f IN ARRAY string_to_array(TG_ARGV[0], ',') LOOP "
        "  k := k || jsonb_build_object(COALESCE(names ->> f, f), COALESCE(n, o) -> f); "
        "END LOOP; "
        "INSERT INTO %2.histzmian (firma, kiedy, uzytkownik, tabela, operacja, klucz, stare, nowe) VALUES ("
        "current_setting('zelbor.firma', true), to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS'), "
        "current_setting('zelbor.uzytkownik', true), TG_ARGV[2], op, k::text, stare::text, nowe::text); "
        "RETURN NULL; END $f$")
                         .arg(serverFunction(store), quoteName(schema)));
    // The guard function raises on any change, and the trigger below runs it before each row of
    // the history is updated or removed.
    store.execNative(
        QStringLiteral("CREATE OR REPLACE FUNCTION %1_straz() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                       "RAISE EXCEPTION 'Historii zmian nie można zmieniać ani usuwać.'; END $f$")
            .arg(serverFunction(store)));
    store.execNative(QStringLiteral("CREATE TRIGGER zelbor_hist_straz BEFORE UPDATE OR DELETE ON %1.histzmian "
                                    "FOR EACH ROW EXECUTE FUNCTION %2_straz()")
                         .arg(quoteName(schema), serverFunction(store)));
}

void watchOnServer(Store& store, const TableDescription& description)
{
    // spelled is the program's spelling of the table, stored the server's own name (nativeName),
    // used in the catalogue lookup and the trigger.
    const auto spelled = store.storedTableName(description.name);
    if (!spelled)
        return;
    const QString schema = store.schemaOf(*spelled);
    const auto stored = std::optional<QString>(store.nativeName(*spelled));
    const QString name = QStringLiteral("zelbor_hist");
    // The trigger is made only when the table has none named zelbor_hist, so it is created once
    // and then stays with the table.
    if (!serverHas(store,
            QStringLiteral("SELECT 1 FROM pg_catalog.pg_trigger t JOIN pg_catalog.pg_class c ON c.oid = "
                           "t.tgrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE "
                           "n.nspname = %1 AND c.relname = %2 AND t.tgname = %3")
                .arg(quoteText(schema), quoteText(*stored), quoteText(name)))) {
        QStringList keys;
        // The key names go to the function lower-cased and comma-joined: keys A and B give "a,b".
        for (const QString& k : description.primaryKey)
            keys << k.toLower();
        QJsonObject spellings;
        QString secret;
        for (const QString& c : store.columns(*spelled)) {
            // spellings maps each column's server name to the program's, so the recorded JSON uses
            // the program's field names; secret stays empty when the table has no secret field.
            spellings.insert(store.nativeName(c), c);
            if (isSecret(description.name, c))
                secret = store.nativeName(c);
        }
        const QString& label = *spelled;
        // A missing zelbor.audyt (NULL) counts as on; only "0", set by a BulkChange, silences the
        // trigger.
        store.execNative(
            QStringLiteral("CREATE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2.%3 FOR EACH ROW "
                           "WHEN (current_setting('zelbor.audyt', true) IS DISTINCT FROM '0') "
                           "EXECUTE FUNCTION %4(%5, %6, %7, %8)")
                .arg(name, quoteName(schema), quoteName(*stored), serverFunction(store),
                    quoteText(keys.join(QLatin1Char(','))), quoteText(secret), quoteText(label),
                    quoteText(QString::fromUtf8(QJsonDocument(spellings).toJson(QJsonDocument::Compact)))));
    }
    // The server's name lower-cased; on the server watched is bookkeeping only, as
    // watchBeforeWriting returns early there.
    store.auditState().watched.insert(stored->toLower());
}

}  // namespace

bool isWatched(const TableDescription& table)
{
    // the month's lists and the annual register: every table of pay data
    switch (table.family) {
    case PeriodFamily::PA:
    case PeriodFamily::PB:
    case PeriodFamily::PL:
    case PeriodFamily::ROK:
    case PeriodFamily::PR:
    case PeriodFamily::PS:
    case PeriodFamily::SK: return true;
    default: break;
    }
    // Any other family is watched only for the listed fixed tables, and only when the table is not
    // a period table.
    return table.family == PeriodFamily::None && watchedFixedTables().contains(table.name, Qt::CaseInsensitive);
}

void setAuditUser(Store& store, const QString& firma, const QString& user)
{
    store.auditState().firma = firma.toUtf8();
    store.auditState().user = user.toUtf8();
    // A read-only store gets no server settings; the values are still kept for the SQLite
    // functions.
    if (onServer(store) && !store.isReadOnly()) {
        setServerSetting(store, "zelbor.firma", firma);
        setServerSetting(store, "zelbor.uzytkownik", user);
    }
}

void startAuditTrail(Store& store, int fromYear)
{
    // Nothing is recorded on a read-only store, one without a company, or when the history table
    // is absent.
    if (store.isReadOnly() || !store.hasCompany() || !store.tableExists(kHistory))
        return;
    if (onServer(store)) {
        // the triggers stay with the tables: every watched table has them,
        // older months too
        ensureServerFunction(store);
        // On the server every watched table is covered, whatever fromYear is.
        for (const QString& name : store.tables()) {
            if (const auto description = catalog::describe(name); description && isWatched(*description))
                watchOnServer(store, *description);
        }
        setServerSetting(store, "zelbor.audyt", QStringLiteral("1"));
        store.auditState().watching = true;
        return;
    }
    registerFunctions(store);
    removeStandIns(store);
    // Cleared because TEMP triggers live only on this connection and every watched table gets them
    // again below.
    store.auditState().watched.clear();
    for (const QString& name : watchedFixedTables()) {
        if (const auto description = catalog::findFixed(name))
            watch(store, *description);
    }
    for (const QString& name : store.tables()) {
        const auto period = parsePeriodTableName(name);
        // Tables of months before fromYear get no triggers, and neither do names that are not
        // period tables, the fixed ones being done above.
        if (!period || period->year < fromYear)
            continue;
        if (const auto description = catalog::describe(name); description && isWatched(*description))
            watch(store, *description);
    }
    guardHistory(store);
    store.auditState().watching = true;
}

void watchNewTable(Store& store, const TableDescription& table)
{
    auto& state = store.auditState();
    if (!state.watching || !isWatched(table))
        return;
    // On the server the trigger is made at once, its WHEN setting handling bulk work; on SQLite
    // during bulk work the table waits in paused for resume.
    if (onServer(store))
        watchOnServer(store, table);
    else if (state.bulk > 0)
        state.paused << table.name;  // watched once the bulk work ends
    else
        watch(store, table);
}

void watchBeforeWriting(Store& store, const QString& table)
{
    const auto& state = store.auditState();
    // On the server the lasting triggers already cover every watched table.
    if (!state.watching || state.bulk > 0 || state.watched.contains(table.toLower()) || onServer(store))
        return;
    if (const auto description = catalog::describe(table); description && isWatched(*description))
        watch(store, *description);
}

BulkChange::BulkChange(Store& store, QString operation, const QStringList& tables)
    : m_store(store), m_operation(std::move(operation)), m_table(tables.value(0))
{
    if (onServer(m_store)) {
        // Only the outermost BulkChange turns the setting off: the post-increment compares the
        // depth before this one with 0.
        if (m_store.auditState().bulk++ == 0 && m_store.auditState().watching)
            setServerSetting(m_store, "zelbor.audyt", QStringLiteral("0"));
        return;
    }
    // The connection's count of changed rows before the work; finish subtracts it, so 1200 before
    // and 1530 after gives 330 rows.
    m_changesBefore = m_store.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    // Raising the depth first makes zelbor_audyt() return 0, silencing the triggers of every
    // table; pause then drops those of the named tables.
    ++m_store.auditState().bulk;
    for (const QString& table : tables)
        pause(m_store, table);
}

// Left without finish(): the transaction around is being rolled back; the
// recording is put back all the same (the rollback would restore what was
// taken off; a transaction kept after all must not stay unrecorded).
BulkChange::~BulkChange()
{
    // A BulkChange already finished has given back its depth.
    if (!m_active)
        return;
    if (--m_store.auditState().bulk == 0) {
        try {
            if (onServer(m_store)) {
                if (m_store.auditState().watching)
                    setServerSetting(m_store, "zelbor.audyt", QStringLiteral("1"));
                return;
            }
            resume(m_store);
        } catch (...) {
            m_store.auditState().paused.clear();  // a failing store: the rollback restores the triggers
        }
    }
}

void BulkChange::finish(const QVariantMap& counts)
{
    if (!m_active)
        return;
    m_active = false;
    // The depth is given back before any early return, so a nested operation leaves the outer
    // one's depth right.
    if (--m_store.auditState().bulk > 0)
        return;  // an operation within another is recorded by the outer one
    // No summary row when recording is off; pause needs watching, so nothing was paused either.
    if (!m_store.auditState().watching)
        return;
    QVariantMap all = counts;
    if (onServer(m_store)) {
        // PostgreSQL keeps no count of a connection's changed rows: the
        // operation's own counts stand
        setServerSetting(m_store, "zelbor.audyt", QStringLiteral("1"));
    } else {
        // The triggers are restored before the summary row is written into the history, which has
        // no recording triggers of its own.
        resume(m_store);
        all.insert(QStringLiteral("wierszy"),
            m_store.scalar(QStringLiteral("SELECT total_changes()")).toLongLong() - m_changesBefore);
    }
    // The summary row has no key and no old values; Nowe holds the given counts, plus wierszy on
    // SQLite, as compact JSON.
    m_store.insert(kHistory,
        {{QStringLiteral("Firma"), QString::fromUtf8(m_store.auditState().firma)}, {QStringLiteral("Kiedy"), now()},
            {QStringLiteral("Uzytkownik"), QString::fromUtf8(m_store.auditState().user)},
            {QStringLiteral("Tabela"), m_table}, {QStringLiteral("Operacja"), m_operation},
            {QStringLiteral("Nowe"),
                QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(all)).toJson(QJsonDocument::Compact))}});
}

QList<AuditRow> readAuditTrail(Store& store, const AuditFilter& filter)
{
    QList<AuditRow> rows;
    if (!store.tableExists(kHistory))
        return rows;
    QStringList where;
    QVariantList params;
    const auto add = [&](const QString& condition, const QVariant& value) {
        where << condition;
        params << value;
    };
    if (!filter.firma.isEmpty())
        add(QStringLiteral("UPPER(Firma) = UPPER(?)"), filter.firma);
    // Kiedy is text "YYYY-MM-DD HH:MM:SS", so it compares with the ISO date: a bare date sorts
    // before every time of that day.
    if (filter.from.isValid())
        add(QStringLiteral("Kiedy >= ?"), filter.from.toString(Qt::ISODate));
    if (filter.to.isValid())
        add(QStringLiteral("Kiedy < ?"), filter.to.addDays(1).toString(Qt::ISODate));
    if (!filter.table.isEmpty())
        add(QStringLiteral("UPPER(Tabela) = UPPER(?)"), filter.table);
    if (!filter.user.isEmpty())
        add(QStringLiteral("UPPER(Uzytkownik) = UPPER(?)"), filter.user);
    // named with its schema: nothing in the company may stand in for it
    QString sql
        = QStringLiteral("SELECT IdZmiany, Firma, Kiedy, Uzytkownik, Tabela, Operacja, Klucz, Stare, Nowe FROM %1.%2")
              .arg(quoteName(store.schemaOf(kHistory)), kHistory);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY IdZmiany DESC");
    // limit is formatted into the text as an int; with ORDER BY IdZmiany DESC it keeps the newest
    // rows.
    if (filter.limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(filter.limit);
    QSqlQuery q = store.exec(sql, params);
    while (q.next()) {
        rows << AuditRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
            q.value(8).toString()};
    }
    return rows;
}

}  // namespace zelbor::db
