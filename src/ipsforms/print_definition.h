#pragma once

#include <QList>
#include <QString>

#include <array>
#include <utility>

namespace zelbor::ipsforms {

// tPowiazania: a print definition linking fields of a data file to the
// fields of one IPS form, kept in a definition file ("powiaz.dta",
// "powiaz2.dta") as an INI section "Def001", "Def002", …
struct Powiazania {
    int number = 0;  // 0: none chosen
    QString nazwa;
    QString symbol;  // of the IPS form, up to 20 characters
    QString nBazy;  // the data file
    std::array<QString, 3> nPola;  // data fields making up a record's line
    bool przelicz = false;  // the server recalculates the form
    int kodyZn = 1;  // 1 Windows, 2 Mazowia, 3 code page 852
    int typ = 0;  // 0 dBase III+, 1 text; any other is refused when the data file is opened
    QList<std::pair<QString, QString>> links;  // form field, data field
};

// One key of a definition's section ("nazwa", "symbol", "nBazy", "nPola1"
// to "nPola3", "_przelicz", "kodyZn", "typ", "p" + form field); false when
// the key means nothing in a definition.
bool setDefinitionKey(Powiazania& definition, const QString& key, const QString& value);

// The definitions of a file, by number (an empty list when the file is
// missing). `dataFile` replaces each definition's stored data file: the
// company's folder and the data file of the menu entry.
QList<Powiazania> loadDefinitions(const QString& path, const QString& dataFile);

// The editor's grid as links: rows whose form field is empty are not
// links, and a row without a data field is skipped.
QList<std::pair<QString, QString>> linksFromGrid(const QList<std::pair<QString, QString>>& rows);

// Stores a definition (refused without a name, "Brak nazwy wydruku"): its section erased and written again; a
// definition without a number gets the one above the highest in the file. Returns the number. The file goes through the
// checked writer.
int saveDefinition(const QString& path, Powiazania definition);

// "wydrform.ini", section "param", key "nrPowiaz": the definition chosen
// when the window was last closed.
int lastDefinition(const QString& programDirectory);
void rememberDefinition(const QString& programDirectory, int number);

// The local socket the forms server listens on: "wydrform.ini", section
// "formularze", key "gniazdo"; "formularze_ips" when not set.
QString formsServerName(const QString& programDirectory);

}  // namespace zelbor::ipsforms
