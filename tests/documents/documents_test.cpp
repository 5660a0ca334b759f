/*
 * Tests template filling on a demo company opened in a temporary program directory.
 * WypelnijWzorzec replaces (*Name*) markers in a QTextDocument with an employee's values, reports
 * unknown markers through the scripted interaction, and expands a list marker into one
 * tab-separated line per row. It refuses an absent employee and values that contain markers. The
 * RTF test converts a sample to a QTextDocument, writes it back and reads it again, checking that
 * both passes keep text, alignment and character formats. The last test feeds personnelRtfData to
 * nested Scan blocks.
 */
#include "app/company_session.h"
#include "db/store.h"
#include "documents/document_file.h"
#include "documents/document_fill.h"
#include "reports/rtf_document.h"
#include "reports/rtf_text_document.h"
#include "test_support.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

// Members are built in declaration order: the directory first, then the scripted interaction, then
// the company opened inside that directory.
class Documents : public ::testing::Test
{
protected:
    // Fills a plain-text copy for idPrac as of 1 June 2002. The outcome stays in the member for
    // later checks.
    QString filled(const QString& text, qint64 idPrac = 1)
    {
        QTextDocument document;
        document.setPlainText(text);
        outcome = documents::WypelnijWzorzec(*demo, ui, idPrac, document, QDate(2002, 6, 1));
        return document.toPlainText();
    }

    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openCompany(home);
    documents::FillOutcome outcome;
};

TEST_F(Documents, FieldsAreReplacedWithSingleBlanksBetween)
{
    EXPECT_EQ(filled(QStringLiteral("Pan (*Imie*) (*nazwisko*), ur. (*DataUR*).")),
        QStringLiteral("Pan Jan Kowalski, ur. 14.03.1958."));
    // Three markers were replaced, and the single blanks between them are kept.
    EXPECT_EQ(outcome.replaced, 3);
    EXPECT_TRUE(outcome.filled);
    EXPECT_TRUE(ui.messages.isEmpty());
    // a text without markers is left as it is and not counted as filled
    EXPECT_EQ(filled(QStringLiteral("bez pól")), QStringLiteral("bez pól"));
    EXPECT_FALSE(outcome.filled);
    // an employee who is not there is refused, the text left as it was
    QTextDocument document;
    document.setPlainText(QStringLiteral("(*Imie*)"));
    // Employee 999 is absent from the demo, so the call is refused and the document keeps its
    // marker.
    EXPECT_EQ(refusalOf([&] { documents::WypelnijWzorzec(*demo, ui, 999, document); }),
        QStringLiteral("Brak pracownika o numerze 999."));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("(*Imie*)"));
}

TEST_F(Documents, UnknownMarkerIsReportedAgainAfterALaterReplacement)
{
    // The unknown marker stays in the text. It is reported once before and once after the later
    // replacement, hence two identical messages.
    EXPECT_EQ(filled(QStringLiteral("(*Szef*) i (*Imie*)")), QStringLiteral("(*Szef*) i Jan"));
    EXPECT_EQ(ui.messages,
        (QStringList{QStringLiteral("Nie ma pola o nazwie [Szef]!"), QStringLiteral("Nie ma pola o nazwie [Szef]!")}));
    // a name listed as a field the card does not have ends the filling;
    // what was replaced stays replaced
    demo->store().exec(
        QStringLiteral("INSERT INTO POLAWZ (Tabela, Pole, Opis, Typ) VALUES ('KartaP', 'Brak', 'x', 'A')"));
    QTextDocument document;
    document.setPlainText(QStringLiteral("(*Imie*) (*Brak*)"));
    EXPECT_NE(refusalOf([&] { documents::WypelnijWzorzec(*demo, ui, 1, document); }), QStringLiteral("<accepted>"));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Jan (*Brak*)"));
}

// Many unknown markers before many fields: each is met again after every
// replacement, which is no step towards the guard against values that
// hold markers; the template fills whole.
TEST_F(Documents, ManyUnknownMarkersDoNotStopAValidTemplate)
{
    // 120 unknown markers come before 120 known ones, so every replacement meets all the unknown
    // markers again.
    QString text;
    for (int i = 0; i < 120; ++i)
        text += QStringLiteral("(*Nieznane%1*) ").arg(i);
    for (int i = 0; i < 120; ++i)
        text += QStringLiteral("(*Imie*) ");
    const QString result = filled(text);
    // All 120 known markers are replaced and 120 distinct unknown names are recorded.
    EXPECT_EQ(outcome.replaced, 120);
    EXPECT_EQ(outcome.unknown.size(), 120);
    EXPECT_FALSE(result.contains(QStringLiteral("(*Imie*)")));
    // a value that holds a marker of its own is still stopped
    demo->store().exec(QStringLiteral("UPDATE KartaP SET Imie = '(*Imie*)' WHERE IDPrac = 1"));
    QTextDocument looping;
    looping.setPlainText(QStringLiteral("(*Imie*)"));
    EXPECT_EQ(refusalOf([&] { documents::WypelnijWzorzec(*demo, ui, 1, looping); }),
        QStringLiteral("Wypełnianie wzorca przerwano: wartości pól zawierają znaczniki (* *)."));
}

TEST_F(Documents, ListSectionsWriteABlockPerRow)
{
    auto& store = demo->store();
    // Employee 3 is given two dependants and employee 5 none.
    store.exec(QStringLiteral("DELETE FROM Rodzina WHERE IDPrac IN (3, 5)"));
    store.exec(QStringLiteral("INSERT INTO Rodzina (IDPrac, Nazwisko, Imie, Murodz, DataUr, StPok) VALUES "
                              "(3, 'Wiśniewska', 'Ola', 'Kraków', '2010-05-01', 'córka'), "
                              "(3, 'Wiśniewski', 'Adam', 'Kraków', '2012-07-02', 'syn')"));
    const QString text = filled(QStringLiteral("Dzieci:\n(*Rodzina*)koniec"), 3);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The expected lines are the heading, one line per dependant and the closing text.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.at(0), QStringLiteral("Dzieci:"));
    for (int i = 1; i <= 2; ++i) {
        const QStringList columns = lines.at(i).split(QLatin1Char('\t'));
        ASSERT_EQ(columns.size(), 6) << lines.at(i).toStdString();
        // The first column is padded to 31 characters.
        EXPECT_EQ(columns.at(0).size(), 31);  // padded to the surname's width
        // Dates are written as dd.MM.yyyy.
        EXPECT_EQ(columns.at(4).trimmed(), QString::fromLatin1(i == 1 ? "01.05.2010" : "02.07.2012"));
    }
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Wiśniewska ")));
    EXPECT_EQ(lines.at(3), QStringLiteral("koniec"));
    // without dependants the marker simply goes
    EXPECT_EQ(filled(QStringLiteral("Dzieci: (*Rodzina*)."), 5), QStringLiteral("Dzieci: ."));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(DocumentRtf, FormattedTextSurvivesTheEditorsDocument)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                           "{\\colortbl;\\red200\\green0\\blue0;}\\pard\\qc{\\b\\f1\\fs32 Nag\\'b3\\'f3wek}\\par"
                           "\\pard\\ql Zwyk\\u322?y {\\i kursywa}\\tab {\\ul\\cf1 podkre\\'9clony}\\line dalej\\par}";
    QTextDocument first;
    reports::rtfToTextDocument(reports::readRtf(rtf), first);
    QTextDocument second;
    // The second document makes the full round trip through textDocumentToRtf and writeRtf.
    reports::rtfToTextDocument(reports::readRtf(reports::writeRtf(reports::textDocumentToRtf(first))), second);
    for (const QTextDocument* d : {&first, &second}) {
        // the line break stays one (plain text shows it as a new line)
        EXPECT_EQ(d->toPlainText(), QStringLiteral("Nagłówek\nZwykły kursywa\tpodkreślony\ndalej\n"));
        // There are three blocks: the heading, the body holding the \line as a line separator, and
        // the empty block after the final \par.
        EXPECT_EQ(d->blockCount(), 3);
        const QTextBlock heading = d->begin();
        EXPECT_EQ(heading.blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        const QTextCharFormat h = heading.begin().fragment().charFormat();
        EXPECT_EQ(h.fontWeight(), QFont::Bold);
        // \fs32 counts half-points, giving 16 pt.
        EXPECT_EQ(h.fontPointSize(), 16.0);
        EXPECT_EQ(h.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
        const QTextCursor underlined = d->find(QStringLiteral("podkreślony"));
        ASSERT_FALSE(underlined.isNull());
        EXPECT_TRUE(underlined.charFormat().fontUnderline());
        // \cf1 picks the first entry after the empty default in the colour table.
        EXPECT_EQ(underlined.charFormat().foreground().color(), QColor(200, 0, 0));
        EXPECT_TRUE(d->find(QStringLiteral("kursywa")).charFormat().fontItalic());
    }
}

}  // namespace
}  // namespace zelbor::test

#include "documents/personnel_rtf.h"
#include "reports/rtf_template.h"

namespace zelbor::test {
namespace {

TEST_F(Documents, PersonnelFileThroughRtfTemplates)
{
    const auto card = documents::personnelRtfData(*demo, documents::PersonnelRtfSource::Card, QDate(2002, 6, 1));
    const auto tables = documents::personnelRtfData(*demo, documents::PersonnelRtfSource::Tables, QDate(2002, 6, 1));
    // The Card source yields four data sets and the Tables source seven, the last named "g".
    ASSERT_EQ(card.dataSets.size(), 4);
    ASSERT_EQ(tables.dataSets.size(), 7);
    EXPECT_EQ(tables.dataSets.at(6).name, QStringLiteral("g"));
    EXPECT_TRUE(documents::personnelRtfOutput(QStringLiteral("/f"), documents::PersonnelRtfSource::Tables)
                    .endsWith(QStringLiteral("kadrowe.doc")));
    // the history scanned inside an employee's block is that employee's
    demo->store().exec(QStringLiteral("DELETE FROM KartaSA"));
    // Only employees 1 and 2 get a history row, so a third employee's inner scan finds nothing.
    demo->store().exec(QStringLiteral("INSERT INTO KartaSA (IDPRAC, OdDnia, Stanowisko) VALUES "
                                      "(1, '2001-01-01', 'Dyrektor'), (2, '2001-02-01', 'Księgowa')"));
    const auto data = documents::personnelRtfData(*demo, documents::PersonnelRtfSource::Card, QDate(2002, 6, 1));
    // An outer Scan(a) writes a:Nazwisko and "=", then an inner Scan(b) writes b:Stanowisko, and
    // ";" follows. The doubled backslashes are C++ escaping of RTF's escaped backslash.
    const QByteArray tpl
        = "{\\rtf1 \\\\Scan(a)\\\\\\\\a:Nazwisko\\\\=\\\\Scan(b)\\\\\\\\b:Stanowisko\\\\\\\\endscan\\\\;"
          "\\\\endscan\\\\}";
    const QString text = reports::rtfPlainText(reports::fillRtfTemplate(reports::readRtf(tpl), data).tokens);
    EXPECT_TRUE(text.contains(QStringLiteral("Kowalski=Dyrektor;"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nowak=Księgowa;"))) << text.toStdString();
    // An employee without history gets an empty inner block.
    EXPECT_TRUE(text.contains(QStringLiteral("Wójcik=;"))) << text.toStdString();
    const QStringList lines = documents::personnelTemplateLines(*demo);
    EXPECT_EQ(lines.first(), QStringLiteral("Kartoteka pracowników"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Legenda oznaczeń nieobecności:")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\\Scan(g)\\")));
}

}  // namespace
}  // namespace zelbor::test
