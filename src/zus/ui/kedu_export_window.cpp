/*
 * Prepares the file exported for the Płatnik program: the clerk picks a company, browses and
 * corrects its KEDU templates, looks at the insured persons and writes one export document with a
 * preview. Navigation cascades: goCompany opens a new session and reloads the documents, then
 * calls goDocument(0), which reloads the sections and calls goSection(0), which refills the field
 * grid. m_document and m_section index the cached m_documents and m_sections rows. Each edit is
 * stored through saveKeduRow as soon as its editor finishes; on success the cached rows are
 * reread, and on failure the stored values are redrawn. m_filling keeps the grid's own refills
 * from being taken as edits.
 */
#include "zus/ui/kedu_export_window.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/program_directory.h"
#include "app/users.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "ui/cell_text.h"
#include "ui/grid_widgets.h"
#include "zus/kedu_export.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::zus::ui {

namespace {

// The Kedu_C columns the "Pozycje dokumentu" grid shows and edits.
const char* const kFieldColumns[]
    = {"IDP", "OPISPOLA", "DLUGOSC", "WDANE", "WSPACJE", "WARTOSCDOM", "FORMAT", "POLE", "WZERA", "JAKWYPELNI"};

// The action is connected with parent as the context object, so the connection ends when the
// parent is destroyed.
QPushButton* arrowButton(QWidget* parent, const QString& text, QHBoxLayout* row, std::function<void()> action)
{
    auto* b = new QPushButton(text, parent);
    b->setMaximumWidth(32);
    QObject::connect(b, &QPushButton::clicked, parent, std::move(action));
    row->addWidget(b);
    return b;
}

}  // namespace

TForm1::TForm1(const app::ProgramDirectory& directory, Interaction& ui, QWidget* parent)
    : QMainWindow(parent), m_directory(directory), m_ui(ui)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Przygotowanie pliku eksportu do Programu Płatnika"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* period = new QGroupBox(QStringLiteral("Zbiór dokumentów z okresu -"), central);
    auto* periodRow = new QHBoxLayout(period);
    // The period is plain text, passed as typed to the person list and to the export.
    m_year = new QLineEdit(QStringLiteral("1999"), period);
    m_month = new QLineEdit(QStringLiteral("01"), period);
    m_year->setMaxLength(4);
    m_month->setMaxLength(2);
    // The & in each label text is a mnemonic; the buddy lets it move focus to the matching edit.
    for (const auto& [text, edit] : {std::pair{"&rok:", m_year}, {"&miesiąc:", m_month}}) {
        auto* label = new QLabel(QString::fromUtf8(text), period);
        label->setBuddy(edit);
        periodRow->addWidget(label);
        periodRow->addWidget(edit);
    }
    periodRow->addStretch();
    layout->addWidget(period);

    auto* companyRowLayout = new QHBoxLayout;
    companyRowLayout->addWidget(new QLabel(QStringLiteral("Wybrana firma (płatnik):"), central));
    m_companyName = new QLabel(central);
    companyRowLayout->addWidget(m_companyName, 1);
    // At either end of the list the step leaves the company unchanged, because goCompany ignores
    // indexes out of range.
    arrowButton(central, QStringLiteral("<"), companyRowLayout, [this] { goCompany(m_company - 1); });
    arrowButton(central, QStringLiteral(">"), companyRowLayout, [this] { goCompany(m_company + 1); });
    layout->addLayout(companyRowLayout);

    auto* form = new QGroupBox(QStringLiteral("Wzorzec dokumentu"), central);
    auto* formLayout = new QFormLayout(form);
    m_byDescription = new QComboBox(form);
    m_bySymbol = new QComboBox(form);
    // Both combos hold the same documents in the same order, so the index either one passes names
    // the same row.
    connect(m_byDescription, &QComboBox::activated, this, &TForm1::goDocument);
    connect(m_bySymbol, &QComboBox::activated, this, &TForm1::goDocument);
    // the document's symbol and description corrected in place
    for (const auto& documentField : {std::pair{m_bySymbol, "SYMBOL"}, {m_byDescription, "OPISF"}}) {
        QComboBox* box = documentField.first;
        const char* field = documentField.second;
        box->setEditable(true);
        // NoInsert keeps typed text from adding an item; the text is stored as the document's
        // field instead.
        box->setInsertPolicy(QComboBox::NoInsert);
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box, field] {
            // The modified flag keeps a focus change without typing from storing anything.
            // Clearing it first means a second editingFinished, e.g. Return and then leaving the
            // box, stores the value once.
            if (m_document < 0 || !box->lineEdit()->isModified())
                return;
            box->lineEdit()->setModified(false);
            const int at = m_document;
            storeTemplateEdit(KeduTable::Documents, db::number(m_documents.at(at), QStringLiteral("IDF")),
                QString::fromLatin1(field), box->currentText());
        });
    }
    auto* documentRow = new QHBoxLayout;
    documentRow->addWidget(m_bySymbol);
    documentRow->addWidget(m_byDescription, 1);
    arrowButton(form, QStringLiteral("<"), documentRow, [this] { goDocument(m_document - 1); });
    arrowButton(form, QStringLiteral(">"), documentRow, [this] { goDocument(m_document + 1); });
    formLayout->addRow(QStringLiteral("Dokument:"), documentRow);
    m_nagb = new QLineEdit(form);
    m_opisb = new QLineEdit(form);
    m_ilepoz = new QLineEdit(form);
    auto* sectionRow = new QHBoxLayout;
    sectionRow->addWidget(m_nagb);
    sectionRow->addWidget(m_opisb, 1);
    sectionRow->addWidget(m_ilepoz);
    arrowButton(form, QStringLiteral("<"), sectionRow, [this] { goSection(m_section - 1); });
    arrowButton(form, QStringLiteral(">"), sectionRow, [this] { goSection(m_section + 1); });
    formLayout->addRow(QStringLiteral("Sekcja:"), sectionRow);
    // a section's own fields, stored when the clerk leaves them
    for (const auto& sectionField : {std::pair{m_nagb, "NAGB"}, {m_opisb, "OPISB"}, {m_ilepoz, "ILEPOZ"}}) {
        QLineEdit* edit = sectionField.first;
        const char* field = sectionField.second;
        // Same guard as for the document names; ILEPOZ is stored from its text.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
            if (m_section < 0 || !edit->isModified())
                return;
            edit->setModified(false);
            storeTemplateEdit(KeduTable::Sections, db::number(m_sections.at(m_section), QStringLiteral("IDB")),
                QString::fromLatin1(field), edit->text());
        });
    }
    layout->addWidget(form);

    auto* actions = new QHBoxLayout;
    m_civil = new QCheckBox(QStringLiteral("listy płac z bezosob. fund. p. ( do RZA)"), central);
    auto* persons = new QPushButton(QStringLiteral("Pokaż dane ubezpieczonych"), central);
    auto* create = new QPushButton(QStringLiteral("Twórz dokument rozliczeniowy"), central);
    connect(persons, &QPushButton::clicked, this, &TForm1::showPersons);
    // The file path createDocument returns is not used here.
    connect(create, &QPushButton::clicked, this, [this] { createDocument(); });
    actions->addWidget(m_civil);
    actions->addStretch();
    actions->addWidget(persons);
    actions->addWidget(create);
    layout->addLayout(actions);

    m_tabs = new QTabWidget(central);
    m_fields = new QTableWidget(m_tabs);
    m_fields->verticalHeader()->hide();
    // Filling the grid calls setItem, which emits itemChanged, hence the m_filling guard. The key
    // is read from column 0's UserRole, not from the cell text.
    connect(m_fields, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() == 0)
            return;
        const double idp = m_fields->item(item->row(), 0)->data(Qt::UserRole).toDouble();
        storeTemplateEdit(KeduTable::Fields, idp, QString::fromLatin1(kFieldColumns[item->column()]), item->text());
    });
    m_companies = zelbor::ui::readOnlyGrid(m_tabs);
    // Clicking a row in the company grid opens that company.
    connect(m_companies, &QTableWidget::cellClicked, this, [this](int row) { goCompany(row); });
    m_persons = zelbor::ui::readOnlyGrid(m_tabs);
    m_preview = new QListWidget(m_tabs);
    // A fixed-width font keeps the file's fixed-length fields in columns.
    m_preview->setFont(QFont(QStringLiteral("Monospace")));
    m_tabs->addTab(m_fields, QStringLiteral("Pozycje dokumentu"));
    m_tabs->addTab(m_companies, QStringLiteral("Firma - PŁATNIK"));
    m_tabs->addTab(m_persons, QStringLiteral("Pracownicy - UBEZPIECZENI"));
    m_tabs->addTab(m_preview, QStringLiteral("Podgląd pliku KDU"));
    layout->addWidget(m_tabs, 1);

    setCentralWidget(central);
    resize(900, 640);
    // The first company is opened at once; with an empty list goCompany returns and no session is
    // opened.
    fillCompanies();
    goCompany(0);
}

TForm1::~TForm1() = default;

QString TForm1::currentCompany() const
{
    // Empty until a company has been opened.
    return m_session ? m_session->firma() : QString();
}

void TForm1::fillCompanies()
{
    // A failure is reported through m_ui, and the grid keeps whatever rows were filled before it.
    reportErrors(m_ui, [&] {
        const auto companies = m_directory.companies();
        m_companies->setColumnCount(4);
        m_companies->setHorizontalHeaderLabels(
            {QStringLiteral("Firma"), QStringLiteral("NazwaFirmy"), QStringLiteral("MCks"), QStringLiteral("ROKks")});
        m_companies->setRowCount(static_cast<int>(companies.size()));
        for (int i = 0; i < companies.size(); ++i) {
            const auto& c = companies.at(i);
            const QStringList cells = {c.firma, c.nazwaFirmy, QString::number(c.mcks), QString::number(c.rokks)};
            for (int col = 0; col < cells.size(); ++col)
                m_companies->setItem(i, col, new QTableWidgetItem(cells.at(col)));
        }
    });
}

// The connection moves to the chosen company, and with it every company
// table: the templates, the year tables, the cards.
void TForm1::goCompany(int index)
{
    // The company grid is the list being indexed, so its row count is the bound.
    if (index < 0 || index >= m_companies->rowCount())
        return;
    const QString firma = m_companies->item(index, 0)->text();
    reportErrors(m_ui, [&] {
        // The old connection is dropped before the new one opens. If opening throws, the window
        // has no session, and the methods that check m_session do nothing.
        m_session.reset();
        m_session = app::CompanySession::open(m_directory, firma);
        // Without a user that has no password, no user is set on the session.
        if (const auto user = app::firstUserWithoutPassword(m_session->store()))
            m_session->setUser(*user);
        m_company = index;
        m_companies->selectRow(index);
        m_companyName->setText(m_companies->item(index, 1)->text());
        m_documents = keduDocumentRows(m_session->store());
        m_byDescription->clear();
        m_bySymbol->clear();
        for (const QVariantMap& d : m_documents) {
            m_byDescription->addItem(db::field(d, QStringLiteral("OPISF")).toString());
            m_bySymbol->addItem(db::field(d, QStringLiteral("SYMBOL")).toString().trimmed());
        }
        // Reset before goDocument(0), so a company with no documents does not keep the previous
        // company's index.
        m_document = -1;
        goDocument(0);
    });
}

void TForm1::goDocument(int index)
{
    // Indexes out of range are ignored, so the arrows stop at the first and last document.
    if (!m_session || index < 0 || index >= m_documents.size())
        return;
    m_document = index;
    m_byDescription->setCurrentIndex(index);
    m_bySymbol->setCurrentIndex(index);
    reportErrors(m_ui, [&] {
        m_sections = keduSectionRows(m_session->store(), db::number(m_documents.at(index), QStringLiteral("IDF")));
    });
    // Reset so that a document without sections leaves no section chosen.
    m_section = -1;
    goSection(0);
}

void TForm1::goSection(int index)
{
    // An index out of range keeps the current section. Only when the document has no sections is
    // the field grid refilled, and it then holds just the headers.
    if (index < 0 || index >= m_sections.size()) {
        if (m_sections.isEmpty())
            fillFields();
        return;
    }
    m_section = index;
    const QVariantMap& s = m_sections.at(index);
    m_nagb->setText(db::field(s, QStringLiteral("NAGB")).toString());
    m_opisb->setText(db::field(s, QStringLiteral("OPISB")).toString());
    m_ilepoz->setText(zelbor::ui::cellText(db::field(s, QStringLiteral("ILEPOZ"))));
    fillFields();
}

void TForm1::fillFields()
{
    // clear() also drops the header labels, so they are set again on each refill.
    m_filling = true;
    m_fields->clear();
    m_fields->setColumnCount(static_cast<int>(std::size(kFieldColumns)));
    QStringList headers;
    for (const char* c : kFieldColumns)
        headers << QString::fromLatin1(c);
    m_fields->setHorizontalHeaderLabels(headers);
    m_fields->setRowCount(0);
    // Without a section or a session the grid stays empty, showing only its headers.
    if (m_section >= 0 && m_session) {
        reportErrors(m_ui, [&] {
            const auto rows
                = keduFieldRows(m_session->store(), db::number(m_sections.at(m_section), QStringLiteral("IDB")));
            m_fields->setRowCount(static_cast<int>(rows.size()));
            for (int r = 0; r < rows.size(); ++r) {
                for (int c = 0; c < static_cast<int>(std::size(kFieldColumns)); ++c) {
                    auto* item = new QTableWidgetItem(
                        zelbor::ui::cellText(db::field(rows.at(r), QString::fromLatin1(kFieldColumns[c]))));
                    if (c == 0) {
                        // The key column cannot be edited, and IDP is kept as a number in UserRole
                        // for the itemChanged handler.
                        item->setFlags(item->flags() & ~Qt::ItemIsEditable);  // the key stays
                        item->setData(Qt::UserRole, db::number(rows.at(r), QStringLiteral("IDP")));
                    }
                    m_fields->setItem(r, c, item);
                }
            }
        });
    }
    m_filling = false;
}

void TForm1::storeTemplateEdit(KeduTable table, double key, const QString& field, const QString& text)
{
    // The change is sent as a one-field map. On failure the redraw is queued, so it runs after the
    // grid or editor has finished with the cell: the combos get the stored names back, and
    // goSection refills the section edits from the cache and the field grid from the store.
    if (!reportErrors(m_ui, [&] { saveKeduRow(*m_session, table, key, {{field, text}}); })) {
        // the stored value back, once the grid has finished with the edited cell
        QMetaObject::invokeMethod(
            this,
            [this] {
                showDocumentNames();
                goSection(m_section);
            },
            Qt::QueuedConnection);
        return;
    }
    // Sections are reread so later redraws show the new value; field rows need no cache because
    // fillFields reads them each time.
    if (table == KeduTable::Sections)
        m_sections = keduSectionRows(m_session->store(), db::number(m_documents.at(m_document), QStringLiteral("IDF")));
    if (table == KeduTable::Documents) {
        // Documents are reread and the combos renamed, with the symbol shown trimmed, e.g. a
        // stored "ZUSZUA  " shows as "ZUSZUA".
        m_documents = keduDocumentRows(m_session->store());
        showDocumentNames();
    }
}

// The current document's symbol and description as stored.
void TForm1::showDocumentNames()
{
    if (m_document < 0 || m_document >= m_documents.size())
        return;
    const QVariantMap& d = m_documents.at(m_document);
    m_byDescription->setItemText(m_document, db::field(d, QStringLiteral("OPISF")).toString());
    m_bySymbol->setItemText(m_document, db::field(d, QStringLiteral("SYMBOL")).toString().trimmed());
    m_byDescription->setCurrentIndex(m_document);
    m_bySymbol->setCurrentIndex(m_document);
    // Setting the current index again changes nothing when it is already current, so the edit text
    // is set explicitly to replace anything typed over it.
    m_byDescription->setEditText(m_byDescription->itemText(m_document));
    m_bySymbol->setEditText(m_bySymbol->itemText(m_document));
}

QVariantMap TForm1::companyRow() const
{
    // Read afresh on each call, and a session must be open.
    return app::loadParameters(*m_session);
}

void TForm1::showPersons()
{
    if (!m_session)
        return;
    reportErrors(m_ui, [&] {
        // The columns come from the first row's keys, which a QVariantMap keeps in sorted order;
        // an empty result leaves a grid with no columns.
        const auto rows = exportPersonRows(m_session->store(), {m_year->text(), m_month->text()}, m_civil->isChecked());
        const QStringList columns = rows.isEmpty() ? QStringList() : rows.first().keys();
        m_persons->clear();
        m_persons->setColumnCount(static_cast<int>(columns.size()));
        m_persons->setHorizontalHeaderLabels(columns);
        m_persons->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < columns.size(); ++c)
                m_persons->setItem(r, c, new QTableWidgetItem(zelbor::ui::cellText(rows.at(r).value(columns.at(c)))));
        }
        // The persons tab is shown only when reading succeeded.
        m_tabs->setCurrentWidget(m_persons);
    });
}

QString TForm1::createDocument()
{
    if (!m_session || m_document < 0)
        return {};
    // The companies tab is shown while working, and the preview tab only on success.
    m_tabs->setCurrentWidget(m_companies);
    m_preview->clear();
    QString written;
    // Error is caught rather than left to propagate, so the wait cursor is restored before any
    // failure is reported.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<Error> failure;
    try {
        const ExportPeriod period{m_year->text(), m_month->text()};
        const QString symbol = db::field(m_documents.at(m_document), QStringLiteral("SYMBOL")).toString().trimmed();
        // The file name comes from the period and symbol, in the program home directory; the path
        // returned is the one the writer reports.
        const QString path = QDir(m_directory.home()).filePath(exportFileName(period, symbol));
        const ExportResult result = writeExportDocument(
            m_session->store(), m_directory.home(), companyRow(), period, symbol, m_civil->isChecked(), path);
        m_preview->addItems(result.preview);
        written = result.path;
    } catch (const Error& e) {
        failure = e;
    }
    QApplication::restoreOverrideCursor();
    if (failure) {
        // Reported only after the cursor is back to normal, and an empty path tells the caller
        // nothing was written.
        reportError(m_ui, *failure);
        return {};
    }
    m_tabs->setCurrentWidget(m_preview);
    return written;
}

}  // namespace zelbor::zus::ui
