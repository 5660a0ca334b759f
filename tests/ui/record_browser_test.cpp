/*
 * Tests RecordBrowser driving a RecordForm with one text field, Nazwa. The fixture's operations
 * work on an in-memory QMap: rows list it in key order, save inserts or updates and refuses empty
 * names, delete can be declined, and two callbacks count how often they are called. The tests
 * cover saving an edited row before leaving it, staying on a row whose save was refused, adding
 * new rows, deleting and finding rows by key or field.
 */
#include "common/error.h"
#include "test_support.h"
#include "ui/record_browser.h"
#include "ui/record_form.h"

#include <QFormLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace zelbor::test {
namespace {

using zelbor::ui::RecordBrowser;
using zelbor::ui::RecordForm;

// A catalogue of names kept in memory as the core would keep it: a save
// with an empty name is refused, a delete may be declined.
class RecordBrowserTest : public ::testing::Test
{
protected:
    RecordBrowserTest()
    {
        form.add(new QFormLayout(&window), QStringLiteral("Nazwa:"), QStringLiteral("Nazwa"), RecordForm::Kind::Text);
        stored = {{1, QStringLiteral("Ala")}, {2, QStringLiteral("Ola")}};
        // The five operations are passed in the order Operations takes them: rows, save, delete,
        // and the two counting callbacks. reload puts the browser on row 0, which is Ala, before
        // every test.
        browser = std::make_unique<RecordBrowser>(&form, ui, QStringLiteral("Id"),
            RecordBrowser::Operations{[this] { return rows(); }, [this](const QVariantMap& r) { return save(r); },
                [this](qint64 id) { return declineDelete ? false : stored.remove(id) > 0; }, [this] { ++shown; },
                [this] { ++loaded; }});
        browser->reload();
    }

    QList<QVariantMap> rows() const
    {
        // QMap iterates in ascending key order, so row index 0 is key 1.
        QList<QVariantMap> result;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            result.append({{QStringLiteral("Id"), it.key()}, {QStringLiteral("Nazwa"), it.value()}});
        return result;
    }

    qint64 save(const QVariantMap& record)
    {
        const QString name = record.value(QStringLiteral("Nazwa")).toString();
        if (name.isEmpty())
            throw Error::refused(QStringLiteral("Proszę podać nazwę."));
        const qint64 id = record.value(QStringLiteral("Id")).toLongLong();
        // An id above zero updates that key. Anything else takes lastKey() + 1, so with keys {1,
        // 2} a new row gets 3, as the append test expects.
        const qint64 key = id > 0 ? id : stored.lastKey() + 1;
        stored.insert(key, name);
        return key;
    }

    void edit(const QString& name) { form.setValue(QStringLiteral("Nazwa"), name); }

    QWidget window;
    RecordForm form;
    ScriptedInteraction ui;
    QMap<qint64, QString> stored;
    bool declineDelete = false;
    int shown = 0;
    int loaded = 0;
    std::unique_ptr<RecordBrowser> browser;
};

TEST_F(RecordBrowserTest, LeavingAnEditedRowStoresItFirst)
{
    EXPECT_EQ(browser->current(), 0);
    edit(QStringLiteral("Alicja"));
    EXPECT_TRUE(browser->isEdited());
    browser->go(1);
    EXPECT_EQ(stored.value(1), QStringLiteral("Alicja"));
    EXPECT_EQ(browser->current(), 1);
    EXPECT_EQ(form.value(QStringLiteral("Nazwa")).toString(), QStringLiteral("Ola"));
    EXPECT_FALSE(browser->isEdited());
    browser->go(0);  // looking is not editing: nothing stored again
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(RecordBrowserTest, ARefusedSaveKeepsTheClerkOnTheRow)
{
    edit(QString());
    // The refused save keeps the browser on row 0, shows the refusal once and makes leave return
    // false until cancel restores Ala.
    browser->go(1);
    EXPECT_EQ(browser->current(), 0);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Proszę podać nazwę.")});
    EXPECT_FALSE(browser->leave());
    EXPECT_EQ(stored.value(1), QStringLiteral("Ala"));
    browser->cancel();
    EXPECT_EQ(form.value(QStringLiteral("Nazwa")).toString(), QStringLiteral("Ala"));
    EXPECT_TRUE(browser->leave());
}

TEST_F(RecordBrowserTest, ANewRowIsStoredOnPostAndDroppedOnRemove)
{
    // An unposted new row has key 0. Removing it leaves the stored map at two entries.
    browser->append([] { return QVariantMap{{QStringLiteral("Nazwa"), QStringLiteral("Ela")}}; });
    EXPECT_TRUE(browser->isNew());
    EXPECT_TRUE(browser->isEdited());  // a new row counts as edited even untouched
    EXPECT_EQ(browser->currentKey(), 0);
    browser->remove();
    EXPECT_EQ(stored.size(), 2);
    EXPECT_FALSE(browser->isNew());

    browser->append([] { return QVariantMap{{QStringLiteral("Nazwa"), QStringLiteral("Ela")}}; });
    ASSERT_TRUE(browser->post());
    EXPECT_EQ(stored.value(3), QStringLiteral("Ela"));
    EXPECT_EQ(browser->currentKey(), 3);

    // When the row factory throws, no new row is left behind and the refusal is shown as a
    // message.
    browser->append([]() -> QVariantMap { throw Error::refused(QStringLiteral("Brak uprawnień.")); });
    EXPECT_FALSE(browser->isNew());
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Brak uprawnień."));
}

TEST_F(RecordBrowserTest, DeletingAsksTheCoreAndFindsRowsByKeyAndField)
{
    declineDelete = true;
    browser->remove();
    EXPECT_EQ(stored.size(), 2);
    declineDelete = false;
    EXPECT_TRUE(browser->goTo(QStringLiteral("Nazwa"), QStringLiteral("Ola")));
    browser->remove();
    EXPECT_EQ(stored.keys(), QList<qint64>{1});
    EXPECT_FALSE(browser->goToKey(2));
    EXPECT_TRUE(browser->goToKey(1));
    // Moves and reloads count as loads, and the shown callback fires at least as often.
    EXPECT_GE(loaded, 2);
    EXPECT_GE(shown, loaded);
}

}  // namespace
}  // namespace zelbor::test
