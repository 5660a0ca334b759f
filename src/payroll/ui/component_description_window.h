#pragma once

#include <QDialog>

class QTreeWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll::ui {

// "Opis składnika": what a component does, as a tree; saved and loaded as
// a text file named after the component.
class TfmOpisSkladnika : public QDialog
{
    Q_OBJECT

public:
    TfmOpisSkladnika(
        const app::CompanySession& session, Interaction& ui, qint64 componentId, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    bool saveTo(const QString& path);
    bool loadFrom(const QString& path);
    QString suggestedFileName() const;

private:
    Interaction& m_ui;
    QTreeWidget* m_tree;
    QString m_name;
};

}  // namespace zelbor::payroll::ui
