/*
 * Dialog that writes a query result to a file. The user picks one of four kEntries captions, which
 * combine write or append with dBase or text, and a path; execute finds the entry again by its
 * caption to get the format and the append flag before calling saveResult. The dialog keeps only a
 * reference to the result, so it must not outlive it. "Wykonaj" closes the dialog only when
 * execute succeeds, leaving it open after a refusal or an error.
 */
#include "queries/ui/save_result_dialog.h"

#include "common/error.h"
#include "common/interaction.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zelbor::queries::ui {

namespace {

// One choice of the combo: its caption is both what is shown and the key execute matches on.
struct Entry {
    const char* caption;
    ResultFormat format;
    bool append;
};

const Entry kEntries[] = {
    {"zapisz wynik zapytania do pliku (dBase)", ResultFormat::DBase, false},
    {"dopisz wynik zapytania do pliku (dBase)", ResultFormat::DBase, true},
    {"zapisz wynik zapytania do pliku (ASCII)", ResultFormat::Text, false},
    {"dopisz wynik zapytania do pliku (ASCII)", ResultFormat::Text, true},
};

}  // namespace

TfmZapiszWynik::TfmZapiszWynik(const StatementResult& result, Interaction& ui, const QString& folder, QWidget* parent)
    : QDialog(parent), m_result(result), m_ui(ui), m_choice(new QComboBox(this)), m_file(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TfmZapiszWynik"));
    setWindowTitle(QStringLiteral("Zapisz"));
    // The separator inserted after the second entry takes a combo index of its own, so combo
    // indexes stop matching kEntries indexes; this is why execute matches by text.
    for (int i = 0; i < 4; ++i) {
        m_choice->addItem(QString::fromUtf8(kEntries[i].caption));
        if (i == 1)
            m_choice->insertSeparator(m_choice->count());
    }
    m_file->setText(QDir(folder).filePath(QStringLiteral("wynik.dbf")));
    auto* browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, [this] {
        // The picker does not ask about overwriting because execute asks itself, and only when the
        // file is to be replaced rather than appended to.
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Zapisz"), m_file->text(),
            QStringLiteral("Pliki DBF (*.dbf);;Pliki tekstowe (*.txt)"), nullptr, QFileDialog::DontConfirmOverwrite);
        if (!path.isEmpty())
            m_file->setText(path);
    });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Czynność:"), m_choice);
    form->addRow(QStringLiteral("Plik:"), fileRow);
    auto* run = new QPushButton(QStringLiteral("Wykonaj"), this);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    run->setDefault(true);
    connect(run, &QPushButton::clicked, this, [this] {
        if (execute())
            accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

bool TfmZapiszWynik::execute()
{
    const QString caption = m_choice->currentText();
    const auto entry = std::find_if(std::begin(kEntries), std::end(kEntries),
        [&](const Entry& e) { return QString::fromUtf8(e.caption) == caption; });
    // A caption matching no entry returns false and the dialog stays open.
    if (entry == std::end(kEntries))
        return false;
    const QString path = m_file->text().trimmed();
    // Replacing an existing file needs an explicit Yes; No and Cancel both stop. Appending never
    // asks.
    if (!entry->append && QFileInfo::exists(path)
        && m_ui.ask(QStringLiteral("Naciśnij OK aby zamienić %1").arg(path), QuestionButtons::YesNoCancel)
            != Answer::Yes)
        return false;
    // The message is shown only after saveResult returns, so it never follows a failed write.
    return reportErrors(m_ui, [&] {
        saveResult(m_result, path, entry->format, entry->append);
        m_ui.inform(QStringLiteral("Zapisano plik: %1").arg(QDir::toNativeSeparators(path)));
    });
}

}  // namespace zelbor::queries::ui
