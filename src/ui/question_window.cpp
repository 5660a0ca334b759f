/*
 * A confirmation dialog. The question's lines fill a read-only text box, OK accepts, the second
 * button rejects, and Pomoc opens help at the topic set by setHelpTopic, which is 1 unless
 * changed.
 */
#include "ui/question_window.h"

#include "ui/help_window.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelbor::ui {

TfmPytanie::TfmPytanie(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPytanie"));
    setWindowTitle(QStringLiteral("Ostrzeżenie"));
    m_opis = new QPlainTextEdit(this);
    m_opis->setReadOnly(true);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Rezygnuj"), this);
    auto* help = new QPushButton(QStringLiteral("&Pomoc"), this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The topic is read at click time, so setHelpTopic called after construction still takes
    // effect.
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, m_helpTopic); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_opis);
    layout->addLayout(buttons);
}

void TfmPytanie::setLines(const QStringList& lines)
{
    // The lines are joined with newlines into one plain text; an empty list clears the box.
    m_opis->setPlainText(lines.join(QLatin1Char('\n')));
}

void TfmPytanie::setButtonTexts(const QString& ok, const QString& cancel)
{
    m_ok->setText(ok);
    m_cancel->setText(cancel);
}

}  // namespace zelbor::ui
