/*
 * Binds editor widgets to named fields of one record map. add creates an editor per field and
 * kind; setRecord shows a record; value reads one editor back; record merges the editors' values
 * into the last record; isModified compares the two. Field names match the record's keys
 * regardless of case. m_loading marks values set by code, so check boxes and combo boxes do not
 * emit edited for them; line edits emit it only on typing. For line edits, m_shown keeps the text
 * shown and the value behind it, so an untouched field returns the stored value exactly.
 */
#include "ui/record_form.h"
#include "common/percent.h"

#include "common/input_rule.h"
#include "common/number_format.h"
#include "db/record.h"
#include "db/store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace zelbor::ui {

namespace {

// In the Polish form with every decimal the value has: "4 500", "2 100,5",
// "1,23016"; never rounded.
QString numberText(const QVariant& value)
{
    // Empty values show as blank text; values that do not convert to a number show as their text.
    if (db::isEmptyValue(value))
        return QString();
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? formatExactNumber(number) : value.toString();
}

// A text the input rule cannot read is kept as text: the form then counts
// as changed and the store refuses it on saving with the field named, so
// nothing typed is lost or guessed and the stored value stays.
QVariant numberValue(const QString& text)
{
    // Blank or spaces-only text means no value.
    if (text.trimmed().isEmpty())
        return QVariant();
    const std::optional<double> value = input::parseNumber(text);
    return value ? QVariant(*value) : QVariant(text);
}

QString dateText(const QVariant& value)
{
    if (db::isEmptyValue(value))
        return QString();
    // A QDate is used as is. Any other value is read as an ISO date from its first ten characters,
    // so a date-time string gives its date part.
    const QDate date = value.typeId() == QMetaType::QDate ? value.toDate()
                                                          : QDate::fromString(value.toString().left(10), Qt::ISODate);
    // Text that is not a valid date is shown as it stands.
    return date.isValid() ? formatDisplayDate(date) : value.toString();
}

QVariant dateValue(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    const std::optional<QDate> date = input::parseDate(text);
    return date ? QVariant(*date) : QVariant(text);
}

}  // namespace

RecordForm::RecordForm(QObject* parent) : QObject(parent)
{
}

void RecordForm::attachButton(const QString& field, QWidget* button)
{
    QWidget* editor = m_editors.value(field);
    // Only an editor placed in a QFormLayout of its parent widget can take a button; otherwise row
    // stays -1 and nothing changes.
    auto* form = editor ? qobject_cast<QFormLayout*>(editor->parentWidget()->layout()) : nullptr;
    int row = -1;
    QFormLayout::ItemRole role;
    if (form)
        form->getWidgetPosition(editor, &row, &role);
    if (row < 0)
        return;
    form->removeWidget(editor);
    auto* pair = new QWidget(editor->parentWidget());
    auto* line = new QHBoxLayout(pair);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(editor, 1);
    line->addWidget(button);
    // The editor and the button share one container, which takes the editor's place in the field
    // column; the editor stretches over the remaining width.
    form->setWidget(row, QFormLayout::FieldRole, pair);
}

QWidget* RecordForm::add(
    QFormLayout* form, const QString& label, const QString& field, Kind kind, int width, const QList<Choice>& choices)
{
    QWidget* editor = nullptr;
    QWidget* parent = form->parentWidget();
    switch (kind) {
    case Kind::Check: {
        auto* box = new QCheckBox(parent);
        // Check box and combo box signals also fire when code sets the value, so m_loading filters
        // those out.
        connect(box, &QCheckBox::toggled, this, [this, field] {
            if (!m_loading)
                Q_EMIT edited(field);
        });
        editor = box;
        break;
    }
    case Kind::Choice:
    case Kind::Editable: {
        auto* box = new QComboBox(parent);
        box->setEditable(kind == Kind::Editable);
        connect(box, &QComboBox::currentIndexChanged, this, [this, field] {
            if (!m_loading)
                Q_EMIT edited(field);
        });
        editor = box;
        break;
    }
    default: {
        auto* line = new QLineEdit(parent);
        if (width > 0)
            line->setMaxLength(width);
        // textEdited fires only on typing, not on setText, so no m_loading check is needed.
        connect(line, &QLineEdit::textEdited, this, [this, field] { Q_EMIT edited(field); });
        editor = line;
        break;
    }
    }
    editor->setObjectName(field);
    m_editors.insert(field, editor);
    m_kinds.insert(field, kind);
    // Combo boxes get their items only after registration, because setChoices looks the editor up
    // by field.
    if (kind == Kind::Choice || kind == Kind::Editable)
        setChoices(field, choices);
    form->addRow(label, editor);
    return editor;
}

void RecordForm::setChoices(const QString& field, const QList<Choice>& choices)
{
    auto* box = qobject_cast<QComboBox*>(m_editors.value(field));
    if (!box)
        return;
    m_loading = true;
    // The value is read before clearing and set again after filling, so the selection survives a
    // new item list if its value is still offered.
    const QVariant current = value(field);
    box->clear();
    for (const auto& c : choices)
        box->addItem(c.caption, c.value);
    m_loading = false;
    setValue(field, current);
}

void RecordForm::setRecord(const QVariantMap& record)
{
    m_record = record;
    // An editor whose field is absent from the record is set to an empty QVariant.
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        QVariant v;
        for (auto r = record.cbegin(); r != record.cend(); ++r) {
            // When several keys differ only by case, the last one in the map's order wins.
            if (r.key().compare(it.key(), Qt::CaseInsensitive) == 0)
                v = r.value();
        }
        setValue(it.key(), v);
        // Recorded after setValue, which removes the entry, so the pair holds the text as
        // displayed and the raw value behind it.
        if (auto* line = qobject_cast<QLineEdit*>(it.value()))
            m_shown.insert(it.key(), {line->text(), v});
    }
}

void RecordForm::setValue(const QString& field, const QVariant& v)
{
    QWidget* editor = m_editors.value(field);
    if (!editor)
        return;
    m_loading = true;
    switch (m_kinds.value(field)) {
    case Kind::Check: qobject_cast<QCheckBox*>(editor)->setChecked(v.toBool()); break;
    case Kind::Choice:
    case Kind::Editable: {
        auto* box = qobject_cast<QComboBox*>(editor);
        int index = -1;
        for (int i = 0; i < box->count(); ++i) {
            const QVariant data = box->itemData(i);
            // Two empty values match; otherwise items compare by their text form, so 5 and "5"
            // match.
            const bool bothEmpty = db::isEmptyValue(data) && db::isEmptyValue(v);
            if (bothEmpty || (!db::isEmptyValue(data) && data.toString() == v.toString()))
                index = i;
        }
        // A value that no item carries is typed into an editable box; a plain choice box falls
        // back to its first item.
        if (index < 0 && box->isEditable())
            box->setEditText(v.toString());
        else
            box->setCurrentIndex(std::max(0, index));
        break;
    }
    case Kind::Number: qobject_cast<QLineEdit*>(editor)->setText(numberText(v)); break;
    case Kind::Percent: qobject_cast<QLineEdit*>(editor)->setText(fractionToPercent(v)); break;
    case Kind::Text: qobject_cast<QLineEdit*>(editor)->setText(v.toString()); break;
    case Kind::Date: qobject_cast<QLineEdit*>(editor)->setText(dateText(v)); break;
    }
    m_shown.remove(field);  // a value set by the window is read back from its text
    m_loading = false;
}

QVariant RecordForm::value(const QString& field) const
{
    QWidget* editor = m_editors.value(field);
    if (!editor)
        return m_record.value(field);
    // text left as it was shown gives back the value it showed, unread:
    // looking at a value never changes it
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const auto shown = m_shown.constFind(field);
        if (shown != m_shown.cend() && shown->first == line->text())
            return shown->second;
    }
    switch (m_kinds.value(field)) {
    case Kind::Check: return qobject_cast<QCheckBox*>(editor)->isChecked();
    case Kind::Choice: return qobject_cast<QComboBox*>(editor)->currentData();
    case Kind::Editable: {
        auto* box = qobject_cast<QComboBox*>(editor);
        // Typed text that equals an item's caption gives that item's data; any other text is
        // returned trimmed.
        const int index = box->findText(box->currentText());
        return index >= 0 ? box->itemData(index) : QVariant(box->currentText().trimmed());
    }
    case Kind::Number: return numberValue(qobject_cast<QLineEdit*>(editor)->text());
    case Kind::Percent: {
        const QString text = qobject_cast<QLineEdit*>(editor)->text();
        if (text.trimmed().isEmpty())
            return QVariant();
        return input::parseNumber(text) ? QVariant(percentToFraction(text)) : QVariant(text);
    }
    case Kind::Text: return qobject_cast<QLineEdit*>(editor)->text();
    case Kind::Date: return dateValue(qobject_cast<QLineEdit*>(editor)->text());
    }
    return {};
}

QVariantMap RecordForm::record() const
{
    // Starting from the loaded record keeps the fields that have no editor.
    QVariantMap result = m_record;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        // keep the record's own spelling of the field name
        QString key = it.key();
        for (auto r = m_record.cbegin(); r != m_record.cend(); ++r) {
            if (r.key().compare(key, Qt::CaseInsensitive) == 0)
                key = r.key();
        }
        result.insert(key, value(it.key()));
    }
    return result;
}

bool RecordForm::sameValue(const QVariant& a, const QVariant& b)
{
    return db::sameValue(a, b);
}

bool RecordForm::isModified() const
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        QVariant before;
        for (auto r = m_record.cbegin(); r != m_record.cend(); ++r) {
            if (r.key().compare(it.key(), Qt::CaseInsensitive) == 0)
                before = r.value();
        }
        // Stops at the first field whose value differs from the loaded one by db::sameValue.
        if (!sameValue(before, value(it.key())))
            return true;
    }
    return false;
}

void RecordForm::setReadOnly(bool readOnly)
{
    for (QWidget* editor : std::as_const(m_editors)) {
        // Line edits stay enabled but read-only, so their text can still be selected and copied;
        // other editors are disabled.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setReadOnly(readOnly);
        else
            editor->setEnabled(!readOnly);
    }
}

}  // namespace zelbor::ui
