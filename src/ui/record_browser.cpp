/*
 * Holds the rows from load, an index into them and a flag for an unsaved new row, and mirrors the
 * current row into the form. Every move away from an edited row goes through post. post saves and
 * then reloads, positioned on the returned key; a failed save is reported and leaves the position
 * where it was. reload calls loaded before show, and show calls shown after filling the form.
 */
#include "ui/record_browser.h"

#include "common/error.h"
#include "common/interaction.h"
#include "ui/record_form.h"

namespace zelbor::ui {

RecordBrowser::RecordBrowser(RecordForm* form, Interaction& ui, QString keyField, Operations operations)
    : m_form(form), m_ui(ui), m_key(std::move(keyField)), m_operations(std::move(operations))
{
}

QVariantMap RecordBrowser::currentRow() const
{
    // An out-of-range index yields an empty map, so an empty list shows a blank form.
    return m_current >= 0 && m_current < count() ? m_rows.at(m_current) : QVariantMap();
}

qint64 RecordBrowser::currentKey() const
{
    return m_new ? 0 : currentRow().value(m_key).toLongLong();
}

bool RecordBrowser::isEdited() const
{
    return m_current >= 0 && (m_new || m_form->isModified());
}

void RecordBrowser::reload(qint64 keep)
{
    m_rows = m_operations.load();
    m_new = false;
    // When no row has the key keep, the first row stays current.
    m_current = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < count(); ++i) {
        if (m_rows.at(i).value(m_key).toLongLong() == keep)
            m_current = i;
    }
    if (m_operations.loaded)
        m_operations.loaded();
    show();
}

void RecordBrowser::show()
{
    m_form->setRecord(currentRow());
    if (m_operations.shown)
        m_operations.shown();
}

void RecordBrowser::go(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    if (isEdited() && !post())
        return;
    m_current = index;
    show();
}

bool RecordBrowser::goToKey(qint64 key)
{
    for (int i = 0; i < count(); ++i) {
        if (m_rows.at(i).value(m_key).toLongLong() == key) {
            go(i);
            return true;
        }
    }
    return false;
}

bool RecordBrowser::goTo(const QString& field, const QVariant& value)
{
    for (int i = 0; i < count(); ++i) {
        if (m_rows.at(i).value(field) == value) {
            go(i);
            return true;
        }
    }
    return false;
}

void RecordBrowser::append(const std::function<QVariantMap()>& fresh)
{
    if (isEdited() && !post())
        return;
    reportErrors(m_ui, [&] {
        // The new row exists only in the list; it reaches the store on post, whose reload replaces
        // it with the stored rows.
        m_rows.append(fresh());
        m_current = count() - 1;
        m_new = true;
        show();
    });
}

bool RecordBrowser::post()
{
    if (m_current < 0)
        return true;
    try {
        reload(m_operations.save(m_form->record()));
        return true;
    } catch (const Error& e) {
        reportError(m_ui, e);
        return false;
    }
}

void RecordBrowser::cancel()
{
    reload(currentKey());
}

void RecordBrowser::remove()
{
    if (m_current < 0)
        return;
    if (m_new) {
        // A new row was never stored, so dropping it only needs a reload.
        reload(0);
        return;
    }
    reportErrors(m_ui, [&] {
        if (m_operations.remove(currentKey()))
            reload(0);
    });
}

bool RecordBrowser::leave()
{
    return !isEdited() || post();
}

}  // namespace zelbor::ui
