/*
 * Exercises the catalogue of pay components, ZUS sets and tax types through the payroll functions
 * that create, copy, save, check, delete and describe them. Every test starts from DEMO opened at
 * level 0. Results are read back with loadComponent, listZusItems or COUNT queries on the store.
 * refusal turns a thrown refusal into its message, so the exact wording can be compared. Numbering
 * and deletion of ZUS sets depend on the symbols already stored, so some tests first shape the
 * SYMZUS rows they rely on.
 */
#include "app/company_session.h"
#include "common/error.h"
#include "common/percent.h"
#include "db/table_catalog.h"
#include "db/table_creator.h"
#include "payroll/component_catalog.h"
#include "payroll/component_description.h"
#include "payroll/zus_sets.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

class Catalogue : public ::testing::Test
{
protected:
    TemporaryProgramDirectory home;
    ScriptedInteraction ui;
    std::unique_ptr<app::CompanySession> demo = openAs(0);

    // Level 0 is the session used for all edits; a later test shows that level 1 is refused the
    // catalogue.
    std::unique_ptr<app::CompanySession> openAs(int level) { return openCompany(home, level); }

    QString refusal(const std::function<void()>& action) { return refusalOf(action); }

    // Returns the first column of a query as an int, for COUNT checks.
    int count(const QString& sql, const QVariantList& params = {}) const
    {
        return demo->store().scalar(sql, params).toInt();
    }
};

TEST_F(Catalogue, NewComponentStartsWithMultiplierOneOrCopiesTheDefault)
{
    // Without a default component in PARAM, a new component holds only the multiplier STALA = 1.0.
    EXPECT_EQ(payroll::newComponent(*demo), (QVariantMap{{QStringLiteral("STALA"), 1.0}}));
    // Once IDSkladnikD is set, newComponent copies component 8. It prefixes the name with "Kopia:
    // " and leaves out the formula and the symbol, so a symbol has to be added before saving.
    demo->store().exec(QStringLiteral("UPDATE PARAM SET IDSkladnikD = 8 WHERE Firma = 'DEMO'"));
    const QVariantMap copy = payroll::newComponent(*demo);
    EXPECT_EQ(
        copy.value(QStringLiteral("Nazwa")).toString(), QStringLiteral("Kopia: Wynagrodzenie za czas choroby (80%)"));
    EXPECT_EQ(copy.value(QStringLiteral("TypSkl")).toString(), QStringLiteral("C"));
    EXPECT_EQ(copy.value(QStringLiteral("KodSwPrz")).toString(), QStringLiteral("331"));
    EXPECT_FALSE(copy.contains(QStringLiteral("Wzor")));  // the formula is not among the copied fields
    EXPECT_FALSE(copy.contains(QStringLiteral("Symbol")));

    QVariantMap toStore = copy;
    toStore.insert(QStringLiteral("Symbol"), QStringLiteral("CHO2"));
    // saveComponent returns the id of the new row, which loadComponent reads back.
    const qint64 id = payroll::saveComponent(*demo, toStore);
    EXPECT_EQ(payroll::loadComponent(*demo, id).value(QStringLiteral("Symbol")).toString(), QStringLiteral("CHO2"));
}

// "Podatek" and "ZUS" follow whether a tax type and a ZUS set are named, in
// the core save (the window and the command line alike); a save that names
// neither leaves them as stored.
TEST_F(Catalogue, TaxAndZusFlagsFollowTheNamedSymbols)
{
    QVariantMap component = payroll::loadComponent(*demo, 1);
    const QString tax = component.value(QStringLiteral("SymbolPodatku")).toString();
    ASSERT_FALSE(tax.isEmpty());
    // Podatek is set from the tax symbol, not taken as given. Clearing the symbol while passing
    // Podatek true stores false. Restoring the symbol while passing false stores true.
    component.insert(QStringLiteral("SymbolPodatku"), QVariant());
    component.insert(QStringLiteral("Podatek"), true);
    payroll::saveComponent(*demo, component);
    EXPECT_FALSE(payroll::loadComponent(*demo, 1).value(QStringLiteral("Podatek")).toBool());

    component.insert(QStringLiteral("SymbolPodatku"), tax);
    component.insert(QStringLiteral("Podatek"), false);
    payroll::saveComponent(*demo, component);
    EXPECT_TRUE(payroll::loadComponent(*demo, 1).value(QStringLiteral("Podatek")).toBool());

    // A map with only the id and a name names neither symbol, so the stored flags stay. Podatek
    // remains true, and ZUS still matches whether SymbolZUS is set.
    payroll::saveComponent(*demo, {{QStringLiteral("IDSkladnik"), 1}, {QStringLiteral("Nazwa"), QStringLiteral("X")}});
    const QVariantMap stored = payroll::loadComponent(*demo, 1);
    EXPECT_TRUE(stored.value(QStringLiteral("Podatek")).toBool());
    EXPECT_EQ(
        stored.value(QStringLiteral("ZUS")).toBool(), !stored.value(QStringLiteral("SymbolZUS")).toString().isEmpty());
}

TEST_F(Catalogue, TypeChangeCopiesItsFactorsButNotTheHealthFactor)
{
    QVariantMap component = payroll::loadComponent(*demo, 1);
    // ZnU is set by hand first to show that the type change leaves it alone. Type P sets ZnR to -1
    // and ZnP and ZnZ to 0.
    component.insert(QStringLiteral("ZnU"), 1);
    payroll::applyComponentType(*demo, component, QStringLiteral("P"));
    EXPECT_EQ(component.value(QStringLiteral("ZnR")).toDouble(), -1);
    EXPECT_EQ(component.value(QStringLiteral("ZnP")).toDouble(), 0);
    EXPECT_EQ(component.value(QStringLiteral("ZnZ")).toDouble(), 0);
    EXPECT_EQ(component.value(QStringLiteral("ZnU")).toInt(), 1);
}

TEST_F(Catalogue, NamesOfOtherTablesMustBeReal)
{
    QVariantMap component = payroll::loadComponent(*demo, 1);
    // SKL1 must name a real field: Nazwisko is refused with a message naming it. A value carrying
    // SQL text is refused too, instead of being written into a statement.
    component.insert(QStringLiteral("SKL1"), QStringLiteral("Nazwisko"));
    EXPECT_TRUE(refusal([&] { payroll::saveComponent(*demo, component); }).startsWith(QStringLiteral("Pole Nazwisko")));
    component.insert(QStringLiteral("SKL1"), QStringLiteral("StalA\"; DROP TABLE KartaP; --"));
    EXPECT_NE(refusal([&] { payroll::saveComponent(*demo, component); }), QStringLiteral("<accepted>"));
    // With a valid SKL1, the check moves on to the tax symbol and then to the ZUS set, each
    // refused with its own message.
    component.insert(QStringLiteral("SKL1"), QStringLiteral("StalB"));
    component.insert(QStringLiteral("SymbolPodatku"), QStringLiteral("XYZ"));
    EXPECT_EQ(refusal([&] { payroll::saveComponent(*demo, component); }), QStringLiteral("Nie ma typu podatku XYZ."));
    component.insert(QStringLiteral("SymbolPodatku"), QVariant());
    component.insert(QStringLiteral("SymbolZUS"), QStringLiteral("NIE"));
    EXPECT_EQ(refusal([&] { payroll::saveComponent(*demo, component); }), QStringLiteral("Nie ma zestawu ZUS NIE."));
    // cardFieldChoices offers twenty fields, ordered by their opis.
    const auto fields = payroll::cardFieldChoices(*demo);
    EXPECT_EQ(fields.size(), 20);
    EXPECT_TRUE(
        std::is_sorted(fields.cbegin(), fields.cend(), [](const auto& a, const auto& b) { return a.opis < b.opis; }));
}

TEST_F(Catalogue, DeletionAsksAndIsRefusedWhileTemplatesUseTheComponent)
{
    // Three answers serve three calls. No cancels the first deletion. The first Yes gets past the
    // question, but the call is refused because monthly templates use component 1. The last Yes
    // deletes component 6.
    ui.answers = {Answer::No, Answer::Yes, Answer::Yes};
    EXPECT_FALSE(payroll::deleteComponent(*demo, ui, 1));
    EXPECT_EQ(ui.questions.first(),
        QStringLiteral("Zamierzasz usunąć składnik: Wynagrodzenie zasadnicze\nJeżeli było generowane wynagrodzenie z "
                       "wykorzystaniem tego składnika, \nlepiej go nie usuwać.\nJeśli chcesz zrezygnować wciśnij "
                       "klawisz <Rezygnuj>."));
    EXPECT_EQ(refusal([&] { payroll::deleteComponent(*demo, ui, 1); }),
        QStringLiteral("Nie można usunąć składnika, który wykorzystano już we wzorcach miesięcznych list płac."));
    // The refused deletion leaves component 1 in SKLADNIK.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SKLADNIK WHERE IDSkladnik = 1")), 1);
    EXPECT_TRUE(payroll::deleteComponent(*demo, ui, 6));  // NAG: in no template
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SKLADNIK WHERE IDSkladnik = 6")), 0);
}

TEST_F(Catalogue, OnlyTheHighestLevelEditsTheCatalogue)
{
    auto payroll = openAs(1);
    EXPECT_TRUE(refusal([&] { payroll::listComponents(*payroll); }).endsWith(QStringLiteral("<Składniki płacowe>.")));
    EXPECT_TRUE(refusal([&] { payroll::listZusSets(*payroll); }).endsWith(QStringLiteral("<ZUS>.")));
    EXPECT_TRUE(refusal([&] { payroll::listTaxTypes(*payroll); }).endsWith(QStringLiteral("<Podatek>.")));
}

TEST_F(Catalogue, ZusSetsAreNumberedAndCopied)
{
    // three sets named ZUS, ZUS-2 and ZUS-3: copies of ZUS become ZUS-4 and ZUS-5
    demo->store().exec(QStringLiteral("DELETE FROM SYMZUS WHERE SYMBOL <> 'ZUS'"));
    demo->store().exec(QStringLiteral("INSERT INTO SYMZUS (SYMBOL, OPIS) VALUES ('ZUS-2', 'a'), ('ZUS-3', 'b')"));
    EXPECT_EQ(payroll::copyZusSet(*demo, QStringLiteral("ZUS")), QStringLiteral("ZUS-4"));
    EXPECT_EQ(payroll::copyZusSet(*demo, QStringLiteral("ZUS")), QStringLiteral("ZUS-5"));
    // The copy takes over the items of ZUS, eight here, and gets a description starting "Nowy - ".
    EXPECT_EQ(payroll::listZusItems(*demo, QStringLiteral("ZUS-5")).size(), 8);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SYMZUS WHERE SYMBOL = 'ZUS-5' AND OPIS LIKE 'Nowy - %'")), 1);
    // newZusSet takes the next free number as well, ZUS-6.
    EXPECT_EQ(payroll::newZusSet(*demo), QStringLiteral("ZUS-6"));
    EXPECT_EQ(refusal([&] {
        // Saving a set with an empty symbol is refused with the message below.
        payroll::saveZusSet(*demo, QStringLiteral("ZUS-6"), {QString(), QStringLiteral("x")});
    }),
        QStringLiteral("Proszę określić symbol zestawu składników ZUS"));
    // Renaming ZUS-5 to ZUS-B carries its eight items over to the new symbol.
    payroll::saveZusSet(*demo, QStringLiteral("ZUS-5"), {QStringLiteral("ZUS-B"), QStringLiteral("Zestaw B")});
    EXPECT_EQ(payroll::listZusItems(*demo, QStringLiteral("ZUS-B")).size(), 8);
}

TEST_F(Catalogue, BasicSetsAndTaxTypesCannotBeDeleted)
{
    // All five basic set symbols are refused with the same message, whatever the answers.
    for (const char* symbol : {"ZUS", "ZUSUZ", "ZUSUZ1", "ZUSREF", "REFRODZ"}) {
        EXPECT_EQ(refusal([&] { payroll::deleteZusSet(*demo, ui, QString::fromLatin1(symbol)); }),
            QStringLiteral("Nie można usuwać zestawów podstawowych ZUS. Zestawu nie usunięto."))
            << symbol;
    }
    // The basic-set check matches whole symbols, so ZUS1 is not basic.
    EXPECT_FALSE(payroll::isBasicZusSet(QStringLiteral("ZUS1")));
    const QString copy = payroll::copyZusSet(*demo, QStringLiteral("ZUS"));
    // No keeps the copy and reports that it was not deleted. Yes removes it together with its
    // SKLZUS items.
    ui.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(payroll::deleteZusSet(*demo, ui, copy));
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Zestawu nie usunięto."));
    EXPECT_TRUE(payroll::deleteZusSet(*demo, ui, copy));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SKLZUS WHERE Symbol = ?"), {copy}), 0);

    // The basic tax types PD, R20 and R50 are looked up by symbol and each refused. A newly saved
    // type, RADA, is deleted.
    for (const char* symbol : {"PD", "R20", "R50"}) {
        const qint64 id = demo->store()
                              .scalar(QStringLiteral("SELECT IDSkladSpec FROM SKLPOD WHERE Symbol = ?"),
                                  {QString::fromLatin1(symbol)})
                              .toLongLong();
        EXPECT_EQ(refusal([&] { payroll::deleteTaxType(*demo, id); }),
            QStringLiteral("Nie można usuwać podstawowych podatków z tabeli."));
    }
    const qint64 rada = payroll::saveTaxType(*demo,
        {{QStringLiteral("Symbol"), QStringLiteral("RADA")},
            {QStringLiteral("Opis"), QStringLiteral("Rada nadzorcza")}});
    payroll::deleteTaxType(*demo, rada);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SKLPOD WHERE Symbol = 'RADA'")), 0);
}

TEST_F(Catalogue, RatesAreTypedInPercent)
{
    // Percent text takes a comma: 19,52 becomes 0.1952 and converts back unchanged. A dot is read
    // as well, so 0.08 becomes 0.0008.
    EXPECT_EQ(percentToFraction(QStringLiteral("19,52")), 0.1952);
    EXPECT_EQ(fractionToPercent(0.1952), QStringLiteral("19,52"));
    EXPECT_EQ(fractionToPercent(percentToFraction(QStringLiteral("9,76"))), QStringLiteral("9,76"));
    EXPECT_EQ(percentToFraction(QStringLiteral("0.08")), 0.0008);
    bool ok = true;
    for (const char* unreadable : {"abc", "1e3", "nan"}) {
        // ok is reset before each call, so a failure on one input cannot hide a success on the
        // next.
        ok = true;
        percentToFraction(QString::fromLatin1(unreadable), &ok);
        EXPECT_FALSE(ok) << unreadable;  // read by the one input rule
    }
    // A null value gives an empty string rather than "0,00".
    EXPECT_EQ(fractionToPercent(QVariant()), QString());

    QVariantMap item = payroll::listZusItems(*demo, QStringLiteral("ZUS")).first();
    // A ZUS item whose base field is not a field of the pay list is refused, and the message names
    // the field.
    item.insert(QStringLiteral("PolePodst"), QStringLiteral("NieMaTakiego"));
    EXPECT_EQ(
        refusal([&] { payroll::saveZusItem(*demo, item); }), QStringLiteral("Lista płac nie ma pola NieMaTakiego."));
    // The totals-field check accepts the lower-case name podstfe.
    EXPECT_TRUE(payroll::isTotalsField(QStringLiteral("podstfe")));
}

TEST_F(Catalogue, DescriptionTreeTellsWhatAComponentDoes)
{
    const auto tree = payroll::describeComponent(*demo, 1);
    EXPECT_EQ(tree.text, QStringLiteral("Wynagrodzenie zasadnicze"));
    // descriptionToText indents each level with tabs. Reading that text back with
    // descriptionFromText and writing it again gives the same text.
    const QString text = payroll::descriptionToText(tree);
    EXPECT_TRUE(text.contains(QStringLiteral("\tCechy składnika\n\t\tSkładnik zwiększa wynagrodzenie\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Typ: Wynagrodzenie zasadnicze")));
    EXPECT_TRUE(text.contains(QStringLiteral("Stała z kartoteki pracownika: Stała (a) - płaca zasadnicza")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ubezpieczenie emerytalne - pracownik - Opłacane przez pracownika")));
    EXPECT_TRUE(text.contains(QStringLiteral("do kwoty 37024,00 - 19,00%")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ubezpieczenie zdrowotne: 7,75%")));
    EXPECT_EQ(payroll::descriptionToText(payroll::descriptionFromText(text)), text);
    // Component 13 has no ZUS charges, and its description says so.
    EXPECT_TRUE(payroll::descriptionToText(payroll::describeComponent(*demo, 13))
                    .contains(QStringLiteral("Nie ma obciążeń z tytułu ZUS")));
}

}  // namespace
}  // namespace zelbor::test
