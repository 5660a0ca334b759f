#pragma once

#include "summaries/summary_trees.h"

#include <QDialog>

class QLineEdit;
class QTreeWidget;

namespace zelbor {
class Interaction;
}

namespace zelbor::summaries::ui {

// The tree windows: the tree, the two boxes that show the selected node
// (its top-level node's text, or its parent's, and its own) and "Zamknij".
class TreeWindow : public QDialog
{
    Q_OBJECT

public:
    TreeWindow(const QString& caption, const QList<TreeNode>& nodes, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    QLineEdit* upper() const { return m_upper; }
    QLineEdit* lower() const { return m_lower; }

private:
    QTreeWidget* m_tree;
    QLineEdit* m_upper;
    QLineEdit* m_lower;
};

// TfmTWynMC, "Wynagrodzenia miesięczne pracowników".
class TfmTWynMC : public TreeWindow
{
    Q_OBJECT

public:
    TfmTWynMC(const app::CompanySession& session, int year, int month, QWidget* parent = nullptr);
};

// TfmTListPR, "Opracowane wzorce list płac".
class TfmTListPR : public TreeWindow
{
    Q_OBJECT

public:
    TfmTListPR(const app::CompanySession& session, QWidget* parent = nullptr);
};

}  // namespace zelbor::summaries::ui
