#pragma once

#include "db/table_description.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zelbor::db {

class Store;

// The history of changes to pay data ("Historia zmian"), kept in the
// program database's table HISTZMIAN. The store's connection writes it
// itself: triggers of the connection record every insert, change and
// removal of a row of the watched tables (cards, components, ZUS sets, tax
// types, lists and their templates, the month's headers, totals and
// entries, users, the companies' parameters) with the user, the time, the
// row's key and the old and new values of the fields that changed, in the
// same statement - so within the same transaction - as the change itself.
// Work on many rows at once (generation, computation, the annual copy, a
// restore) is recorded as one row with its counts instead (BulkChange).
// The connection refuses any change to the history itself.

// Who works on the connection; the rows recorded from now on carry them.
void setAuditUser(Store& store, const QString& firma, const QString& user);

// Turns the recording on for a company's connection (read-write, with the
// program database attached and brought up to date): the watched tables
// present now, of the month tables those from `fromYear` on (the
// settlement year: older months are closed, and watching every month of
// many years would make opening a company slow). Called again after the
// tables were replaced (a restore).
void startAuditTrail(Store& store, int fromYear);

// A table created while the connection is open (a new month's tables) is
// watched from its creation when it is one of the watched kind.
void watchNewTable(Store& store, const TableDescription& table);

// A table about to be written by a statement a user typed (an older
// month's tables among them) is watched first, when it is of the watched
// kind and not yet watched.
void watchBeforeWriting(Store& store, const QString& table);

bool isWatched(const TableDescription& table);

// One operation on many rows: while it lives, the rows it changes are not
// recorded one by one; finish() records the operation once, with the
// number of rows it changed and the counts given. Made and finished inside
// the operation's transaction, so that a rolled-back operation leaves no
// row either. The tables it writes most (`tables`, the first one named in
// the record) have their recording taken off until it ends, so that the
// bulk work costs what writing its rows costs; every other table is
// merely not recorded meanwhile.
class BulkChange
{
public:
    BulkChange(Store& store, QString operation, const QStringList& tables = {});
    ~BulkChange();
    BulkChange(const BulkChange&) = delete;
    BulkChange& operator=(const BulkChange&) = delete;

    void finish(const QVariantMap& counts = {});

private:
    Store& m_store;
    QString m_operation;
    QString m_table;
    qint64 m_changesBefore = 0;
    bool m_active = true;
};

// A row of the history as read back.
struct AuditRow {
    qint64 id = 0;
    QString firma;
    QString when;  // "YYYY-MM-DD GG:MM:SS"
    QString user;
    QString table;
    QString operation;  // "Dodanie", "Zmiana", "Usunięcie" or the bulk operation's name
    QString key;  // the row's key fields as JSON
    QString oldValues;  // the fields before, as JSON (changed fields only for a change)
    QString newValues;  // after; for a bulk operation its counts
};

struct AuditFilter {
    QString firma;  // empty: every company
    QDate from;  // empty: from the start
    QDate to;  // empty: to today
    QString table;  // empty: all; letter case ignored
    QString user;  // empty: all; letter case ignored
    int limit = 0;  // 0: all, otherwise the newest `limit`
};

// Newest first.
QList<AuditRow> readAuditTrail(Store& store, const AuditFilter& filter);

}  // namespace zelbor::db
