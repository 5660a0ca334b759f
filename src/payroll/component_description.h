#pragma once

#include <QList>
#include <QString>

namespace zelbor::app {
class CompanySession;
}

namespace zelbor::payroll {

// The description of a component as the window "Opis składnika" shows it:
// a tree of texts.
struct DescriptionNode {
    QString text;
    QList<DescriptionNode> children;
};

DescriptionNode describeComponent(const app::CompanySession& session, qint64 componentId);

// The tree as text, one node a line, indented by a tab per level, and back.
QString descriptionToText(const DescriptionNode& root);
DescriptionNode descriptionFromText(const QString& text);

}  // namespace zelbor::payroll
