#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace zelbor::personnel {

// "Filtrowanie pracowników": a condition on employee fields in the
// language of the filter window, e.g. "Nazwisko='A*' AND DataUR<70-01-01",
// "PrawoJazdy=True", "DataUR=NULL". It is parsed here into a tree and
// evaluated on employee rows; the typed text never reaches SQL.
class EmployeeFilter
{
public:
    struct Options {
        bool caseSensitive = false;  // "Wielkość liter"
        bool partial = false;  // "Część pola": the value may match the field's leading part
    };

    EmployeeFilter();
    ~EmployeeFilter();
    EmployeeFilter(const EmployeeFilter&);
    EmployeeFilter& operator=(const EmployeeFilter&);

    // Refused with a message naming what could not be read; `fields` are
    // the employee fields a condition may name (letter case ignored).
    static EmployeeFilter parse(const QString& text, const QStringList& fields, Options options);
    static EmployeeFilter parse(const QString& text, const QStringList& fields);

    bool isEmpty() const;
    QString text() const { return m_text; }
    bool matches(const QVariantMap& employee) const;

    struct Node;

private:
    QString m_text;
    Options m_options;
    std::shared_ptr<const Node> m_root;
};

// The examples the filter's combo box offers.
QStringList filterExamples();

}  // namespace zelbor::personnel
