#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace zelbor::db {
class Store;
}

namespace zelbor::reports {

// The columns a clerk chooses for a defined printout: a catalogue of the
// fields that may be printed (POLAWZ, GrupyWZ) and the chosen ones in their
// order (PolaDR, GRUPYDR, by Kolej), both of the printout-fields layout.
class PrintoutColumns
{
public:
    PrintoutColumns(db::Store& store, QString catalogueTable, QString chosenTable);

    QList<QVariantMap> catalogue() const;  // by Opis
    QList<QVariantMap> columns() const;  // by Kolej
    // ">": a catalogue field as the last column, with its own width or the
    // one given.
    void add(qint64 idPola, std::optional<int> width = std::nullopt) const;
    void remove(qint64 idPolaDR) const;  // "<"
    void move(qint64 idPolaDR, int step) const;  // the arrows: -1 up, +1 down, both rows together

    int width() const;  // the characters a line needs: each column's width + 1
    static QString widthLabel(int width);  // "Znaków: 98 ,strona A4, układ pionowy" …

private:
    db::Store& m_store;
    QString m_catalogue;
    QString m_chosen;
};

}  // namespace zelbor::reports
