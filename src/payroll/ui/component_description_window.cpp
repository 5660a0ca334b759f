/*
 * Shows the description tree of one payroll component and lets it be saved, loaded and printed as
 * indented text. Save and print work on the tree widget: read turns its items back into
 * DescriptionNode values. After a file is loaded, its content, not the database description, is
 * what gets saved or printed. fill rebuilds the widget with a single top item, which read and the
 * report take as the root.
 */
#include "payroll/ui/component_description_window.h"

#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "payroll/component_description.h"
#include "reports/list_report.h"
#include "reports/ui/report_preview.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

namespace {

// Recursively copies a node's children under the new item, keeping their order.
void addNode(QTreeWidgetItem* parent, const DescriptionNode& node)
{
    auto* item = new QTreeWidgetItem(parent, {node.text});
    for (const auto& child : node.children)
        addNode(item, child);
}

void fill(QTreeWidget* tree, const DescriptionNode& root)
{
    tree->clear();
    auto* top = new QTreeWidgetItem(tree, {root.text});
    for (const auto& child : root.children)
        addNode(top, child);
    tree->expandAll();
}

DescriptionNode read(const QTreeWidgetItem* item)
{
    // Only column 0 is read; the tree has one column, its header hidden.
    DescriptionNode node{item->text(0), {}};
    for (int i = 0; i < item->childCount(); ++i)
        node.children.append(read(item->child(i)));
    return node;
}

void addLines(const DescriptionNode& node, int depth, QList<reports::ListRow>& rows)
{
    // Each depth level indents the line by four spaces, e.g. a grandchild of a root child (depth
    // 2) starts with eight.
    rows.append(
        reports::ListRow::single({QVariant(QString(QString(qsizetype(depth) * 4, QLatin1Char(' ')) + node.text))}));
    for (const auto& child : node.children)
        addLines(child, depth + 1, rows);
}

// The tree printed as an indented list under "Opis definicji składnika".
reports::ListReport descriptionReport(const DescriptionNode& root)
{
    reports::ListReport report;
    report.title = QStringLiteral("Opis definicji składnika");
    report.columns = {reports::ListColumn{root.text, QString(), 190, reports::CellFormat::Text, false}};
    QList<reports::ListRow> rows;
    // The root's text becomes the column heading, not a line, so its children are printed from
    // depth 0.
    for (const auto& child : root.children)
        addLines(child, 0, rows);
    report.setRows(rows);
    return report;
}

}  // namespace

TfmOpisSkladnika::TfmOpisSkladnika(
    const app::CompanySession& session, Interaction& ui, qint64 componentId, QWidget* parent)
    : QDialog(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("fmOpisSkladnika"));
    setWindowTitle(QStringLiteral("Opis składnika"));
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    // m_name keeps the described component's name for the suggested file name; loading a file
    // later does not change it.
    const DescriptionNode root = describeComponent(session, componentId);
    m_name = root.text;
    fill(m_tree, root);

    auto* save = new QPushButton(QStringLiteral("Zapisz"), this);
    auto* load = new QPushButton(QStringLiteral("Ładuj"), this);
    auto* print = new QPushButton(QStringLiteral("Drukuj"), this);
    connect(print, &QPushButton::clicked, this, [this] {
        reports::ui::preview(reports::layoutList(descriptionReport(read(m_tree->topLevelItem(0)))), m_ui, this);
    });
    auto* expand = new QPushButton(QStringLiteral("+"), this);
    expand->setToolTip(QStringLiteral("Rozwiń wszystko"));
    auto* collapse = new QPushButton(QStringLiteral("-"), this);
    collapse->setToolTip(QStringLiteral("Zwiń wszystko"));
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(save, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Zapisz opis"), suggestedFileName(), QStringLiteral("Tekst (*.txt)"));
        if (!path.isEmpty())
            saveTo(path);
    });
    connect(load, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Ładuj opis"), suggestedFileName(), QStringLiteral("Tekst (*.txt)"));
        if (!path.isEmpty())
            loadFrom(path);
    });
    connect(expand, &QPushButton::clicked, m_tree, &QTreeWidget::expandAll);
    connect(collapse, &QPushButton::clicked, m_tree, &QTreeWidget::collapseAll);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    for (auto* b : {save, load, print, expand, collapse})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
    resize(560, 460);
}

QString TfmOpisSkladnika::suggestedFileName() const
{
    QString name = m_name;
    // Every character that is not a word character, hyphen or space becomes an underscore, e.g.
    // "Premia 10%/mc" gives "Premia 10__mc.txt".
    name.replace(QRegularExpression(QStringLiteral("[^\\w\\- ]"), QRegularExpression::UseUnicodePropertiesOption),
        QStringLiteral("_"));
    return name + QStringLiteral(".txt");
}

bool TfmOpisSkladnika::saveTo(const QString& path)
{
    try {
        // writeFileChecked signals failure by throwing Error, which is reported here and turned
        // into false.
        writeFileChecked(path, descriptionToText(read(m_tree->topLevelItem(0))).toUtf8());
        return true;
    } catch (const Error& e) {
        reportError(m_ui, e);
        return false;
    }
}

bool TfmOpisSkladnika::loadFrom(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened is reported and leaves the tree unchanged; otherwise its UTF-8
    // text replaces the whole tree.
    if (!file.open(QIODevice::ReadOnly)) {
        m_ui.inform(QStringLiteral("Nie można odczytać pliku %1.").arg(path));
        return false;
    }
    fill(m_tree, descriptionFromText(QString::fromUtf8(file.readAll())));
    return true;
}

}  // namespace zelbor::payroll::ui
