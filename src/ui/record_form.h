#pragma once

#include <QMap>
#include <QObject>
#include <QVariant>
#include <QVariantMap>

class QFormLayout;
class QWidget;

namespace zelbor::ui {

// Editors for the fields of one record (a row as a QVariantMap), laid out
// in form layouts by the window that owns them. Windows keep their own
// layout; this keeps the reading and writing of values in one place.
class RecordForm : public QObject
{
    Q_OBJECT

public:
    enum class Kind {
        Text,  // line edit, cut to the width
        Number,  // decimal, "," or "." as decimal point
        Percent,  // typed and shown in percent, kept as a fraction
        Check,  // logical
        Choice,  // fixed list of values with captions
        Editable,  // list of suggestions, any text allowed
        Date  // typed as DD.MM.RRRR (or RRRR-MM-DD); an unreadable text gives an invalid date
    };
    struct Choice {
        QVariant value;
        QString caption;
    };

    explicit RecordForm(QObject* parent = nullptr);

    // Adds an editor of `field` to `form` with its label and returns it.
    QWidget* add(QFormLayout* form, const QString& label, const QString& field, Kind kind, int width = 0,
        const QList<Choice>& choices = {});
    QWidget* editor(const QString& field) const { return m_editors.value(field); }
    // Puts `button` (a search or code button) on the right of the field's
    // editor, in the same form row.
    void attachButton(const QString& field, QWidget* button);
    void setChoices(const QString& field, const QList<Choice>& choices);

    void setRecord(const QVariantMap& record);
    // The record as set, with the editors' values over it.
    QVariantMap record() const;
    QVariant value(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);
    void setReadOnly(bool readOnly);

    // Whether the editors differ from the record as set (a changed value,
    // not a different spelling of the same one: 1 and true are equal).
    bool isModified() const;
    static bool sameValue(const QVariant& a, const QVariant& b);

Q_SIGNALS:
    void edited(const QString& field);

private:
    QMap<QString, QWidget*> m_editors;
    QMap<QString, Kind> m_kinds;
    QVariantMap m_record;
    QMap<QString, std::pair<QString, QVariant>> m_shown;  // text as set and the value it stands for
    bool m_loading = false;
};

}  // namespace zelbor::ui
