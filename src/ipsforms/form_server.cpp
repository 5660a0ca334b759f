/*
 * Carries texts of any length through the shared atom table. AtomTable hands out free atom numbers
 * and stores texts cut to 255 characters. addAtomChain splits a long text into linked pieces, and
 * takeAtomChain follows the links to rebuild the text, removing each atom as it reads it.
 */
#include "ipsforms/form_server.h"

namespace zelbor::ipsforms {

namespace {

constexpr int kPiece = 240;
const QChar kNext(1);

}  // namespace

quint16 AtomTable::add(const QString& text)
{
    // Skips numbers already in use, and 0, which marks the end of a chain; past 0xFFFF the counter
    // wraps to 0 and moves on.
    while (m_atoms.contains(m_next) || m_next == 0)
        ++m_next;
    m_atoms.insert(m_next, text.left(255));
    return m_next++;
}

QString AtomTable::text(quint16 atom) const
{
    // An atom that is not held gives an empty text.
    return m_atoms.value(atom).left(256);
}

void AtomTable::remove(quint16 atom)
{
    m_atoms.remove(atom);
}

QList<quint16> addAtomChain(AtomTable& atoms, const QString& text)
{
    QStringList pieces;
    // The condition on the empty list makes an empty text yield one empty piece.
    for (qsizetype at = 0; at < text.size() || pieces.isEmpty(); at += kPiece)
        pieces << text.mid(at, kPiece);
    QList<quint16> chain(pieces.size(), 0);
    // Pieces are registered from last to first so each one can carry the number of the atom after
    // it. Example: 500 characters become pieces of 240, 240 and 20.
    for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
        const QString piece
            = i == pieces.size() - 1 ? pieces.at(i) : pieces.at(i) + kNext + QString::number(chain.at(i + 1));
        chain[i] = atoms.add(piece);
    }
    return chain;
}

QString takeAtomChain(AtomTable& atoms, quint16 first)
{
    QString text;
    quint16 atom = first;
    // At most 10000 atoms are read, and an atom number of 0 ends the chain.
    for (int guard = 0; atom != 0 && guard < 10000; ++guard) {
        const QString piece = atoms.text(atom);
        atoms.remove(atom);
        const qsizetype mark = piece.indexOf(kNext);
        if (mark < 0) {
            text += piece;
            break;
        }
        text += piece.left(mark);
        bool ok = false;
        const uint next = piece.mid(mark + 1).toUInt(&ok);
        atom = ok && next <= 0xFFFF ? static_cast<quint16>(next) : 0;
    }
    return text;
}

}  // namespace zelbor::ipsforms
