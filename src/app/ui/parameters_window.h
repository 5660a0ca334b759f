#pragma once

#include <QDialog>
#include <QMap>
#include <QVariantMap>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::app::ui {

// fmParam, "Parametry firmy": the company's row of PARAM on five tabs.
// Directory choices are stored at once; everything else when the window
// closes.
class TfmParam : public QDialog
{
    Q_OBJECT

public:
    TfmParam(const app::CompanySession& session, Interaction& ui, QWidget* parent = nullptr);

    QWidget* editor(const QString& field) const { return m_editors.value(field); }
    // Stores what was changed; false (and the window stays) when refused.
    bool save();

    enum class Kind { Text, Number, Check, Date, Whole, Office, Component, Employee, List, Directory };

protected:
    void done(int result) override;

private:
    QWidget* makeEditor(const QString& field, Kind kind);
    QVariant valueOf(const QString& field) const;
    void storeDirectory(const QString& field);

    const app::CompanySession& m_session;
    Interaction& m_ui;
    QVariantMap m_loaded;
    QMap<QString, QWidget*> m_editors;
    QMap<QString, Kind> m_kinds;
};

}  // namespace zelbor::app::ui
