/*
 * Gathers the choices for a Płatnik export into a SettlementRequest: the ticked documents, three
 * dates and the overwrite flag. It then runs TworzDokumenty or TworzZestaw with that request.
 * request() attaches an onDocument callback, so during the run the document being written shows in
 * bold and is unticked once done. run() holds a wait cursor across the call, resets the bold
 * state, then either reports the Error or shows the summary and opens a written set file. The
 * period set by PrzygotujTabele is read by showLists and request.
 */
#include "zus/ui/zus_window.h"

#include "common/error.h"
#include "common/interaction.h"
#include "ui/date_box.h"
#include "ui/help_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace zelbor::zus::ui {

namespace {

// Gives the check-box text of each document. An enum value outside the switch gives an empty
// caption.
QString caption(ZusDocument document)
{
    switch (document) {
    case ZusDocument::DRA: return QStringLiteral("(DRA) Deklaracja rozliczeniowa");
    case ZusDocument::RNA:
        return QStringLiteral("(RNA) Raport imienny dla płatników nie uprawnionych do wypłaty świadczeń z "
                              "ubezpieczenie chorobowego");
    case ZusDocument::RCA:
        return QStringLiteral(
            "(RCA) Raport imienny dla płatników uprawnionych do wypłaty świadczeń z ubezpieczenie chorobowego");
    case ZusDocument::RZA:
        return QStringLiteral("(RZA) Raport imienny o należnych składkach na ubezpieczenia zdrowotne");
    case ZusDocument::RSA:
        return QStringLiteral("(RSA) Raport imienny o wypłaconych świadczeniach i przerwach w opłacaniu świadczeń");
    }
    return {};
}

void setBold(QCheckBox* box, bool bold)
{
    // A null box is ignored.
    if (!box)
        return;
    QFont font = box->font();
    font.setBold(bold);
    box->setFont(font);
}

// The set file opened by the program registered for it, where there is a
// desktop to open it on.
void openWithDesktop(const QString& path)
{
    // Under the offscreen platform, where there is no display, nothing is opened.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace

TfmZUS::TfmZUS(const app::CompanySession& session, const app::ProgramDirectory& directory, Interaction& ui, int year,
    int month, QWidget* parent)
    : QDialog(parent), m_session(session), m_directory(directory), m_ui(ui)
{
    setObjectName(QStringLiteral("fmZUS"));
    auto* layout = new QVBoxLayout(this);

    auto* dates = new QHBoxLayout;
    // All three dates start invalid and go into the request as they stand, filled in or not.
    m_declaration = new zelbor::ui::DateBox(QDate(), this);
    m_paidFrom = new zelbor::ui::DateBox(QDate(), this);
    m_paidTo = new zelbor::ui::DateBox(QDate(), this);
    const std::pair<const char*, zelbor::ui::DateBox*> dateFields[] = {
        {"Utwórz wybrane deklaracje, data deklaracji:", m_declaration}, {"wypłaty od:", m_paidFrom}, {"do:", m_paidTo}};
    for (const auto& [text, box] : dateFields) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setBuddy(box);
        dates->addWidget(label);
        dates->addWidget(box);
    }
    dates->addStretch();
    layout->addLayout(dates);

    auto* documents = new QGroupBox(this);
    auto* documentsLayout = new QVBoxLayout(documents);
    for (ZusDocument d : allZusDocuments()) {
        auto* box = new QCheckBox(caption(d), documents);
        // Object names such as cbDRA come from documentCode, not from the caption.
        box->setObjectName(QStringLiteral("cb") + documentCode(d));
        m_boxes.insert(d, box);
        documentsLayout->addWidget(box);
    }
    m_overwrite = new QCheckBox(QStringLiteral("Nadpisz istniejący plik kdu"), documents);
    documentsLayout->addWidget(m_overwrite);
    layout->addWidget(documents);

    auto* previews = new QHBoxLayout;
    // Each lambda captures the literal's pointer by value. That stays valid, because string
    // literals have static storage.
    for (const char* kind : {"RCA", "RNA", "RZA", "RSA"}) {
        auto* b = new QPushButton(QStringLiteral("Listy do %1").arg(QString::fromLatin1(kind)), this);
        connect(b, &QPushButton::clicked, this, [this, kind] { showLists(QString::fromLatin1(kind)); });
        previews->addWidget(b);
    }
    previews->addStretch();
    layout->addLayout(previews);
    layout->addWidget(new QLabel(QStringLiteral("Listy płac wchodzące w wybrany raport:"), this));
    m_lists = new QTableWidget(0, 2, this);
    m_lists->setHorizontalHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Tytuł listy płac")});
    m_lists->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lists->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_lists->verticalHeader()->hide();
    layout->addWidget(m_lists);

    auto* buttons = new QHBoxLayout;
    auto* documentsButton = new QPushButton(QStringLiteral("Twórz dokumenty"), this);
    auto* setButton = new QPushButton(QStringLiteral("Tworz zestaw"), this);
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setToolTip(QStringLiteral("Pomoc"));
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(documentsButton, &QPushButton::clicked, this, &TfmZUS::createDocuments);
    connect(setButton, &QPushButton::clicked, this, &TfmZUS::createSet);
    connect(help, &QPushButton::clicked, this, [this] { zelbor::ui::showHelp(this, 12); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    for (auto* b : {documentsButton, setButton, help})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(820, 560);
    // Sets m_year and m_month, which showLists and request read. It must run before either of
    // them.
    PrzygotujTabele(year, month);
}

void TfmZUS::PrzygotujTabele(int year, int month)
{
    m_year = year;
    m_month = month;
    setWindowTitle(QStringLiteral("Wypełnianie deklaracji ZUS za miesiąc: [%1\\%2]")
                       .arg(month, 2, 10, QLatin1Char('0'))
                       .arg(year, 4, 10, QLatin1Char('0')));
}

// kind is the code from one of the preview buttons. The grid is resized to the number of returned
// lists, and each row gets the list's symbol and name.
void TfmZUS::showLists(const QString& kind)
{
    reportErrors(m_ui, [&] {
        const auto lists = PrzygotujListy(m_session, m_year, m_month, kind);
        m_lists->setRowCount(static_cast<int>(lists.size()));
        for (int i = 0; i < lists.size(); ++i) {
            m_lists->setItem(i, 0, new QTableWidgetItem(lists.at(i).symbol));
            m_lists->setItem(i, 1, new QTableWidgetItem(lists.at(i).nazwa));
        }
    });
}

SettlementRequest TfmZUS::request() const
{
    SettlementRequest r;
    r.year = m_year;
    r.month = m_month;
    // Only ticked boxes are added. Their order here does not matter, because the settlement walks
    // allZusDocuments and keeps the chosen ones in that order.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        if (it.value()->isChecked())
            r.documents << it.key();
    }
    r.dates = {m_declaration->date(), m_paidFrom->date(), m_paidTo->date()};
    r.overwrite = m_overwrite->isChecked();
    // the document at work in bold; done, it is unticked
    r.onDocument = [this](ZusDocument d, bool begun) {
        QCheckBox* box = m_boxes.value(d);
        if (!box)
            return;
        setBold(box, begun);
        if (!begun)
            box->setChecked(false);
        // Lets the bold and unticked states repaint during a long run. User input stays blocked,
        // so no button can start a second run in the meantime. The lambda captures this, so the
        // request must not outlive the dialog.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    return r;
}

void TfmZUS::createDocuments()
{
    run(false);
}

void TfmZUS::createSet()
{
    run(true);
}

void TfmZUS::run(bool set)
{
    const SettlementRequest r = request();
    // The cursor is restored after the try/catch and before any message box, so an error is not
    // shown under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<Error> failure;
    SettlementResult result;
    try {
        result = set ? TworzZestaw(m_session, m_directory, r) : TworzDokumenty(m_session, m_directory, r);
    } catch (const Error& e) {
        failure = e;
    }
    QApplication::restoreOverrideCursor();
    // A failed run can stop with a document still bold, since its done callback never came, so
    // every box is reset here. Boxes of documents already finished stay unticked.
    for (QCheckBox* box : m_boxes)
        setBold(box, false);
    if (failure) {
        reportError(m_ui, *failure);
        return;
    }
    showSummary(result.summary);
    // setFile is filled only by a set run whose file closed successfully, so a run of single
    // documents opens nothing.
    if (!result.setFile.isEmpty())
        openWithDesktop(result.setFile);
}

// "Podpowiedź": the summary, modal.
void TfmZUS::showSummary(const QStringList& lines)
{
    // The signal carries the lines before the modal box blocks in exec.
    Q_EMIT summaryShown(lines);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Podpowiedź"), lines.join(u'\n'), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("fmPodpowiedz"));
    box.exec();
}

}  // namespace zelbor::zus::ui
