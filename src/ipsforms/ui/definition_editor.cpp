/*
 * Dialog that edits one Powiazania. The constructor builds the widgets, fill copies the definition
 * into them, and "Akceptuj" reads them back through edited into a copy, which saveDefinition
 * writes to the definition file. The stored result, with its number, is kept in m_definition for
 * the caller to read after the dialog closes. A refused save returns false and keeps the dialog
 * open.
 */
#include "ipsforms/ui/definition_editor.h"

#include "common/interaction.h"
#include "ui/button_row.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelbor::ipsforms::ui {

TfmPowiazania::TfmPowiazania(Powiazania definition, QString definitionFile, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_definition(std::move(definition)), m_file(std::move(definitionFile)), m_ui(ui)
{
    setObjectName(QStringLiteral("TfmPowiazania"));
    setWindowTitle(QStringLiteral("Edycja powiązania formularza z bazą danych"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFields());
    // fill shows at most kLinkRows links, and edited rebuilds the links from these rows alone.
    m_links = new QTableWidget(kLinkRows, 2, this);
    m_links->setHorizontalHeaderLabels({QStringLiteral("pola formul."), QStringLiteral("pola bazy")});
    m_links->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_links, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    zelbor::ui::addButton(this, buttons, QStringLiteral("Akceptuj"), [this] {
        if (Akceptuj())
            accept();
    })->setDefault(true);
    zelbor::ui::addButton(this, buttons, QStringLiteral("Anuluj"), [this] { reject(); });
    layout->addLayout(buttons);
    // fill needs every widget already built, so it runs after buildFields and the grid.
    fill();
    resize(620, 640);
}

QWidget* TfmPowiazania::buildFields()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    m_name = new QLineEdit(box);
    m_symbol = new QLineEdit(box);
    m_symbol->setMaxLength(20);
    m_data = new QLineEdit(box);
    auto* dataRow = new QHBoxLayout;
    dataRow->addWidget(m_data, 1);
    auto* browse = new QToolButton(box);
    browse->setText(QStringLiteral("…"));
    connect(browse, &QToolButton::clicked, this, &TfmPowiazania::chooseDataFile);
    dataRow->addWidget(browse);
    m_type = new QComboBox(box);
    // The combo index is the stored typ: edited writes it back as it stands, so 0 is dBase and 1
    // is text.
    m_type->addItems({QStringLiteral("D-Base 3+"), QStringLiteral("Tekstowy 1")});
    form->addRow(QStringLiteral("N&azwa wydruku:"), m_name);
    form->addRow(QStringLiteral("&Symbol formularza:"), m_symbol);
    form->addRow(QStringLiteral("&Plik bazy DBF:"), dataRow);
    form->addRow(QStringLiteral("Typ pliku:"), m_type);
    auto* fieldsRow = new QHBoxLayout;
    for (auto& field : m_listFields) {
        field = new QLineEdit(box);
        field->setMaxLength(40);
        fieldsRow->addWidget(field);
    }
    form->addRow(new QLabel(QStringLiteral("Pola bazy wyświetlane w spisie do wydruku:"), box));
    form->addRow(fieldsRow);
    m_recalculate = new QCheckBox(QStringLiteral("Prz&eliczaj"), box);
    form->addRow(m_recalculate);
    auto* codes = new QGroupBox(QStringLiteral("Kody znaków w bazie"), box);
    auto* codesRow = new QHBoxLayout(codes);
    // Captions count from 0 while kodyZn counts from 1, so button i stands for kodyZn i+1. The
    // buttons share the group box as parent and so exclude one another.
    const QStringList captions{
        QStringLiteral("&0.Windows"), QStringLiteral("&1.Mazowia"), QStringLiteral("&2.C.P. 852")};
    for (size_t i = 0; i < m_codes.size(); ++i) {
        m_codes.at(i) = new QRadioButton(captions.at(static_cast<qsizetype>(i)), codes);
        codesRow->addWidget(m_codes.at(i));
    }
    form->addRow(codes);
    return box;
}

void TfmPowiazania::fill()
{
    const Powiazania& d = m_definition;
    m_name->setText(d.nazwa);
    m_symbol->setText(d.symbol);
    m_data->setText(QDir::toNativeSeparators(d.nBazy));
    // Any typ other than 1, including -1 from an unknown text, is shown as the dBase entry, and
    // saving then turns it into 0.
    m_type->setCurrentIndex(d.typ == 1 ? 1 : 0);
    for (size_t i = 0; i < m_listFields.size(); ++i)
        m_listFields.at(i)->setText(d.nPola.at(i));
    m_recalculate->setChecked(d.przelicz);
    // Clamping keeps the index in range: a kodyZn of 0 selects the first button, and 7 selects the
    // third.
    m_codes.at(static_cast<size_t>(std::clamp(d.kodyZn, 1, 3) - 1))->setChecked(true);
    for (int row = 0; row < d.links.size() && row < kLinkRows; ++row) {
        m_links->setItem(row, 0, new QTableWidgetItem(d.links.at(row).first));
        m_links->setItem(row, 1, new QTableWidgetItem(d.links.at(row).second));
    }
}

void TfmPowiazania::chooseDataFile()
{
    // The filter follows the chosen type. The dialog opens in the folder of the current path, with
    // a relative path taken from the working directory.
    const QString filter = m_type->currentIndex() == 1 ? QStringLiteral("*.txt (*.txt);;wszystkie (*)")
                                                       : QStringLiteral("*.dbf (*.dbf *.DBF)");
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Plik bazy danych"), QFileInfo(m_data->text()).absolutePath(), filter);
    if (!path.isEmpty())
        m_data->setText(QDir::toNativeSeparators(path));
}

Powiazania TfmPowiazania::edited() const
{
    // Starting from the held definition keeps its number, so saving an existing definition
    // rewrites its section instead of adding a new one.
    Powiazania d = m_definition;
    d.nazwa = m_name->text().trimmed();
    d.symbol = m_symbol->text().trimmed();
    d.nBazy = QDir::fromNativeSeparators(m_data->text().trimmed());
    d.typ = m_type->currentIndex();
    for (size_t i = 0; i < m_listFields.size(); ++i)
        d.nPola.at(i) = m_listFields.at(i)->text().trimmed();
    d.przelicz = m_recalculate->isChecked();
    for (size_t i = 0; i < m_codes.size(); ++i) {
        if (m_codes.at(i)->isChecked())
            d.kodyZn = static_cast<int>(i) + 1;
    }
    QList<std::pair<QString, QString>> rows;
    for (int row = 0; row < m_links->rowCount(); ++row) {
        const QTableWidgetItem* form = m_links->item(row, 0);
        const QTableWidgetItem* field = m_links->item(row, 1);
        // A cell never typed in has no item. It is read as empty text, so linksFromGrid drops that
        // row.
        rows.append({form ? form->text() : QString(), field ? field->text() : QString()});
    }
    d.links = linksFromGrid(rows);
    return d;
}

bool TfmPowiazania::Akceptuj()
{
    // m_definition is replaced only after saveDefinition returns, so a refused save leaves it
    // unchanged. The returned number lets the caller select a newly created definition.
    return reportErrors(m_ui, [&] {
        Powiazania d = edited();
        d.number = saveDefinition(m_file, d);
        m_definition = d;
    });
}

}  // namespace zelbor::ipsforms::ui
