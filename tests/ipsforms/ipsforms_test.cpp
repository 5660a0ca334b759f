/*
 * Tests the forms-server side of the program against real files and the fake server. The readers
 * are checked on dBase and tab-separated text files, print definitions on their sectioned file,
 * and atom chains on a bare table. The TSterFormIPS controller is driven first through an
 * in-process FakeServer, then through a LocalSocketTransport to a SocketFormServer, whose logs
 * show which commands and texts arrived. The wire format, the private socket folder and the CLI
 * commands built on all of these close the file. Tests that load forms first clear the static
 * loadedForms() list, since it outlives any one controller.
 */
#include "common/char_conversion.h"
#include "common/checked_file.h"
#include "db/dbase_file.h"
#include "fake_form_server.h"
#include "ips_demo_data.h"
#include "ipsforms/data_readers.h"
#include "ipsforms/print_definition.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using namespace zelbor::ipsforms;

TEST(IpsReaders, DBase3PlusRecordsValuesAndLineBreaks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DanePIT.dbf"));
    db::writeDbaseFile(path,
        {{QStringLiteral("Nazwisko"), db::FieldType::Alpha, 20}, {QStringLiteral("Brutto"), db::FieldType::Number},
            {QStringLiteral("Uwagi"), db::FieldType::Alpha, 30}},
        {{{QStringLiteral("Nazwisko"), QStringLiteral("Żak")}, {QStringLiteral("Brutto"), 1234.5},
             {QStringLiteral("Uwagi"), QStringLiteral("a")}},
            {{QStringLiteral("Nazwisko"), QStringLiteral("Nowak")}, {QStringLiteral("Brutto"), 10.0}}});
    // a line break inside a value, as the form programs write it
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The value 'a' is padded with spaces to the field width; position 0 is the header, so a real
    // hit lies past it.
    const qsizetype at = bytes.indexOf("a    ");
    ASSERT_GT(at, 0);
    // The literal is split in two because "\xFEb" would be read as one hex escape; the explicit 4
    // writes 'a', the bytes 0xFF 0xFE and 'b' over 'a' and three of its padding spaces.
    bytes.replace(at, 4,
        QByteArray("a\xFF\xFE"
                   "b",
            4));
    file.seek(0);
    file.write(bytes);
    file.close();

    auto baza = openBaza(path, 0, CharCodes::Windows);
    // Field names come back upper-cased, and lookups by name ignore case.
    EXPECT_EQ(baza->fieldNames(),
        (QStringList{QStringLiteral("NAZWISKO"), QStringLiteral("BRUTTO"), QStringLiteral("UWAGI")}));
    EXPECT_TRUE(baza->hasField(QStringLiteral("brutto")));
    EXPECT_EQ(baza->value(QStringLiteral("Nazwisko")), QStringLiteral("Żak"));
    // Numbers are given as text with two decimals: 1234.5 reads as 1234.50.
    EXPECT_EQ(baza->value(QStringLiteral("BRUTTO")), QStringLiteral("1234.50"));
    // The 0xFF 0xFE pair written above reads back as CRLF.
    EXPECT_EQ(baza->value(QStringLiteral("Uwagi")), QStringLiteral("a\r\nb"));
    EXPECT_TRUE(baza->next());
    EXPECT_EQ(baza->value(QStringLiteral("Nazwisko")), QStringLiteral("Nowak"));
    EXPECT_EQ(baza->value(QStringLiteral("BRUTTO")), QStringLiteral("10.00"));
    // With two records the second next() fails and eof() turns true; first() goes back to the
    // first record.
    EXPECT_FALSE(baza->next());
    EXPECT_TRUE(baza->eof());
    EXPECT_TRUE(baza->first());
    EXPECT_EQ(baza->value(QStringLiteral("Nazwisko")), QStringLiteral("Żak"));

    writeFileChecked(dir.filePath(QStringLiteral("zla.dbf")), "nie dbase");
    EXPECT_EQ(refusalOf([&] { openBaza(dir.filePath(QStringLiteral("zla.dbf")), 0, CharCodes::Windows); }),
        QStringLiteral("Błąd w bazie danych lub baza nie ma struktury DBASE 3 PLUS"));
    // A missing file opened as type 1 is refused with the same dBase message.
    EXPECT_EQ(refusalOf([&] { openBaza(dir.filePath(QStringLiteral("brak.txt")), 1, CharCodes::Windows); }),
        QStringLiteral("Błąd w bazie danych lub baza nie ma struktury DBASE 3 PLUS"));
}

TEST(IpsReaders, TextFileAndCodePages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dane.txt"));
    // Mazovia bytes of "ą" (0x86) and "ł" (0x92), code page 852 of "ł" (0x88)
    writeFileChecked(path, QByteArray("Imie\tMiasto\r\nMa\x86gosia\tKrak\xA2w\r\nPaw\x92 \tx\r\n"));
    // Type 1 reads a tab-separated text file whose first line names the fields.
    auto baza = openBaza(path, 1, CharCodes::Mazowia);
    EXPECT_EQ(baza->fieldNames(), (QStringList{QStringLiteral("IMIE"), QStringLiteral("MIASTO")}));
    EXPECT_EQ(baza->value(QStringLiteral("imie")), QStringLiteral("Maągosia"));
    EXPECT_TRUE(baza->moveTo(1));
    // The trailing space of the value is kept.
    EXPECT_EQ(baza->value(QStringLiteral("Imie")), QStringLiteral("Pawł "));
    EXPECT_TRUE(baza->moveTo(0));  // backwards
    // Only two records, so index 2 is past the end.
    EXPECT_FALSE(baza->moveTo(2));
    EXPECT_EQ(decodeText(QByteArray("\x88"), CharCodes::Cp852), QStringLiteral("ł"));
    EXPECT_EQ(decodeText(QByteArray("\xB3"), CharCodes::Windows), QStringLiteral("ł"));
    // A setting of 0 selects the Windows code page.
    EXPECT_EQ(charCodesFromSetting(0), CharCodes::Windows);
}

TEST(IpsDefinitions, SavedInSectionsAndNumberedOnePastTheHighest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("powiaz.dta"));
    Powiazania pit;
    pit.nazwa = QStringLiteral("PIT-11 pracownicy");
    pit.symbol = QStringLiteral("PIT11_13");
    pit.nPola = {QStringLiteral("NAZWISKO"), QStringLiteral("IMIE"), QString()};
    pit.przelicz = true;
    pit.kodyZn = 2;
    pit.links = {{QStringLiteral("Nazwisko/Imię"), QStringLiteral("NAZWISKO")},
        {QStringLiteral("P 29"), QStringLiteral("BRUTTO")}};
    // A definition without a number is saved one past the highest: 1 here, then 2 for the next.
    EXPECT_EQ(saveDefinition(path, pit), 1);
    Powiazania other;
    other.nazwa = QStringLiteral("Druga");
    EXPECT_EQ(saveDefinition(path, other), 2);
    pit.number = 1;
    pit.links.removeLast();
    // With number 1 set, section 1 is replaced rather than a new one added, and 1 is returned.
    EXPECT_EQ(saveDefinition(path, pit), 1);

    // The data file passed here becomes nBazy of each definition loaded.
    const QList<Powiazania> all = loadDefinitions(path, QStringLiteral("/firma/DanePIT.dbf"));
    ASSERT_EQ(all.size(), 2);
    const Powiazania& back = all.first();
    EXPECT_EQ(back.number, 1);
    EXPECT_EQ(back.nazwa, QStringLiteral("PIT-11 pracownicy"));
    EXPECT_TRUE(back.przelicz);
    EXPECT_EQ(back.kodyZn, 2);
    EXPECT_EQ(back.nBazy, QStringLiteral("/firma/DanePIT.dbf"));
    ASSERT_EQ(back.links.size(), 1);  // the section was written again, not added to
    EXPECT_EQ(back.links.first().first, QStringLiteral("Nazwisko/Imię"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is Windows-1250 text with CRLF line ends and three-digit section numbers.
    const QString text = fromWindows1250(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Def001]\r\nnazwa=PIT-11 pracownicy\r\nsymbol=PIT11_13\r\n")));
    // Each link is written as its form field name prefixed with p, then = and its value.
    EXPECT_TRUE(text.contains(QStringLiteral("pNazwisko/Imię=NAZWISKO\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Def002]")));

    // 0 while no definition has been remembered in the folder; rememberDefinition keeps the number
    // in wydrform.ini.
    EXPECT_EQ(lastDefinition(dir.path()), 0);
    rememberDefinition(dir.path(), 2);
    EXPECT_EQ(lastDefinition(dir.path()), 2);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("wydrform.ini"))));
}

}  // namespace
}  // namespace zelbor::test

#include "ipsforms/form_controller.h"
#include "ipsforms/form_server.h"

namespace zelbor::test {
namespace {

TEST(IpsAtoms, ChainsOfPiecesOf240)
{
    AtomTable atoms;
    // 240 characters fill exactly one atom.
    const QList<quint16> one = addAtomChain(atoms, QString(240, QLatin1Char('x')));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(atoms.text(one.first()), QString(240, QLatin1Char('x')));
    const QList<quint16> two = addAtomChain(atoms, QString(240, QLatin1Char('y')) + QLatin1Char('z'));
    ASSERT_EQ(two.size(), 2);
    // A piece that continues holds its 240 characters, a QChar(1) and the next atom's number in
    // decimal.
    EXPECT_EQ(atoms.text(two.first()), QString(240, QLatin1Char('y')) + QChar(1) + QString::number(two.at(1)));
    EXPECT_EQ(atoms.text(two.at(1)), QStringLiteral("z"));
    // takeAtomChain follows the links, joins the pieces and removes every atom of the chain.
    EXPECT_EQ(takeAtomChain(atoms, two.first()), QString(240, QLatin1Char('y')) + QLatin1Char('z'));
    EXPECT_EQ(atoms.size(), 1);  // only the first chain's atom is left
    const QString long_ = QString(1000, QLatin1Char('q'));
    // 1000 characters take five atoms, four of 240 and one of 40, and read back whole.
    EXPECT_EQ(takeAtomChain(atoms, addAtomChain(atoms, long_).first()), long_);
}

TEST(IpsController, RefusalsOfTheServer)
{
    FakeServer server;
    TSterFormIPS form(server);
    server.present = false;
    form.Symbol = QStringLiteral("PIT11");
    // With connect() returning false the controller refuses with the program's load error.
    EXPECT_EQ(refusalOf([&] { form.setActive(true); }), QStringLiteral("Błąd załadowania programu Formularze IPS"));
    server.present = true;
    // Version 3 is refused with ESterFormIPS_version, caught by type so its text can be checked;
    // version 5 is accepted further on.
    server.version = 3;
    try {
        form.setActive(true);
        ADD_FAILURE() << "a server too old was accepted";
    } catch (const ESterFormIPS_version& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Wymagany jest program \"Formularze IPS\"")));
    }
    EXPECT_EQ(server.commands.last(), 4);  // released after the refusal
    server.version = 5;
    form.Symbol.clear();
    EXPECT_EQ(refusalOf([&] { form.setActive(true); }), QStringLiteral("Brak symbolu formularza \"property Symbol\""));
    form.Symbol = QStringLiteral("PIT11");
    // Handle 0 from command 1 makes loading the form fail.
    server.loadedHandle = 0;
    EXPECT_EQ(refusalOf([&] { form.setActive(true); }), QStringLiteral("Błąd załadowania formularza"));
    // Each refusal above left the controller inactive, so showing the form is refused too.
    EXPECT_EQ(
        refusalOf([&] { form.ShowForm(); }), QStringLiteral("Operacja nie możliwa jeśli formularz nie jest aktywny"));
}

TEST(IpsController, ThreeRecordsAskForThePrinterOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dane.txt"));
    writeFileChecked(
        path, toWindows1250(QStringLiteral("NAZWISKO\tKWOTA\r\nNowak\t10\r\nKowalski\t20\r\nWójcik\t30\r\n")));
    Powiazania def;
    def.symbol = QStringLiteral("PIT11");
    def.nPola = {QStringLiteral("NAZWISKO"), QString(), QString()};
    def.links
        = {{QStringLiteral("Nazwisko"), QStringLiteral("NAZWISKO")}, {QStringLiteral("Rok"), QStringLiteral("2002")}};
    auto data = openBaza(path, 1, CharCodes::Windows);
    // The list line joins the non-empty nPola fields, here only the surname.
    EXPECT_EQ(recordListLine(def, *data), QStringLiteral("Nowak"));
    // A link value that names no field, here 2002, is sent as the constant itself, and each form
    // field name gets a p prefix.
    EXPECT_EQ(
        recordFieldLines(def, *data), (QStringList{QStringLiteral("pNazwisko=Nowak"), QStringLiteral("pRok=2002")}));

    FakeServer server;
    // loadedForms() is static; clearing it keeps forms of earlier tests out of the check below.
    TSterFormIPS::loadedForms().clear();
    {
        TSterFormIPS form(server);
        form.Symbol = def.symbol;
        form.setActive(true);
        EXPECT_EQ(TSterFormIPS::loadedForms(), QList<quint16>{7});
        form.setCalculate(false);
        form.setAutoFormat(true);
        // Each record's caption and fields are sent, then the first record is printed and the
        // other two printed again.
        for (int r = 0; r < 3; ++r) {
            data->moveTo(r);
            form.Caption = recordListLine(def, *data);
            form.setFields(recordFieldLines(def, *data));
            form.SendData(true);
            if (r == 0)
                form.PrintForm();
            else
                form.PrintAgain();
        }
        // The fake's answer to command 11, (2 << 16) | 1, is split into low half 1 and high half
        // 2.
        EXPECT_EQ(form.printSettings(), (std::pair<quint16, quint16>{1, 2}));
        EXPECT_EQ(form.fields(), (QStringList{QStringLiteral("pA=1"), QStringLiteral("pB=2")}));  // read back
    }
    EXPECT_EQ(server.commands.count(13), 1);
    EXPECT_EQ(server.commands.count(8), 2);
    EXPECT_EQ(server.commands.count(5 + 256), 3);  // AutoFormat without Calculate: mode 1
    EXPECT_TRUE(server.payloads.contains(QStringLiteral("0\r\n1\r\n2\r\nKowalski")));  // stored settings reused
    EXPECT_TRUE(server.payloads.contains(QStringLiteral("pNazwisko=Wójcik\r\npRok=2002")));
    EXPECT_EQ(server.commands.last(), 2);  // unloaded when the controller went
    EXPECT_TRUE(TSterFormIPS::loadedForms().isEmpty());
    EXPECT_EQ(server.table.size(), 0);  // no atom left behind
}

}  // namespace
}  // namespace zelbor::test

#include "ipsforms/ips_printout.h"

namespace zelbor::test {
namespace {

TEST(IpsPrintout, RecordListAndPlainPagesWithoutTheServer)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("DanePIT.dbf"));
    db::writeDbaseFile(data,
        {{QStringLiteral("Nazwisko"), db::FieldType::Alpha, 20}, {QStringLiteral("Imie"), db::FieldType::Alpha, 15}},
        {{{QStringLiteral("Nazwisko"), QStringLiteral("Nowak")}, {QStringLiteral("Imie"), QStringLiteral("Anna")}},
            {{QStringLiteral("Nazwisko"), QStringLiteral("Kowalski")},
                {QStringLiteral("Imie"), QStringLiteral("Jan")}}});
    const QString defs = ipsforms::definitionFile(dir.path(), false);
    Powiazania d;
    d.nazwa = QStringLiteral("PIT");
    d.symbol = QStringLiteral("PIT11");
    d.nPola = {QStringLiteral("NAZWISKO"), QStringLiteral("IMIE"), QString()};
    d.links = {{QStringLiteral("Nazwisko"), QStringLiteral("NAZWISKO")}};
    const int number = saveDefinition(defs, d);
    // definitionNumber loads one definition by its number, with the data file named for the
    // folder.
    const Powiazania loaded = definitionNumber(defs, number, ipsforms::dataFile(dir.path()));
    const QList<IpsRecord> list = recordList(loaded);
    ASSERT_EQ(list.size(), 2);
    // Kowalski, the second record written, sorts first; number is the record's zero-based place in
    // the file.
    EXPECT_EQ(list.first().line, QStringLiteral("Kowalski Jan"));  // sorted by the line
    EXPECT_EQ(list.first().number, 1);
    // plainForms makes one page per chosen record index, with no server involved.
    const reports::FormReport pages = plainForms(loaded, {0, 1});
    EXPECT_EQ(pages.pages.size(), 2);
    EXPECT_EQ(refusalOf([&] { plainForms(loaded, {}); }), QStringLiteral("Proszę wybrać rekord w spisie !"));
    // An unknown definition number is refused with that number in the message.
    EXPECT_EQ(refusalOf([&] { definitionNumber(defs, 9, QString()); }), QStringLiteral("Brak definicji wydruku nr 9."));
    // no list fields set: an empty line per record
    Powiazania bare = loaded;
    bare.nPola = {};
    EXPECT_EQ(recordList(bare).first().line, QString());
}

}  // namespace
}  // namespace zelbor::test

#include "cli/cli_app.h"
#include "ipsforms/ips_sending.h"
#include "ipsforms/local_socket_transport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

namespace zelbor::test {
namespace {

// While a print is being waited for, the window keeps taking its events and
// the server is asked a few times, not thousands.
TEST(IpsController, ThePrintWaitKeepsTheWindowAlive)
{
    FakeServer server;
    // Four polls before the print is reported done, so command 12 must be sent exactly four times.
    server.pollsBeforePrinted = 4;
    TSterFormIPS::loadedForms().clear();
    TSterFormIPS form(server);
    form.Symbol = QStringLiteral("PIT11");
    form.setActive(true);
    bool eventTaken = false;
    // The timer can fire only if PrintForm processes events while it waits, as nothing else runs
    // an event loop here.
    QTimer::singleShot(0, [&] { eventTaken = true; });
    form.PrintForm();
    EXPECT_TRUE(eventTaken);
    EXPECT_EQ(server.commands.count(12), 4);
}

// The socket where the client looks for it: in the user's private folder.
QString socketName(const QString& what)
{
    // The process id keeps apart the sockets of test processes running at the same time.
    return privateSocketPath(QStringLiteral("zelbor-ips-%1-%2").arg(what).arg(QCoreApplication::applicationPid()));
}

// Three people in a text data file and a definition whose data cross the
// 240-character piece of an atom.
struct TextData {
    QTemporaryDir dir;
    Powiazania definition;
    // 300 characters, more than the 240 of one atom, so this value travels as a chain of two.
    QString longText = QString(300, QLatin1Char('d'));

    TextData()
    {
        const QString path = dir.filePath(QStringLiteral("dane.txt"));
        writeFileChecked(
            path, toWindows1250(QStringLiteral("NAZWISKO\tKWOTA\r\nNowak\t10\r\nKowalski\t20\r\nWójcik\t30\r\n")));
        definition.nazwa = QStringLiteral("PIT");
        definition.symbol = QStringLiteral("PIT11");
        definition.nBazy = path;
        // Type 1: the data file is tab-separated text.
        definition.typ = 1;
        definition.nPola = {QStringLiteral("NAZWISKO"), QString(), QString()};
        definition.links = {{QStringLiteral("Nazwisko"), QStringLiteral("NAZWISKO")},
            {QStringLiteral("Kwota"), QStringLiteral("KWOTA")}, {QStringLiteral("Uwagi"), longText}};
    }
};

TEST(IpsSocket, PreviewAndPrintThroughTheLocalSocket)
{
    TextData data;
    const QList<IpsRecord> list = recordList(data.definition);  // Kowalski, Nowak, Wójcik
    SocketFormServer server(socketName(QStringLiteral("print")));
    TSterFormIPS::loadedForms().clear();
    LocalSocketTransport transport(socketName(QStringLiteral("print")));
    {
        TSterFormIPS form(transport);
        prepareController(form);
        // Previews Nowak, the second record in sorted order, then prints all three; Wydruk returns
        // how many it printed.
        ipsforms::Podglad(form, data.definition, list.at(1), 1);
        EXPECT_EQ(form.fields(), (QStringList{QStringLiteral("pA=1"), QStringLiteral("pB=2")}));  // read back
        EXPECT_EQ(ipsforms::Wydruk(form, data.definition, list), 3);
    }
    // releaseAll runs after the controller is gone, so the server log ends with its release.
    TSterFormIPS::releaseAll(transport);
    const FakeServer got = server.received();
    EXPECT_EQ(got.commands.count(3), 1);
    EXPECT_EQ(got.commands.count(13), 1);  // the printer asked for once
    EXPECT_EQ(got.commands.count(8), 2);
    EXPECT_EQ(got.commands.last(), 4);  // released
    EXPECT_TRUE(got.payloads.contains(QStringLiteral("PIT11\r\nPIT11_1_Nowak\r\n3")));  // the preview's identifier
    // The 300-character value reaches the server whole: the socket server rebuilds the table from
    // the request's atoms and joins the chain there.
    EXPECT_TRUE(got.payloads.contains(
        QStringLiteral("pNazwisko=Wójcik\r\npKwota=30\r\npUwagi=") + data.longText));  // a chain of atoms
    EXPECT_EQ(transport.atoms().size(), 0);  // every atom of the client gone
}

TEST(IpsSocket, AServerThatNeverAnswersOrIsNotThere)
{
    const QString name = socketName(QStringLiteral("silent"));
    SocketFormServer server(name);
    server.silent = true;
    // The second argument is the wait for a reply; the silent server must be given up well inside
    // the 3000 ms bound checked below.
    LocalSocketTransport transport(name, 300);
    TSterFormIPS form(transport);
    form.Symbol = QStringLiteral("PIT11");
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(refusalOf([&] { form.setActive(true); }),
        QStringLiteral("Program Formularze IPS nie odpowiedział w wyznaczonym czasie."));
    EXPECT_LT(waited.elapsed(), 3000);
    EXPECT_FALSE(form.active());
    // the late request is not answered to the next one: a new connection
    server.silent = false;
    form.setActive(true);
    EXPECT_TRUE(form.active());
    form.setActive(false);

    // No server listens on this name, which gives the same refusal as a server that is not there.
    LocalSocketTransport nowhere(socketName(QStringLiteral("nowhere")), 300);
    TSterFormIPS lost(nowhere);
    lost.Symbol = QStringLiteral("PIT11");
    EXPECT_EQ(refusalOf([&] { lost.setActive(true); }), QStringLiteral("Błąd załadowania programu Formularze IPS"));
}

// The socket of a bare name lives in a folder no other user can enter; a
// server that floods the client is cut off at the longest reply.
TEST(IpsSocket, APrivateFolderAndABoundedReply)
{
    const QString path = privateSocketPath(QStringLiteral("formularze_ips"));
    const QFileInfo folder(QFileInfo(path).absolutePath());
    EXPECT_TRUE(folder.isDir());
    // No group or other permission bit may be set on the folder.
    EXPECT_EQ(folder.permissions()
            & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                | QFileDevice::WriteOther | QFileDevice::ExeOther),
        0);
    EXPECT_NE(folder.absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // A path that is already absolute is used as given.
    EXPECT_EQ(privateSocketPath(QStringLiteral("/var/run/moje/gniazdo")), QStringLiteral("/var/run/moje/gniazdo"));

    const QString name = socketName(QStringLiteral("flood"));
    SocketFormServer server(name);
    server.flood = true;
    // The long wait leaves the flood's length, not a timeout, to end the request.
    LocalSocketTransport transport(name, 5000);
    TSterFormIPS form(transport);
    form.Symbol = QStringLiteral("PIT11");
    EXPECT_EQ(refusalOf([&] { form.setActive(true); }),
        QStringLiteral("Program Formularze IPS przysłał odpowiedź dłuższą niż dopuszczalna."));
    EXPECT_FALSE(form.active());
}

TEST(IpsSocket, RequestsAndRepliesOnTheWire)
{
    // Command 5 + 512 with a text holding CRLF and a non-ASCII letter must still encode to one
    // line.
    const FormRequest request{5 + 512, 7, 0xC001, {{0xC001, QStringLiteral("pA=ż\r\n")}}};
    const QByteArray line = encodeRequest(request);
    EXPECT_TRUE(line.endsWith('\n'));
    EXPECT_EQ(line.count('\n'), 1);  // one line, whatever the texts hold
    const auto back = decodeRequest(line.trimmed());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->command, 517);
    EXPECT_EQ(back->atoms.value(0xC001), QStringLiteral("pA=ż\r\n"));
    // 70000 does not fit a 16-bit handle, so the request is refused.
    EXPECT_FALSE(decodeRequest("{\"command\":1,\"handle\":70000,\"atom\":0,\"atoms\":{}}").has_value());
    // An atom key that is not a number is refused.
    EXPECT_FALSE(decodeRequest("{\"command\":1,\"handle\":0,\"atom\":0,\"atoms\":{\"x\":\"a\"}}").has_value());
    EXPECT_FALSE(decodeReply("nie json").has_value());
    // A negative result survives the round trip.
    EXPECT_EQ(decodeReply(encodeReply({-3, {}}).trimmed())->result, -3);
}

class IpsCli : public ::testing::Test
{
protected:
    // A fresh program directory for each test.
    TemporaryProgramDirectory home;

    std::pair<int, QString> run(const QStringList& args) { return runDemoCli(home, args); }
};

TEST_F(IpsCli, DemoPitDataToTheServerAndOnPlainPages)
{
    ASSERT_NO_FATAL_FAILURE(preparePitDemo(home));
    const auto records = run({QStringLiteral("ips-records"), QStringLiteral("1")});
    ASSERT_EQ(records.first, cli::kDone) << records.second.toStdString();
    EXPECT_TRUE(records.second.contains(QStringLiteral("Kowalski Jan"))) << records.second.toStdString();
    const QStringList lines = records.second.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);  // the header and the five people of the year
    // The first tab-separated column of Kowalski's line is what the later commands take as
    // --record.
    const QString kowalski = lines.filter(QStringLiteral("Kowalski Jan")).first().section(u'\t', 0, 0);

    const QString name = socketName(QStringLiteral("cli"));
    SocketFormServer server(name);
    const auto sent = run({QStringLiteral("ips-send"), QStringLiteral("1"), QStringLiteral("--record"), kowalski,
        QStringLiteral("--socket"), name});
    ASSERT_EQ(sent.first, cli::kDone) << sent.second.toStdString();
    const FakeServer got = server.received();
    EXPECT_EQ(got.commands.count(13), 1);
    // BRUTTO arrives with two decimals, and pRok carries the constant 2002 saved in the
    // definition.
    EXPECT_TRUE(
        got.payloads.contains(QStringLiteral("pNazwisko=Kowalski\r\npImie=Jan\r\npPrzychod=6540.00\r\npRok=2002")))
        << got.payloads.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(run({QStringLiteral("ips-send"), QStringLiteral("1"), QStringLiteral("--record"), kowalski,
                      QStringLiteral("--preview"), QStringLiteral("--socket"), name})
                  .first,
        cli::kDone);
    EXPECT_EQ(server.received().commands.count(3), 1);

    const auto missing = run({QStringLiteral("ips-send"), QStringLiteral("1"), QStringLiteral("--record"), kowalski,
        QStringLiteral("--socket"), socketName(QStringLiteral("none"))});
    // With no server on this name the command fails and prints the load error.
    EXPECT_EQ(missing.first, cli::kFailed);
    EXPECT_TRUE(missing.second.contains(QStringLiteral("Błąd załadowania programu Formularze IPS")));

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("ips.pdf"));
    // ips-print writes plain pages to a PDF with no server running.
    const auto plain = run({QStringLiteral("ips-print"), QStringLiteral("1"), QStringLiteral("--record"), kowalski,
        QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(plain.first, cli::kDone) << plain.second.toStdString();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

TEST_F(IpsCli, DefinitionsRefusedOrListed)
{
    const auto noName = run({QStringLiteral("ips-definition-save"), QStringLiteral("new"), QStringLiteral("symbol=X")});
    EXPECT_EQ(noName.first, cli::kFailed);
    EXPECT_TRUE(noName.second.contains(QStringLiteral("Brak nazwy wydruku")));
    // An unknown key is a usage error, not a failed save.
    EXPECT_EQ(run({QStringLiteral("ips-definition-save"), QStringLiteral("new"), QStringLiteral("nazwa=A"),
                      QStringLiteral("bogus=1")})
                  .first,
        cli::kUsage);
    const auto badType = run({QStringLiteral("ips-definition-save"), QStringLiteral("new"), QStringLiteral("nazwa=A"),
        QStringLiteral("typ=2")});
    // typ=2 is refused before anything is written.
    EXPECT_EQ(badType.first, cli::kFailed);
    EXPECT_FALSE(QFile::exists(ipsforms::definitionFile(home.path(), false)));  // nothing written
    // An empty link value such as pPusty= is accepted.
    ASSERT_EQ(run({QStringLiteral("ips-definition-save"), QStringLiteral("--kadry"), QStringLiteral("new"),
                      QStringLiteral("nazwa=Kadry"), QStringLiteral("symbol=ZUA"), QStringLiteral("pNazwisko=NAZWISKO"),
                      QStringLiteral("pPusty=")})
                  .first,
        cli::kDone);
    const auto listed = run({QStringLiteral("ips-definitions"), QStringLiteral("--kadry")});
    EXPECT_TRUE(listed.second.contains(QStringLiteral("1\tKadry\tZUA\t0\t1"))) << listed.second.toStdString();
}

}  // namespace
}  // namespace zelbor::test
