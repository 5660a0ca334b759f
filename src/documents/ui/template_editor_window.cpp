/*
 * Implements TfmEdytor, a dialog around a QTextEdit for editing document templates that contain
 * (*Pole*) markers and filling them with one employee's data. It also registers the menu command
 * and the employee-card link that open it. The document's modified flag and m_filled decide
 * whether maybeSave asks before the text is replaced. Opening, filling and closing all go through
 * maybeSave first. load and saveTo run inside reportErrors and, on success, reset the modified
 * flag and set the file name and title. showPosition keeps the status line and the three indent
 * spin boxes in step with the caret, with the spin boxes' signals blocked during that update.
 */
#include "documents/ui/template_editor_window.h"

#include "app/company_session.h"
#include "app/menu_ids.h"
#include "app/program_directory.h"
#include "common/error.h"
#include "common/interaction.h"
#include "documents/document_file.h"
#include "documents/document_fill.h"
#include "documents/ui/field_choice.h"
#include "ui/menu_commands.h"
#include "ui/window_links.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace zelbor::documents::ui {

namespace {

// save compares m_fileName with this value to decide between Save and Save As.
const QString kUntitled = QStringLiteral("Bez nazwy");
const QString kFilter = QStringLiteral("Rich Text Files (*.RTF *.rtf);;Text Files (*.TXT *.txt)");
// 72 points per inch divided by 25.4 mm per inch gives about 2.835 points per millimetre, so 10 mm
// is about 28.35 pt.
constexpr double kPointsPerMm = 72.0 / 25.4;

}  // namespace

TfmEdytor::TfmEdytor(
    const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_directory(directory), m_ui(ui), m_editor(new QTextEdit(this)),
      m_position(new QLabel(this)), m_modified(new QLabel(this)), m_hint(new QLabel(this))
{
    setObjectName(QStringLiteral("TfmEdytor"));
    setAcceptDrops(true);
    m_editor->setAcceptDrops(false);  // a dropped file opens; text dragging stays inside the editor
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // m_editor already exists from the initialiser list, so the Edit actions can connect to it.
    // The "Czcionka" action reads m_font only when triggered, after buildToolBar has set it.
    buildMenus();
    // buildMenus creates the only QMenuBar child of the dialog, so findChild returns that one.
    layout->setMenuBar(findChild<QMenuBar*>());
    buildToolBar(layout);
    buildRuler(layout);
    layout->addWidget(m_editor, 1);
    auto* status = new QHBoxLayout;
    status->addWidget(m_hint, 1);
    status->addWidget(m_position);
    status->addWidget(m_modified);
    layout->addLayout(status);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &TfmEdytor::showPosition);
    connect(m_editor->document(), &QTextDocument::modificationChanged, this,
        [this](bool changed) { m_modified->setText(changed ? QStringLiteral("Zmieniony") : QString()); });
    // Sets the empty, unmodified state and the "Bez nazwy" title before any file named by the
    // first argument is opened.
    newTemplate();
    resize(900, 650);
    // the program's first argument naming a file opens it
    const QStringList args = QApplication::arguments();
    // openFile goes through maybeSave, which returns true here because the fresh text is
    // unmodified.
    if (args.size() > 1 && QFileInfo(args.at(1)).isFile())
        openFile(args.at(1));
}

void TfmEdytor::buildMenus()
{
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&Plik"));
    file->addAction(
        QStringLiteral("&Nowy wzorzec"), QKeySequence(QStringLiteral("Ctrl+N")), this, [this] { newTemplate(); });
    file->addAction(QStringLiteral("&Otwórz wzorzec..."), QKeySequence(QStringLiteral("Ctrl+O")), this,
        [this] { chooseAndOpen(); });
    file->addAction(
        QStringLiteral("&Zapisz wzorzec"), QKeySequence(QStringLiteral("Ctrl+S")), this, [this] { save(); });
    file->addAction(QStringLiteral("Z&apisz jako..."), this, [this] { saveAs(); });
    file->addAction(QStringLiteral("&Drukuj"), QKeySequence(QStringLiteral("Ctrl+D")), this, [this] { print(); });
    file->addSeparator();
    // reject ends in done(), so closing by this entry also passes through maybeSave.
    file->addAction(QStringLiteral("&Koniec"), QKeySequence(QStringLiteral("Alt+K")), this, [this] { reject(); });
    QMenu* edit = bar->addMenu(QStringLiteral("&Edycja"));
    edit->addAction(QStringLiteral("&Cofnij"), m_editor, &QTextEdit::undo);
    edit->addAction(QStringLiteral("&Wytnij"), m_editor, &QTextEdit::cut);
    edit->addAction(QStringLiteral("&Kopiuj"), m_editor, &QTextEdit::copy);
    edit->addAction(QStringLiteral("&Wklej"), m_editor, &QTextEdit::paste);
    edit->addAction(QStringLiteral("C&zcionka..."), this, [this] { m_font->setFocus(); });
    QMenu* help = bar->addMenu(QStringLiteral("&Pomoc"));
    help->addAction(QStringLiteral("&O..."), this, [this] {
        m_ui.inform(QStringLiteral("Wzorce dokumentów: pola wstawia się jako (*Nazwa*); \"Wypełnij wzorzec danymi\" "
                                   "zastępuje je danymi wybranego pracownika."));
    });
}

void TfmEdytor::buildToolBar(QVBoxLayout* layout)
{
    auto* tools = new QToolBar(this);
    m_font = new QFontComboBox(tools);
    m_size = new QComboBox(tools);
    for (int size : QFontDatabase::standardSizes())
        m_size->addItem(QString::number(size));
    // The default size is set before the size signal is connected, so it does not merge a format
    // into the empty editor.
    m_size->setCurrentText(QStringLiteral("12"));
    tools->addWidget(m_font);
    tools->addWidget(m_size);
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        QTextCharFormat format;
        format.setFontFamilies({f.family()});
        m_editor->mergeCurrentCharFormat(format);
    });
    connect(m_size, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        QTextCharFormat format;
        format.setFontPointSize(text.toDouble());
        m_editor->mergeCurrentCharFormat(format);
    });
    // Builds a checkable toolbar action whose toggled signal calls apply; the lambda captures
    // tools by reference and is only used inside this function.
    auto toggle = [&](const QString& text, const QString& hint, const std::function<void(bool)>& apply) {
        QAction* a = tools->addAction(text);
        a->setCheckable(true);
        a->setToolTip(hint);
        connect(a, &QAction::toggled, this, apply);
        return a;
    };
    toggle(QStringLiteral("B"), QStringLiteral("Pogrubienie"),
        [this](bool on) { m_editor->setFontWeight(on ? QFont::Bold : QFont::Normal); });
    toggle(QStringLiteral("I"), QStringLiteral("Kursywa"), [this](bool on) { m_editor->setFontItalic(on); });
    toggle(QStringLiteral("U"), QStringLiteral("Podkreślenie"), [this](bool on) { m_editor->setFontUnderline(on); });
    tools->addSeparator();
    tools->addAction(QStringLiteral("Do lewej"), this, [this] { m_editor->setAlignment(Qt::AlignLeft); });
    tools->addAction(QStringLiteral("Do środka"), this, [this] { m_editor->setAlignment(Qt::AlignHCenter); });
    tools->addAction(QStringLiteral("Do prawej"), this, [this] { m_editor->setAlignment(Qt::AlignRight); });
    // Bullets toggle: a block already in a list is taken out of it, otherwise a disc list is
    // started at the caret.
    tools->addAction(QStringLiteral("Wypunktowanie"), this, [this] {
        QTextCursor c = m_editor->textCursor();
        if (c.currentList())
            c.currentList()->remove(c.block());
        else
            c.createList(QTextListFormat::ListDisc);
    });
    tools->addSeparator();
    tools->addAction(QStringLiteral("Wypełnij wzorzec danymi"), this, [this] { chooseEmployeeAndFill(); });
    tools->addAction(QStringLiteral("Wstaw pole"), this, [this] { chooseField(); });
    layout->addWidget(tools);
}

void TfmEdytor::buildRuler(QVBoxLayout* layout)
{
    // the ruler: first-line, left and right indent of the current paragraph, in millimetres
    auto* ruler = new QHBoxLayout;
    // Each of the three spin boxes reapplies all three indents to the current paragraph,
    // converting millimetres to points. A left margin of 10 mm becomes about 28.35 pt. The lambda
    // reads m_firstIndent, m_leftIndent and m_rightIndent, which are assigned below; they are set
    // by the time a user changes a value.
    auto box = [&](const QString& caption) {
        auto* spin = new QDoubleSpinBox(this);
        spin->setRange(-100, 200);
        spin->setSuffix(QStringLiteral(" mm"));
        spin->setDecimals(0);
        ruler->addWidget(new QLabel(caption, this));
        ruler->addWidget(spin);
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this] {
            QTextBlockFormat f;
            f.setTextIndent(m_firstIndent->value() * kPointsPerMm);
            f.setLeftMargin(m_leftIndent->value() * kPointsPerMm);
            f.setRightMargin(m_rightIndent->value() * kPointsPerMm);
            QTextCursor c = m_editor->textCursor();
            c.mergeBlockFormat(f);
        });
        return spin;
    };
    m_firstIndent = box(QStringLiteral("Pierwszy wiersz:"));
    m_leftIndent = box(QStringLiteral("Lewy margines:"));
    m_rightIndent = box(QStringLiteral("Prawy margines:"));
    ruler->addStretch();
    layout->addLayout(ruler);
}

bool TfmEdytor::isModified() const
{
    return m_editor->document()->isModified();
}

// The title shows only the file part of the name, for example "Bez nazwy - Wzorce dokumentów" for
// a new template.
void TfmEdytor::setFileName(const QString& name)
{
    m_fileName = name;
    setWindowTitle(QFileInfo(name).fileName() + QStringLiteral(" - Wzorce dokumentów"));
}

// Shows the row and column 1-based, padded to width 3. It then copies the paragraph's indents,
// converted from points back to millimetres, into the spin boxes. The QSignalBlocker keeps that
// update from triggering the ruler handler, which would merge the same format back and mark the
// text as modified.
void TfmEdytor::showPosition()
{
    const QTextCursor c = m_editor->textCursor();
    m_position->setText(
        QStringLiteral("Wiersz: %1   Kolumna: %2").arg(c.blockNumber() + 1, 3).arg(c.positionInBlock() + 1, 3));
    const QTextBlockFormat f = c.blockFormat();
    for (auto [spin, value] : {std::pair{m_firstIndent, f.textIndent()}, std::pair{m_leftIndent, f.leftMargin()},
             std::pair{m_rightIndent, f.rightMargin()}}) {
        const QSignalBlocker quiet(spin);
        spin->setValue(value / kPointsPerMm);
    }
}

// Clears the text without calling maybeSave; callers that must protect edits call maybeSave first.
void TfmEdytor::newTemplate()
{
    m_editor->clear();
    m_editor->document()->setModified(false);
    m_filled = false;
    setFileName(kUntitled);
}

// Returns true when the action may go on. An unmodified or filled text needs no question. Yes
// returns whether the save succeeded, No discards, and Cancel returns false.
bool TfmEdytor::maybeSave()
{
    if (!isModified() || m_filled)
        return true;
    switch (m_ui.ask(QStringLiteral("Zapisać zmiany do %1?").arg(m_fileName), QuestionButtons::YesNoCancel)) {
    case Answer::Yes: return save();
    case Answer::No: return true;
    case Answer::Cancel: break;
    }
    return false;
}

bool TfmEdytor::openFile(const QString& path)
{
    return maybeSave() && load(path);
}

// The file is read into a separate document first, so a failing loadDocument leaves the editor's
// text as it was. prepareFor uses the returned result to decide whether to go on to filling.
bool TfmEdytor::load(const QString& path)
{
    return reportErrors(m_ui, [&] {
        QTextDocument loaded;
        loadDocument(path, loaded);  // the text in the editor stays as it was on failure
        m_editor->clear();
        QTextCursor(m_editor->document()).insertFragment(QTextDocumentFragment(&loaded));
        // Inserting the fragment marks the document modified, so the flag is cleared afterwards.
        m_editor->document()->setModified(false);
        m_filled = false;
        setFileName(path);
        m_editor->moveCursor(QTextCursor::Start);
    });
}

bool TfmEdytor::saveTo(const QString& path)
{
    // Replacing a different existing file asks for confirmation first; the save dialog is opened
    // with DontConfirmOverwrite, so this question is the only one. Saving under the current name
    // never asks, and any answer other than Yes stops the save.
    if (path != m_fileName && QFileInfo::exists(path)
        && m_ui.ask(QStringLiteral("Naciśnij OK aby zamienić %1").arg(path), QuestionButtons::OkCancel) != Answer::Yes)
        return false;
    return reportErrors(m_ui, [&] {
        saveDocument(path, *m_editor->document());
        m_editor->document()->setModified(false);
        setFileName(path);
    });
}

bool TfmEdytor::save()
{
    // For an untitled text, success is read from the modified flag after saveAs: a cancelled
    // dialog leaves a modified text modified, so the result is false.
    if (m_fileName == kUntitled) {
        saveAs();
        return !isModified();
    }
    return saveTo(m_fileName);
}

void TfmEdytor::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Zapisz jako"), m_directory.home(), kFilter, nullptr, QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty())
        saveTo(QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".rtf") : path);
}

void TfmEdytor::chooseAndOpen()
{
    if (!maybeSave())
        return;
    const QString path
        = QFileDialog::getOpenFileName(this, QStringLiteral("Otwórz wzorzec"), m_directory.home(), kFilter);
    if (!path.isEmpty())
        load(path);
}

void TfmEdytor::insertField(const QString& pole)
{
    // The marker wraps the field name: pole "Nazwisko" is inserted as "(*Nazwisko*)" at the caret,
    // replacing any selection.
    m_editor->textCursor().insertText(QStringLiteral("(*") + pole + QStringLiteral("*)"));
}

void TfmEdytor::chooseField()
{
    reportErrors(m_ui, [&] {
        if (const auto pole = chooseDocumentField(documentFields(m_session), this))
            insertField(*pole);
    });
}

// WypelnijWzorzec fills the editor's own document. Once it reports filled, m_filled makes
// maybeSave stop offering to save the text, until the next load or new template clears it.
bool TfmEdytor::fillFor(qint64 idPrac)
{
    return reportErrors(m_ui, [&] {
        const FillOutcome outcome = WypelnijWzorzec(m_session, m_ui, idPrac, *m_editor->document());
        if (outcome.filled)
            m_filled = true;
        m_editor->moveCursor(QTextCursor::Start);
    });
}

void TfmEdytor::chooseEmployeeAndFill()
{
    // Unsaved template edits can be stored before filling replaces the markers with one employee's
    // data.
    if (!maybeSave())
        return;
    reportErrors(m_ui, [&] {
        if (const auto idPrac = chooseEmployee(m_session, this))
            fillFor(*idPrac);
    });
}

bool TfmEdytor::prepareFor(qint64 idPrac, const QString& path)
{
    // Filling runs only when loading succeeded.
    return load(path) && fillFor(idPrac);
}

void TfmEdytor::print()
{
    QPrinter printer;
    printer.setDocName(QFileInfo(m_fileName).fileName());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        m_editor->document()->print(&printer);
}

// Accept and reject both end here; when maybeSave returns false, the base done() is skipped.
void TfmEdytor::done(int result)
{
    if (!maybeSave())
        return;  // Cancel: the window stays open
    QDialog::done(result);
}

void TfmEdytor::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry URLs are accepted, and dropEvent opens the first one if it is a local
    // file.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfmEdytor::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile())
        openFile(urls.first().toLocalFile());
}

// The callback keeps a reference to directory, so that object must outlive the registered link.
void registerWindowLinks(const app::ProgramDirectory& directory)
{
    zelbor::ui::windowLinks().documentForEmployee
        = [&directory](const app::CompanySession& session, Interaction& ui, qint64 idPrac, QWidget* parent) {
              // shown without waiting, freed when closed
              auto* editor = new TfmEdytor(session, directory, ui, parent);
              // The editor is shown without a modal loop and is deleted when closed.
              editor->setAttribute(Qt::WA_DeleteOnClose);
              const QString path
                  = QFileDialog::getOpenFileName(parent, QStringLiteral("Otwórz wzorzec"), directory.home(), kFilter);
              // A cancelled file choice or a failed load or fill deletes the editor before it is
              // ever shown.
              if (path.isEmpty() || !editor->prepareFor(idPrac, path)) {
                  editor->deleteLater();
                  return;
              }
              editor->show();
          };
}

void registerMenuCommands()
{
    zelbor::ui::registerMenuCommand(app::menu::kWzoryDokumentow, [](const zelbor::ui::CommandContext& c) {
        // Without a program directory the command does nothing.
        if (c.directory)
            zelbor::ui::showModal<TfmEdytor>(c.session, *c.directory, c.ui, c.parent);
    });
}

}  // namespace zelbor::documents::ui
