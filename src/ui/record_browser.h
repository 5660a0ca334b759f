#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace zelbor {
class Interaction;
}

namespace zelbor::ui {

class RecordForm;

// What every catalogue window does with its rows, in one place: the rows as
// the core lists them, the current one shown in a record form, a new row
// that is not stored until it is posted, and the rule that leaving an edited
// row stores it first (a refused save keeps the clerk on it). Failures are
// reported through the interaction; nothing here touches the store.
class RecordBrowser
{
public:
    struct Operations {
        std::function<QList<QVariantMap>()> load;  // the rows, in the window's order
        // stores the form's record (a new row has no key) and returns its key
        std::function<qint64(const QVariantMap&)> save;
        // deletes a stored row; false when the clerk declined
        std::function<bool(qint64)> remove;
        // after the current row changed: the grid's selection, captions
        std::function<void()> shown;
        // after the rows were read again, before `shown`: grids, choosers
        std::function<void()> loaded;
    };

    RecordBrowser(RecordForm* form, Interaction& ui, QString keyField, Operations operations);

    const QList<QVariantMap>& rows() const { return m_rows; }
    int count() const { return static_cast<int>(m_rows.size()); }
    int current() const { return m_current; }
    QVariantMap currentRow() const;
    qint64 currentKey() const;  // 0 for none or a new row
    bool isNew() const { return m_new; }
    bool isEdited() const;

    void reload(qint64 keep = 0);  // the rows again, positioned on `keep` (or the first)
    void go(int index);  // an edited row is posted first
    bool goToKey(qint64 key);  // false when no row has it
    bool goTo(const QString& field, const QVariant& value);
    void append(const std::function<QVariantMap()>& fresh);  // "+": a new row, not yet stored
    bool post();  // false when the save was refused
    void cancel();  // the stored row back, a new row dropped
    void remove();  // "-": a new row is dropped, a stored one deleted
    bool leave();  // before the window closes: false keeps it open

private:
    void show();

    RecordForm* m_form;
    Interaction& m_ui;
    QString m_key;
    Operations m_operations;
    QList<QVariantMap> m_rows;
    int m_current = -1;
    bool m_new = false;
};

}  // namespace zelbor::ui
