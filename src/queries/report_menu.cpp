/*
 * Manages the report menu kept in the MENU table, one row per stored query with its menu text,
 * group, description, query file and three remembered parameters. Rows are read into MenuRow; they
 * can be added from single files or from the whole program folder, edited, deleted and run. Every
 * change except remembering parameter values refuses a read-only company. A query runs by loading
 * its file, filling its "%s" parameters and placeholders, and passing it to runUserStatement.
 * writeGroupPages runs a whole group and writes the results as a framed set of HTML pages in
 * Windows-1250.
 */
#include "queries/report_menu.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "app/program_directory.h"
#include "app/users.h"
#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/record.h"
#include "db/store.h"
#include "db/transaction.h"
#include "queries/result_export.h"
#include "queries/user_statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelbor::queries {

namespace {

const QString kTable = QStringLiteral("MENU");

// Par1..Par3 hold the remembered values and Par4..Par6 the names shown for them; both are read as
// index 0..2 of their arrays.
MenuRow rowFrom(const QSqlQuery& q)
{
    MenuRow r;
    r.id = q.value(QStringLiteral("IDMenu")).toLongLong();
    r.user = q.value(QStringLiteral("IDUzytkownik")).toLongLong();
    r.kolej = q.value(QStringLiteral("Kolej")).toInt();
    r.grupa = q.value(QStringLiteral("Grupa")).toString();
    r.tekst = q.value(QStringLiteral("Tekst")).toString();
    r.opis = q.value(QStringLiteral("Opis")).toString();
    r.plikSql = q.value(QStringLiteral("PlikSQL")).toString();
    r.pokaz = q.value(QStringLiteral("Pokaz")).toBool();
    for (int i = 0; i < 3; ++i) {
        r.values.at(static_cast<size_t>(i)) = q.value(QStringLiteral("Par%1").arg(i + 1)).toString();
        r.names.at(static_cast<size_t>(i)) = q.value(QStringLiteral("Par%1").arg(i + 4)).toString();
    }
    return r;
}

// The where text is appended to "SELECT * FROM MENU " as it is, so it must start with its own
// WHERE or ORDER BY. Values go only through params.
QList<MenuRow> rowsWhere(const app::CompanySession& session, const QString& where, const QVariantList& params)
{
    auto& store = session.store();
    QSqlQuery q = store.exec(QStringLiteral("SELECT * FROM MENU ") + where, params);
    QList<MenuRow> rows;
    while (q.next())
        rows << rowFrom(q);
    return rows;
}

// Drops the last four characters when the name has any dot, so "raport.sql" gives "raport".
QString lastFour(const QString& name)
{
    // the name without its extension (".sql") when it has one
    return name.contains(QLatin1Char('.')) ? name.left(name.size() - 4) : name;
}

// The file name matches in any letter case, so "A.SQL" counts as stored when "a.sql" is.
bool isStored(const app::CompanySession& session, const QString& plikSql)
{
    return session.store()
               .scalar(QStringLiteral("SELECT COUNT(*) FROM MENU WHERE UPPER(PlikSQL) = UPPER(?)"), {plikSql})
               .toInt()
        > 0;
}

// Kolej continues the user's own numbering: a user with no rows gets 1, otherwise the highest plus
// one. The menu text is cut to 50 characters and the new row is shown.
qint64 insertRow(const app::CompanySession& session, const QString& tekst, const QString& plikSql, const QString& opis)
{
    const qint64 user = session.signedInUser().id;
    const int next
        = session.store()
              .scalar(QStringLiteral("SELECT COALESCE(MAX(Kolej), 0) + 1 FROM MENU WHERE IDUzytkownik = ?"), {user})
              .toInt();
    return session.store().insert(kTable,
        {{QStringLiteral("IDUzytkownik"), user}, {QStringLiteral("Kolej"), next},
            {QStringLiteral("Tekst"), tekst.left(50)}, {QStringLiteral("PlikSQL"), plikSql},
            {QStringLiteral("Opis"), opis}, {QStringLiteral("Pokaz"), true}});
}

void refuseOnReadOnly(const app::CompanySession& session)
{
    if (session.isReadOnly())
        throw Error::refused(QStringLiteral("Firma %1 jest otwarta tylko do odczytu: zmiany nie zostaną zapisane.")
                                 .arg(session.firma()));
}

// Each line is encoded in Windows-1250, the charset the frame page declares, and ends with CR LF.
QByteArray htmlLine(const QString& text)
{
    return toWindows1250(text) + "\r\n";
}

// The description first goes through the page placeholders. Each line is then escaped and ends
// with <BR>, so line breaks show on the page.
QByteArray descriptionLines(const QString& opis, const QueryConstants& constants, const QDateTime& now)
{
    QByteArray out;
    for (const QString& l : withPageConstants(opis, constants, now).split(QLatin1Char('\n')))
        out += htmlLine(escapedMarkup(l) + QStringLiteral("<BR>"));
    return out;
}

}  // namespace

// Returns only the signed-in user's rows with Pokaz set, in their Kolej order.
QList<MenuRow> userMenu(const app::CompanySession& session)
{
    return rowsWhere(session, QStringLiteral("WHERE IDUzytkownik = ? AND Pokaz ORDER BY Kolej, IDMenu"),
        {session.signedInUser().id});
}

// Every user's rows, sorted by group and text.
QList<MenuRow> allMenuRows(const app::CompanySession& session)
{
    return rowsWhere(session, QStringLiteral("ORDER BY Grupa, Tekst, IDMenu"), {});
}

MenuRow menuRow(const app::CompanySession& session, qint64 id)
{
    const auto rows = rowsWhere(session, QStringLiteral("WHERE IDMenu = ?"), {id});
    if (rows.isEmpty())
        throw Error::refused(QStringLiteral("Brak zapytania o numerze %1 w bazie rozwiązań.").arg(id));
    return rows.first();
}

// Unlike isStored, the file name here must match exactly. When several rows match, the lowest
// IDMenu wins.
std::optional<MenuRow> menuRowOfFile(const app::CompanySession& session, const QString& plikSql)
{
    const auto rows = rowsWhere(session, QStringLiteral("WHERE PlikSQL = ? ORDER BY IDMenu"), {plikSql});
    return rows.isEmpty() ? std::nullopt : std::optional<MenuRow>(rows.first());
}

// A row without a group matches the empty group name through COALESCE. At most kGroupLimit rows
// come back.
QList<MenuRow> groupRows(const app::CompanySession& session, const QString& group)
{
    return rowsWhere(session,
        QStringLiteral("WHERE COALESCE(Grupa, '') = ? ORDER BY IDUzytkownik, Kolej, IDMenu LIMIT %1").arg(kGroupLimit),
        {group});
}

QString queryFilePath(const QString& programDirectory, const QString& plikSql)
{
    // a query's file and its description only: a report is never a way to
    // read or overwrite another file (a company's database among them)
    const QString suffix = QFileInfo(plikSql).suffix().toLower();
    if (suffix != QLatin1String("sql") && suffix != QLatin1String("txt"))
        throw Error::refused(
            QStringLiteral("Plik zapytania musi mieć rozszerzenie .sql: %1 - proszę poprawić definicję.").arg(plikSql));
    // An absolute name is used as it is; a relative one is taken from the program directory.
    if (QFileInfo(plikSql).isAbsolute())
        return plikSql;
    return QDir(programDirectory).filePath(plikSql);
}

qint64 addQueryFile(const app::CompanySession& session, const QString& programDirectory, const QString& path)
{
    refuseOnReadOnly(session);
    const QFileInfo file(path);
    if (!file.isFile())
        throw Error::refused(QStringLiteral("Plik %1 nie istnieje!").arg(path));
    // A file in the program directory is stored by its bare name, which queryFilePath later
    // resolves against that directory again. A file elsewhere is stored with its absolute path.
    const bool inProgram = QDir(file.absolutePath()) == QDir(programDirectory);
    const QString stored = inProgram ? file.fileName() : file.absoluteFilePath();
    return insertRow(session, lastFour(file.fileName()), stored, QString());
}

int findAndAddQueryFiles(const app::CompanySession& session, const QString& programDirectory, Interaction& ui)
{
    refuseOnReadOnly(session);
    // Answering anything but Yes adds nothing and returns 0.
    if (ui.ask(QStringLiteral("Zamierzasz dopisać wszystkie definicje SQL zapisane w plikach z rozszerzeniem .sql z "
                              "folderu, w którym zainstalowano program. Jeżeli wykonywano już tą czynność zostaną "
                              "podwojone zapisy w bazie rozwiązań. Kontynuować?"),
            QuestionButtons::YesNo)
        != Answer::Yes)
        return 0;
    const QDir dir(programDirectory);
    // Takes only files directly in the program directory, sorted by name in any letter case.
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    int added = 0;
    // All inserts run in one transaction that is committed after the last file. Files already in
    // MENU are skipped, so the count covers new rows only.
    db::Transaction tx(session.store());
    for (const QString& name : files) {
        if (isStored(session, name))
            continue;
        // The description comes from the .txt file with the same base name, read like a query
        // file. It is empty when there is no such file.
        const QString txt = dir.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".txt"));
        const QString opis = QFileInfo(txt).isFile() ? loadQueryFile(txt) : QString();
        insertRow(session, lastFour(name), name, opis);
        ++added;
    }
    tx.commit();
    return added;
}

void saveMenuRow(const app::CompanySession& session, const MenuRow& row)
{
    refuseOnReadOnly(session);
    // Only .sql is accepted here, while queryFilePath also takes .txt.
    if (QFileInfo(row.plikSql).suffix().compare(QLatin1String("sql"), Qt::CaseInsensitive) != 0)
        throw Error::refused(
            QStringLiteral("Plik zapytania musi mieć rozszerzenie .sql: %1 - proszę poprawić definicję.")
                .arg(row.plikSql));
    // The row's owner, IDUzytkownik, is not among the written columns, so the row keeps its user.
    QVariantMap values{{QStringLiteral("Grupa"), row.grupa}, {QStringLiteral("Tekst"), row.tekst},
        {QStringLiteral("Pokaz"), row.pokaz}, {QStringLiteral("PlikSQL"), row.plikSql},
        {QStringLiteral("Kolej"), row.kolej}, {QStringLiteral("Opis"), row.opis}};
    for (int i = 0; i < 3; ++i) {
        values.insert(QStringLiteral("Par%1").arg(i + 1), row.values.at(static_cast<size_t>(i)));
        values.insert(QStringLiteral("Par%1").arg(i + 4), row.names.at(static_cast<size_t>(i)));
    }
    // An update that touches no row means the id is unknown, and it is refused.
    if (session.store().update(kTable, values, QStringLiteral("IDMenu = ?"), {row.id}) != 1)
        throw Error::refused(QStringLiteral("Brak zapytania o numerze %1 w bazie rozwiązań.").arg(row.id));
}

void deleteMenuRow(const app::CompanySession& session, qint64 id)
{
    refuseOnReadOnly(session);
    // The number of deleted rows is not checked, so an unknown id changes nothing.
    session.store().exec(QStringLiteral("DELETE FROM MENU WHERE IDMenu = ?"), {id});
}

void saveParameterValues(const app::CompanySession& session, qint64 id, const std::array<QString, 3>& values)
{
    // runStoredQuery calls this, so returning quietly lets a query run in a read-only company
    // without failing on its values.
    if (session.isReadOnly())
        return;  // remembered only where the company can be written
    session.store().update(kTable,
        {{QStringLiteral("Par1"), values.at(0)}, {QStringLiteral("Par2"), values.at(1)},
            {QStringLiteral("Par3"), values.at(2)}},
        QStringLiteral("IDMenu = ?"), {id});
}

// Uses the query file's base name with .txt, resolved by queryFilePath. So "raport.sql" gives
// raport.txt in the program directory, or next to it when the path is absolute.
QString descriptionFilePath(const QString& programDirectory, const QString& plikSql)
{
    return queryFilePath(programDirectory, lastFour(plikSql) + QStringLiteral(".txt"));
}

void saveDescriptionFile(const QString& programDirectory, const MenuRow& row)
{
    writeFileChecked(descriptionFilePath(programDirectory, row.plikSql), row.opis.toUtf8());
}

bool loadDescriptionFile(const app::CompanySession& session, const QString& programDirectory, qint64 id)
{
    // The row is read again and written back whole through saveMenuRow. A read-only company or a
    // file name without .sql therefore throws after the text is read, while a missing description
    // file returns false and changes nothing.
    MenuRow row = menuRow(session, id);
    const QString path = descriptionFilePath(programDirectory, row.plikSql);
    if (!QFileInfo(path).isFile())
        return false;
    row.opis = loadQueryFile(path);
    saveMenuRow(session, row);
    return true;
}

QString rowQueryText(const QString& programDirectory, const MenuRow& row, const QueryConstants& constants)
{
    QString text = loadQueryFile(queryFilePath(programDirectory, row.plikSql));
    // Parameters are filled only when some line holds "%", using the values remembered on the row;
    // then the constant placeholders are replaced.
    if (parameterLineCount(text) > 0)
        text = withParameters(text, {row.values.at(0), row.values.at(1), row.values.at(2)});
    return withConstants(text, constants);
}

StatementResult runStoredQuery(const app::CompanySession& session, Interaction& ui, const QString& programDirectory,
    const MenuRow& row, const std::array<QString, 3>& values)
{
    const QString text = loadQueryFile(queryFilePath(programDirectory, row.plikSql));
    // The typed values are remembered only for a stored row (an id other than 0), and only when
    // they differ.
    if (row.id != 0 && values != row.values)
        saveParameterValues(session, row.id, values);
    // The typed values fill the "%s" parameters when any line holds "%". The text then runs
    // through runUserStatement as a stored report.
    const QString runnable
        = parameterLineCount(text) > 0 ? withParameters(text, {values.at(0), values.at(1), values.at(2)}) : text;
    return runUserStatement(session, ui, runnable, QuerySource::StoredReport);
}

// Worked example: the text "Lista" with names "Od", "", "Do" and values "1", "x", "3" gives "Lista
// (Od=1, Do=3)". With no names it is the text alone.
QString storedQueryTitle(const MenuRow& row, const std::array<QString, 3>& values)
{
    QStringList parts;
    for (size_t i = 0; i < 3; ++i) {
        if (!row.names.at(i).isEmpty())
            parts << row.names.at(i) + QLatin1Char('=') + values.at(i);
    }
    return parts.isEmpty() ? row.tekst
                           : row.tekst + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString writeGroupPages(const app::CompanySession& session, const QString& programDirectory, Interaction& ui,
    const QString& group, const QueryConstants& constants, const QDateTime& now)
{
    const QList<MenuRow> rows = groupRows(session, group);
    if (rows.isEmpty())
        throw Error::refused(QStringLiteral("Grupa %1 nie ma zapytań.").arg(group));
    // The pages go under the company's folder, in html/ plus the group's stem. The folder
    // exportFolder returns is the one written to and returned.
    const QString companyFolder = app::ProgramDirectory(programDirectory).companyDirectory(session.firma());
    QString folder
        = exportFolder(QDir(companyFolder).filePath(QStringLiteral("html/") + exportStem(group)), companyFolder, ui);
    const QString company = app::companyName(session);
    const QString contents = exportStem(group) + QStringLiteral(".html");

    // every page is made first, so a failing query leaves no half-made set
    QList<std::pair<QString, QByteArray>> pages;
    // indeks.html splits the window. A narrow left column holds tbx.html above the contents list;
    // the description page is on the right, in the frame named "tresc" that every link targets.
    QByteArray frames = htmlLine(QStringLiteral("<HTML>"))
        + htmlLine(QStringLiteral("<TITLE> Raport wygenerowany przez \"Tabelix\" </TITLE>"))
        + htmlLine(QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"))
        + htmlLine(QStringLiteral("<FRAMESET COLS=\"25%,*%\" frameborder=\"1\" >"))
        + htmlLine(QStringLiteral("<FRAMESET ROWS=\"50,*\" frameborder=\"0\" >"))
        + htmlLine(QStringLiteral("<FRAME SRC=\"tbx.html\" NAME=\"promise\" SCROLLING=\"no\">"))
        + htmlLine(QStringLiteral("<FRAME SRC=\"%1\" NAME=\"spis\" SCROLLING=\"auto\">").arg(contents))
        + htmlLine(QStringLiteral("</FRAMESET>")) + htmlLine(QStringLiteral("<FRAME SRC=\"opis.html\" NAME=\"tresc\">"))
        + htmlLine(QStringLiteral("</FRAMESET>")) + htmlLine(QStringLiteral("</HTML>"));
    pages.append({QStringLiteral("indeks.html"), frames});

    // The main page shows the description of the first row in groupRows' order.
    pages.append({QStringLiteral("opis.html"),
        htmlHead(QString(company + QStringLiteral(" - ") + group)) + htmlLine(QStringLiteral("<BODY>"))
            + descriptionLines(rows.first().opis, constants, now) + htmlLine(QStringLiteral("</BODY></HTML>"))});

    QByteArray index = htmlHead(QString(company + QStringLiteral(" - ") + group)) + htmlLine(QStringLiteral("<BODY>"))
        + htmlLine(QStringLiteral("<H4>") + escapedMarkup(group) + QStringLiteral("</H4>"))
        + htmlLine(QStringLiteral("<A HREF=\"opis.html\" TARGET=\"tresc\">STRONA GŁÓWNA</A><P>"));
    HtmlStyle style;
    style.font = QStringLiteral("Arial");
    for (const MenuRow& row : rows) {
        // Each page's file name is the stem of the row's text plus .html, and the contents page
        // links to it.
        const QString page = exportStem(row.tekst) + QStringLiteral(".html");
        index += htmlLine(QStringLiteral("<A HREF=\"%1\" TARGET=\"tresc\">").arg(escapedMarkup(page))
            + escapedMarkup(row.tekst) + QStringLiteral("</A><BR>"));
        const StatementResult result
            = runUserStatement(session, ui, rowQueryText(programDirectory, row, constants), QuerySource::StoredReport);
        // With Pokaz set, the row's description goes above the result table. A link back to the
        // main page always goes below it.
        const QByteArray before = row.pokaz ? descriptionLines(row.opis, constants, now) : QByteArray();
        const QByteArray after = htmlLine(QStringLiteral("<BR>"))
            + htmlLine(QStringLiteral("<A HREF=\"opis.html\">Powrót na stronę główną</A><BR>"));
        pages.append(
            {page, htmlPage(result, company + QStringLiteral(" - ") + row.tekst, row.tekst, style, before, after)});
    }
    index += htmlLine(QStringLiteral("</BODY></HTML>"));
    pages.append({contents, index});

    // tbx.bmp and tbx.html are copied from the program directory when they can be opened; one that
    // cannot be opened is skipped.
    for (const char* supplied : {"tbx.bmp", "tbx.html"}) {
        QFile source(QDir(programDirectory).filePath(QString::fromLatin1(supplied)));
        if (source.open(QIODevice::ReadOnly))
            pages.append({QString::fromLatin1(supplied), source.readAll()});
    }
    // Writing starts only here, file by file in list order: frames, main page, query pages,
    // contents, then the supplied files.
    for (const auto& [name, bytes] : pages)
        writeFileChecked(QDir(folder).filePath(name), bytes);
    return folder;
}

}  // namespace zelbor::queries
