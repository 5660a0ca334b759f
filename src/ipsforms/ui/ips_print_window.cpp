/*
 * Window that lists the print definitions of one definition file and shows the chosen definition's
 * data-file records as a check list. It sends the current record, or the ticked ones, to the IPS
 * forms server through TSterFormIPS, or to the program's own preview and printer when the server
 * does not answer. Each change of definition clears the list and restarts a single-shot timer,
 * whose rebuildRecords fills it again. m_form refers to the transport, so it is destroyed before
 * the transport is replaced. m_serverUsed decides whether releaseAll is called on destruction.
 */
#include "ipsforms/ui/ips_print_window.h"

#include "app/company_session.h"
#include "app/menu_ids.h"
#include "app/program_directory.h"
#include "common/error.h"
#include "common/interaction.h"
#include "ipsforms/ips_sending.h"
#include "ipsforms/local_socket_transport.h"
#include "ipsforms/ui/definition_editor.h"
#include "reports/report_document.h"
#include "reports/ui/report_preview.h"
#include "ui/button_row.h"
#include "ui/menu_commands.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelbor::ipsforms::ui {

namespace {

// Each list item carries its record number under this role, beside the line it displays.
constexpr int kRecordRole = Qt::UserRole;

// A call to the forms server: the hourglass, and the window takes no
// input until the server has answered.
class ServerCall
{
public:
    // Made only once the server is known to answer, so the hourglass and the disabled window last
    // just for the server call. The destructor undoes both even when the call throws, then brings
    // the window to the front.
    explicit ServerCall(QWidget* window) : m_window(window)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_window->setEnabled(false);
    }
    ~ServerCall()
    {
        m_window->setEnabled(true);
        QApplication::restoreOverrideCursor();
        m_window->raise();
    }
    ServerCall(const ServerCall&) = delete;
    ServerCall& operator=(const ServerCall&) = delete;

private:
    QWidget* m_window;
};

}  // namespace

TfmWydrForm::TfmWydrForm(const app::CompanySession& session, const app::ProgramDirectory& directory, bool kadry,
    Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_directory(directory), m_ui(ui),
      m_definitionFile(definitionFile(directory.home(), kadry))
{
    setObjectName(QStringLiteral("TfmWydrForm"));
    setWindowTitle(QStringLiteral("Wydruk na formularzach firmy IPS"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Wy&druk:"), this);
    m_definitions = new QComboBox(this);
    label->setBuddy(m_definitions);
    top->addWidget(label);
    top->addWidget(m_definitions, 1);
    zelbor::ui::addButton(this, top, QStringLiteral("&Nowy"), [this] { Nowy(); });
    zelbor::ui::addButton(this, top, QStringLiteral("&Edytuj"), [this] { Edytuj(); });
    layout->addLayout(top);
    m_records = new QListWidget(this);
    layout->addWidget(m_records, 1);
    m_serverNote = new QLabel(this);
    m_serverNote->setWordWrap(true);
    layout->addWidget(m_serverNote);
    auto* buttons = new QHBoxLayout;
    zelbor::ui::addButton(this, buttons, QStringLiteral("&Wszystko / N&ic"), [this] { WszystkoNic(); });
    buttons->addStretch();
    zelbor::ui::addButton(this, buttons, QStringLiteral("&Podgląd"), [this] { Podglad(); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("&Wydruk"), [this] { Wydruk(); });
    zelbor::ui::addButton(this, buttons, QStringLiteral("Zamknij"), [this] { reject(); });
    layout->addLayout(buttons);

    // Several changes of definition within 200 ms lead to only one reading of the data file. The
    // first fill happens once the event loop runs, not inside the constructor.
    m_rebuild.setSingleShot(true);
    m_rebuild.setInterval(200);
    connect(&m_rebuild, &QTimer::timeout, this, &TfmWydrForm::rebuildRecords);
    setTransport(std::make_unique<LocalSocketTransport>(formsServerName(directory.home())));
    // Selects again the definition that done stored on the last close; a number no longer in the
    // file falls back to the first entry.
    fillDefinitions(lastDefinition(directory.home()));
    connect(m_definitions, &QComboBox::activated, this, &TfmWydrForm::chooseDefinition);
    resize(560, 520);
}

TfmWydrForm::~TfmWydrForm()
{
    // The controller goes before the transport it refers to. Release is tried only after a server
    // call has been made, and an Error is swallowed so the destructor does not throw.
    m_form.reset();
    if (m_serverUsed && m_transport) {
        try {
            TSterFormIPS::releaseAll(*m_transport);
        } catch (const Error&) {
            // the server is gone: nothing of ours is loaded there any more
        }
    }
}

void TfmWydrForm::setTransport(std::unique_ptr<FormServerTransport> transport)
{
    // The new controller starts with m_serverUsed false, because nothing has gone through this
    // transport yet.
    m_form.reset();
    m_transport = std::move(transport);
    m_form = std::make_unique<TSterFormIPS>(*m_transport);
    prepareController(*m_form);
    m_serverUsed = false;
}

void TfmWydrForm::fillDefinitions(int select)
{
    QList<Powiazania> all;
    reportErrors(m_ui, [&] { all = loadDefinitions(m_definitionFile, dataFile(m_session.folder())); });
    m_definitions->clear();
    // When no definition matches select, the first one is chosen. With no definitions, index -1
    // leaves m_definition at number 0, which rebuildRecords and Edytuj treat as none chosen.
    int index = all.isEmpty() ? -1 : 0;
    for (const Powiazania& d : all) {
        if (d.number == select)
            index = static_cast<int>(m_definitions->count());
        m_definitions->addItem(QStringLiteral("%1. %2").arg(d.number).arg(d.nazwa), d.number);
    }
    m_definitions->setCurrentIndex(index);
    m_definition = index >= 0 ? all.at(index) : Powiazania{};
    m_records->clear();
    m_rebuild.start();
}

void TfmWydrForm::chooseDefinition(int index)
{
    const int number = m_definitions->itemData(index).toInt();
    reportErrors(
        m_ui, [&] { m_definition = definitionNumber(m_definitionFile, number, dataFile(m_session.folder())); });
    m_records->clear();
    m_rebuild.start();
}

void TfmWydrForm::rebuildRecords()
{
    // Stopping the timer lets a direct call take the place of a pending one, so the data file is
    // not read twice.
    m_rebuild.stop();
    m_records->clear();
    if (m_definition.number <= 0)
        return;
    QList<IpsRecord> list;
    if (!reportErrors(m_ui, [&] { list = ipsforms::recordList(m_definition); }))
        return;  // the data file's message shown, the list left empty
    for (const IpsRecord& r : list) {
        auto* item = new QListWidgetItem(r.line, m_records);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kRecordRole, r.number);
    }
    if (m_records->count() > 0)
        m_records->setCurrentRow(0);
}

bool TfmWydrForm::editDefinition(const Powiazania& start)
{
    TfmPowiazania editor(start, m_definitionFile, m_ui, this);
    // On accept the combo is rebuilt, and the saved definition, new or edited, becomes the current
    // one by its number.
    if (editor.exec() != QDialog::Accepted)
        return false;
    fillDefinitions(editor.definition().number);
    return true;
}

void TfmWydrForm::Nowy()
{
    Powiazania fresh;
    fresh.nBazy = dataFile(m_session.folder());
    // The new definition starts on the company's data file with number 0, so saveDefinition gives
    // it the next free number.
    editDefinition(fresh);  // cancelled: the chosen definition stays
}

void TfmWydrForm::Edytuj()
{
    if (m_definition.number <= 0) {
        m_ui.inform(QStringLiteral("Nie wybrano definicji wydruku."));
        return;
    }
    editDefinition(m_definition);
}

void TfmWydrForm::WszystkoNic()
{
    int ticked = 0;
    for (int row = 0; row < m_records->count(); ++row)
        ticked += m_records->item(row)->checkState() == Qt::Checked ? 1 : 0;
    // More than half ticked unticks all; otherwise all are ticked. With 5 rows, 3 ticked gives 6 >
    // 5 and clears them, while 2 ticked gives 4 and ticks all five.
    const Qt::CheckState state = ticked * 2 > m_records->count() ? Qt::Unchecked : Qt::Checked;
    for (int row = 0; row < m_records->count(); ++row)
        m_records->item(row)->setCheckState(state);
}

IpsRecord TfmWydrForm::recordOf(int row) const
{
    const QListWidgetItem* item = m_records->item(row);
    return {item->data(kRecordRole).toInt(), item->text()};
}

QList<IpsRecord> TfmWydrForm::tickedRecords() const
{
    QList<IpsRecord> ticked;
    for (int row = 0; row < m_records->count(); ++row) {
        if (m_records->item(row)->checkState() == Qt::Checked)
            ticked << recordOf(row);
    }
    return ticked;
}

bool TfmWydrForm::serverPresent()
{
    // Connection is tried on every preview or print, so a server started after the window opened
    // is still found, and the note shows which path was taken.
    const bool present = m_transport->connect();
    m_serverNote->setText(present ? QStringLiteral("Połączono z programem Formularze IPS.")
                                  : QStringLiteral("Brak programu Formularze IPS: podgląd i wydruk pokazują prosty "
                                                   "formularz z polami powiązań, z podglądu wydruku programu."));
    return present;
}

void TfmWydrForm::Podglad()
{
    reportErrors(m_ui, [&] {
        const int row = m_records->currentRow();
        if (row < 0)
            throw Error::refused(QStringLiteral("Proszę wybrać rekord w spisie !"));
        const IpsRecord record = recordOf(row);
        if (!serverPresent()) {
            reports::ui::preview(reports::layoutForm(plainForms(m_definition, {record.number})), m_ui, this);
            return;
        }
        const ServerCall call(this);
        // Set before the call, so the destructor also releases after a call that failed part way.
        m_serverUsed = true;
        ipsforms::Podglad(*m_form, m_definition, record, row);
    });
}

void TfmWydrForm::Wydruk()
{
    reportErrors(m_ui, [&] {
        const QList<IpsRecord> ticked = tickedRecords();
        if (ticked.isEmpty())
            throw Error::refused(QStringLiteral("Proszę zaznaczyć rekordy do wydruku."));
        if (!serverPresent()) {
            QList<int> numbers;
            for (const IpsRecord& r : ticked)
                numbers << r.number;
            reports::ui::printDocument(reports::layoutForm(plainForms(m_definition, numbers)), m_ui, this);
            return;
        }
        const ServerCall call(this);
        m_serverUsed = true;
        const int printed = ipsforms::Wydruk(*m_form, m_definition, ticked);
        m_ui.inform(QStringLiteral("Wysłano do wydruku formularzy: %1.").arg(printed));
    });
}

void TfmWydrForm::done(int result)
{
    // Runs on accept and reject alike. A failed write is reported but does not stop the closing,
    // and 0 is stored when no definition is chosen.
    reportErrors(m_ui, [&] { rememberDefinition(m_directory.home(), m_definition.number); });
    QDialog::done(result);
}

void registerMenuCommands()
{
    // The flag chooses the menu entry as well as the definition file: true registers under
    // kFormularzeIps and false under kFormularzeIpsPit. Nothing opens when the context has no
    // program directory.
    for (const bool kadry : {false, true}) {
        zelbor::ui::registerMenuCommand(kadry ? app::menu::kFormularzeIps : app::menu::kFormularzeIpsPit,
            [kadry](const zelbor::ui::CommandContext& c) {
                if (c.directory)
                    zelbor::ui::showModal<TfmWydrForm>(c.session, *c.directory, kadry, c.ui, c.parent);
            });
    }
}

}  // namespace zelbor::ipsforms::ui
