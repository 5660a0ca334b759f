#pragma once

#include "queries/query_text.h"
#include "queries/user_statement.h"

#include <QList>
#include <QString>

#include <array>

namespace zelbor {
class Interaction;
}
namespace zelbor::app {
class CompanySession;
}

namespace zelbor::queries {

// A stored query of the report menu ("Menu.DB"): a menu entry of its user
// under "Zestawienia własne", and a member of a group of reports.
struct MenuRow {
    qint64 id = 0;
    qint64 user = 0;  // IDUzytkownik
    int kolej = 0;
    QString grupa;
    QString tekst;  // the entry's caption ("Nazwa SQL")
    QString opis;
    QString plikSql;  // a bare name is in the program directory
    bool pokaz = true;
    std::array<QString, 3> values;  // Par1..Par3
    std::array<QString, 3> names;  // Par4..Par6
};

// The signed-in user's entries shown in the main menu (Pokaz), by Kolej.
QList<MenuRow> userMenu(const app::CompanySession& session);

// Every stored query, by Grupa and Tekst ("Baza rozwiązań SQL").
QList<MenuRow> allMenuRows(const app::CompanySession& session);
MenuRow menuRow(const app::CompanySession& session, qint64 id);

// The row a query file is stored under (by PlikSQL), if any.
std::optional<MenuRow> menuRowOfFile(const app::CompanySession& session, const QString& plikSql);

// The first ten of a group, by IDUzytkownik and Kolej: what its reports and
// pages are made of.
constexpr int kGroupLimit = 10;
QList<MenuRow> groupRows(const app::CompanySession& session, const QString& group);

// The query file of a row: a bare name is taken from the program directory.
// Refused (Error::refused) for a name that is no query (.sql) or
// description (.txt) file.
QString queryFilePath(const QString& programDirectory, const QString& plikSql);

// "Dodaj plik SQL": a row for an existing file (Refused "Plik %s nie
// istnieje!" otherwise), shown, belonging to the signed-in user. A file in
// the program directory is stored by its bare name.
qint64 addQueryFile(const app::CompanySession& session, const QString& programDirectory, const QString& path);

// "Znajdź pliki i dopisz": after the question, a row for every ".sql" file
// of the program directory not yet stored, its description read from the
// ".txt" of the same name. Returns the number of rows added.
int findAndAddQueryFiles(const app::CompanySession& session, const QString& programDirectory, Interaction& ui);

// The grid's edits of a row (group, name, shown, file, order, parameters).
void saveMenuRow(const app::CompanySession& session, const MenuRow& row);
void deleteMenuRow(const app::CompanySession& session, qint64 id);

// The parameter values of the viewer, remembered for the next run.
void saveParameterValues(const app::CompanySession& session, qint64 id, const std::array<QString, 3>& values);

// The description to and from PlikSQL's name with ".txt"; loading stores
// it in the row (nothing happens when there is no such file).
QString descriptionFilePath(const QString& programDirectory, const QString& plikSql);
void saveDescriptionFile(const QString& programDirectory, const MenuRow& row);
bool loadDescriptionFile(const app::CompanySession& session, const QString& programDirectory, qint64 id);

// A row's query made runnable: its file read, the remembered parameter
// values put in, the constants replaced.
QString rowQueryText(const QString& programDirectory, const MenuRow& row, const QueryConstants& constants);

// The report viewer's run of a stored query ("PokazSQL", "POKAŻ"): the
// file read, each line with "%s" given the three values, run as a stored
// report. The values are remembered in the row for the next run.
StatementResult runStoredQuery(const app::CompanySession& session, Interaction& ui, const QString& programDirectory,
    const MenuRow& row, const std::array<QString, 3>& values);

// The printout's title of a stored query: its name, and the parameters
// named in it with their values ("Płace (Miesiąc=200201)").
QString storedQueryTitle(const MenuRow& row, const std::array<QString, 3>& values);

// "HTML": the web pages of a group (frame page "indeks.html", "opis.html",
// the contents page and one page per query of the first ten) in
// <company folder>/html/<group>, with "tbx.bmp" and "tbx.html" copied
// beside them. Returns the folder written.
QString writeGroupPages(const app::CompanySession& session, const QString& programDirectory, Interaction& ui,
    const QString& group, const QueryConstants& constants, const QDateTime& now);

}  // namespace zelbor::queries
