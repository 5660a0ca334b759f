#pragma once

#include "common/error.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace zelbor::ipsforms {

// The atoms the client and the forms server pass texts through: a table of
// short texts (at most 255 characters) by number.
class AtomTable
{
public:
    quint16 add(const QString& text);
    QString text(quint16 atom) const;  // at most 256 characters
    void remove(quint16 atom);
    // An atom registered by the other side, under its own number.
    void insert(quint16 atom, const QString& text) { m_atoms.insert(atom, text.left(255)); }
    const QHash<quint16, QString>& all() const { return m_atoms; }
    int size() const { return static_cast<int>(m_atoms.size()); }

private:
    QHash<quint16, QString> m_atoms;
    quint16 m_next = 0xC000;  // as global atoms are numbered
};

// A long text as a chain of atoms: pieces of at most 240 characters
// registered from the last to the first, every piece but the last followed
// by the character code 1 and the number of the next piece's atom. Returns
// the atoms, the first piece's first.
QList<quint16> addAtomChain(AtomTable& atoms, const QString& text);

// The text of a chain, its atoms removed as they are read; a piece without
// the code-1 character, or whose number does not parse, ends the chain.
QString takeAtomChain(AtomTable& atoms, quint16 first);

// The way to the forms server: a request is a command with a form handle
// (low 16 bits) and an atom (high 16 bits) of the table both sides share.
class FormServerTransport
{
public:
    virtual ~FormServerTransport() = default;
    // Finds or starts the server; false when there is none.
    virtual bool connect() = 0;
    virtual qint32 send(int command, quint16 handle, quint16 atom) = 0;
    virtual AtomTable& atoms() = 0;
};

// The controller's failures (ESterFormIPS) and the version refusal
// (ESterFormIPS_version).
class ESterFormIPS : public Error
{
public:
    explicit ESterFormIPS(const QString& message) : Error(message) { }
};

class ESterFormIPS_version : public ESterFormIPS
{
public:
    using ESterFormIPS::ESterFormIPS;
};

}  // namespace zelbor::ipsforms
