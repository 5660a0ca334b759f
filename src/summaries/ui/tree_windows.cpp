/*
 * Shows a read-only tree of TreeNode values in a dialog. The two derived windows supply the
 * caption and nodes, from monthTreeCaption and monthTree or from templateTree. addNodes copies the
 * nodes recursively and gives each level its own standard icon, and the current-item signal fills
 * the two boxes beneath the tree.
 */
#include "summaries/ui/tree_windows.h"

#include "ui/button_row.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelbor::summaries::ui {

namespace {

// The picture of a node follows its level.
QIcon iconOf(int level)
{
    const QStyle::StandardPixmap pictures[]
        = {QStyle::SP_DirIcon, QStyle::SP_FileDialogDetailedView, QStyle::SP_FileIcon};
    // Levels past 2 reuse the third picture, so the array is never indexed beyond its end for the
    // non-negative levels addNodes passes.
    return QApplication::style()->standardIcon(pictures[std::min(level, 2)]);
}

void addNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const QList<TreeNode>& nodes, int level)
{
    for (const TreeNode& n : nodes) {
        // Top-level nodes hang on the tree itself, and deeper ones hang on their parent item.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.text);
        item->setIcon(0, iconOf(level));
        addNodes(item, tree, n.children, level + 1);
    }
}

}  // namespace

TreeWindow::TreeWindow(const QString& caption, const QList<TreeNode>& nodes, QWidget* parent)
    : QDialog(parent), m_tree(new QTreeWidget(this)), m_upper(new QLineEdit(this)), m_lower(new QLineEdit(this))
{
    setWindowTitle(caption);
    resize(760, 640);
    m_tree->setHeaderHidden(true);
    m_tree->setFont(QFont(QStringLiteral("Monospace")));
    addNodes(nullptr, m_tree, nodes, 0);
    m_upper->setReadOnly(true);
    m_lower->setReadOnly(true);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        // For a top-level item, both boxes show its own text; for a deeper item, the upper box
        // shows its direct parent's text. A null current item leaves both boxes as they are.
        m_upper->setText(item->parent() ? item->parent()->text(0) : item->text(0));
        m_lower->setText(item->text(0));
    });
    auto* row = new QHBoxLayout;
    row->addStretch();
    zelbor::ui::addButton(this, row, QStringLiteral("Zamknij"), [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_upper);
    layout->addWidget(m_lower);
    layout->addLayout(row);
}

TfmTWynMC::TfmTWynMC(const app::CompanySession& session, int year, int month, QWidget* parent)
    : TreeWindow(monthTreeCaption(year, month), monthTree(session, year, month), parent)
{
    setObjectName(QStringLiteral("fmTWynMC"));
}

TfmTListPR::TfmTListPR(const app::CompanySession& session, QWidget* parent)
    : TreeWindow(QStringLiteral("Opracowane wzorce list płac"), templateTree(session), parent)
{
    setObjectName(QStringLiteral("fmTListPR"));
}

}  // namespace zelbor::summaries::ui
