#pragma once

#include "ipsforms/form_controller.h"
#include "ipsforms/ips_printout.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
class ProgramDirectory;
}  // namespace zelbor::app

namespace zelbor::ipsforms::ui {

// "Wydruk na formularzach firmy IPS": the print definitions of the menu
// entry's definition file, the records of the data file as a check list,
// and the record shown or the ticked ones printed on the IPS form. Without
// the forms server the same buttons give a plain page per record with the
// linked fields, from the program's own preview.
class TfmWydrForm : public QDialog
{
    Q_OBJECT

public:
    TfmWydrForm(const app::CompanySession& session, const app::ProgramDirectory& directory, bool kadry, Interaction& ui,
        QWidget* parent = nullptr);
    ~TfmWydrForm() override;

    // The server's way in; by default the local socket of "wydrform.ini".
    void setTransport(std::unique_ptr<FormServerTransport> transport);

    QComboBox* definitionBox() const { return m_definitions; }
    QListWidget* recordList() const { return m_records; }
    QLabel* serverNote() const { return m_serverNote; }
    const Powiazania& definition() const { return m_definition; }

    void rebuildRecords();  // the list from the data file, now
    void Nowy();
    void Edytuj();
    void WszystkoNic();
    void Podglad();
    void Wydruk();

protected:
    void done(int result) override;

private:
    void fillDefinitions(int select);
    void chooseDefinition(int index);
    bool editDefinition(const Powiazania& start);
    bool serverPresent();
    QList<IpsRecord> tickedRecords() const;
    IpsRecord recordOf(int row) const;

    const app::CompanySession& m_session;
    const app::ProgramDirectory& m_directory;
    Interaction& m_ui;
    QString m_definitionFile;
    Powiazania m_definition;
    std::unique_ptr<FormServerTransport> m_transport;
    std::unique_ptr<TSterFormIPS> m_form;
    bool m_serverUsed = false;
    QComboBox* m_definitions;
    QListWidget* m_records;
    QLabel* m_serverNote;
    QTimer m_rebuild;
};

void registerMenuCommands();

}  // namespace zelbor::ipsforms::ui
