/*
 * Shows and edits the company's parameters in one dialog. The tab table from parameterTabs drives
 * the layout: each tab becomes a page, each group a frame or a plain panel, and each field an
 * editor. makeEditor builds that editor from the loaded value and records it by field name in
 * m_editors and m_kinds. valueOf reads an editor back according to its kind, and save compares
 * those values with m_loaded and writes the ones that changed. done runs save first, so closing
 * stores the edits, and a failed save keeps the dialog open; directory fields are stored as soon
 * as they are picked.
 */
#include "app/ui/parameters_window.h"

#include "app/company_parameters.h"
#include "app/company_session.h"
#include "common/error.h"
#include "common/input_rule.h"
#include "common/interaction.h"
#include "common/number_format.h"
#include "db/lookups.h"
#include "db/store.h"
#include "ui/help_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelbor::app::ui {

// the shared widgets, help and menu commands
using namespace zelbor::ui;

namespace {

// One editor row: the parameter's field name, its label, and the Kind that chooses both the editor
// and how its value is read back.
struct FieldSpec {
    const char* field;
    const char* label;
    TfmParam::Kind kind;
};

struct GroupSpec {
    const char* title;  // empty: no frame
    std::vector<FieldSpec> fields;
};

struct TabSpec {
    const char* title;
    std::vector<GroupSpec> groups;
};

using K = TfmParam::Kind;

const std::vector<TabSpec>& parameterTabs()
{
    // Built once, on the first call. The field names are the keys of m_loaded and m_editors and
    // the names passed to saveParameters, so a field listed twice would leave one map entry for
    // two editors.
    static const std::vector<TabSpec> tabs = {
        {"Dane podstawowe firmy",
            {{"Dane ewidencyjne ",
                 {{"Nazwisko", "Nazwisko / Nazwa:", K::Text}, {"Imie1", "Imię:", K::Text},
                     {"Imie2", "Drugie imię:", K::Text}, {"DataUR", "Data urodzenia:", K::Date},
                     {"MiejsceUR", "Miejsce urodzenia:", K::Text}, {"Obywatelstwo", "Obywatelstwo:", K::Text}}},
                {"Dane identyfikacyjne ",
                    {{"PESEL", "PESEL:", K::Text}, {"NIP", "NIP:", K::Text}, {"REGON", "REGON:", K::Text},
                        {"DO", "Dowód Osobisty:", K::Text}}},
                {"Informacja o firmie ",
                    {{"OsobaPrawna", "Osoba prawna", K::Check}, {"JednZUS", "Jednostka ZUS:", K::Text},
                        {"KodKCH", "Kod Kasy Chorych płatnika:", K::Text}}},
                {"Urzędy ", {{"IDUrzad", "Urząd skarbowy:", K::Office}}}}},
        {"Adres firmy",
            {{"",
                {{"Kod", "Kod pocztowy:", K::Text}, {"Miejscowosc", "Miejscowość:", K::Text},
                    {"Gmina", "Gmina:", K::Text}, {"Powiat", "Powiat:", K::Text}, {"Ulica", "Ulica:", K::Text},
                    {"Dom", "Dom:", K::Text}, {"Lokal", "Lokal:", K::Text}, {"Tel", "Tel:", K::Text},
                    {"Fax", "Fax:", K::Text}, {"WOJ", "Województwo:", K::Text}, {"KRAJ", "Kraj:", K::Text}}}}},
        {"Informacje dodatkowe",
            {{"Banki firmy",
                 {{"Bank", "Bank podstawowy (rozliczeniowy)", K::Text}, {"NrRach", "nr rachunku", K::Text},
                     {"Bank2", "Bank dodatkowy", K::Text}, {"NrRach2", "nr rachunku", K::Text}}},
                {"Katalogi do eksportu danych ",
                    {{"KatalogPP", "Katalog zestawów rozliczeniowych firmy w Programie Płatnika", K::Directory},
                        {"FKKat", "Katalog do eksportu poleceń księgowania", K::Directory},
                        {"SymFK", "Symbol firmy w KG:", K::Text}, {"A2", "wer.:", K::Text},
                        {"PodlegaWpis", "Pojed. pol. ks. z wszystkich list", K::Check}}},
                {"Ostatni zamknięty okres ", {{"MCks", "Miesiąc:", K::Whole}, {"ROKks", "Rok:", K::Whole}}}}},
        {"Domyślne dane",
            {{"",
                {{"IDSkladnikD", "Składnik:", K::Component}, {"IDPracD", "Pracownik:", K::Employee},
                    {"IDListaD", "Lista płac:", K::List}}}}},
        {"Stałe",
            {{"Stałe ",
                {{"WynNaj", "Najniższy podatek dochodowy:", K::Number}, {"WynSred", "Współczynnik ZUS:", K::Number},
                    {"OgraniczFUS", "Ograniczenie podstawy dla obl. fund. emeryt. i rent.:", K::Number},
                    {"A1", "Progi podatkowe wg (domyślnie PD):", K::Text},
                    {"Budzet", "Podstawa do obliczenia ZUS niezależna od rozliczenia z pracownikiem", K::Check},
                    {"KodRodzUpr", "Kod konwersji polskich liter:", K::Text}}}}},
    };
    return tabs;
}

// The choices of a look-up box: an empty entry "<brak>" and the rows.
void fillChoices(QComboBox* box, const QList<db::KeyCaption>& rows)
{
    // The first entry has an empty QVariant as its data, so a look-up can be cleared and valueOf
    // then returns that empty QVariant.
    box->addItem(QStringLiteral("<brak>"), QVariant());
    for (const auto& [key, caption] : rows)
        box->addItem(caption, key);
}

}  // namespace

TfmParam::TfmParam(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_loaded(app::loadParameters(session))
{
    setObjectName(QStringLiteral("fmParam"));
    setWindowTitle(QStringLiteral("Parametry firmy"));
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Symbol firmy"), makeEditor(QStringLiteral("Firma"), Kind::Text));
    top->addRow(QStringLiteral("Pełna nazwa firmy"), makeEditor(QStringLiteral("NazwaFirmy"), Kind::Text));
    top->addRow(QStringLiteral("Nazwa skrócona"), makeEditor(QStringLiteral("NazwaSkr"), Kind::Text));
    // Firma is always read-only, and both names are too when namesLocked holds for the symbol.
    qobject_cast<QLineEdit*>(m_editors.value(QStringLiteral("Firma")))->setReadOnly(true);
    if (app::namesLocked(session.firma())) {
        for (const char* name : {"NazwaFirmy", "NazwaSkr"})
            qobject_cast<QLineEdit*>(m_editors.value(QString::fromLatin1(name)))->setReadOnly(true);
    }

    auto* tabs = new QTabWidget(this);
    for (const auto& tab : parameterTabs()) {
        auto* page = new QWidget(tabs);
        auto* pageLayout = new QVBoxLayout(page);
        for (const auto& group : tab.groups) {
            QWidget* holder = page;
            // An empty title gives a frameless panel, so that tab shows its rows without a group
            // box.
            if (*group.title) {
                holder = new QGroupBox(QString::fromUtf8(group.title), page);
            } else {
                holder = new QWidget(page);
            }
            auto* form = new QFormLayout(holder);
            for (const auto& f : group.fields)
                form->addRow(QString::fromUtf8(f.label), makeEditor(QString::fromLatin1(f.field), f.kind));
            pageLayout->addWidget(holder);
        }
        pageLayout->addStretch();
        tabs->addTab(page, QString::fromUtf8(tab.title));
    }
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    // Close goes through accept and so through done, which saves first.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* help = new QPushButton(QStringLiteral("Pomoc"), this);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, 35); });
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { showHelp(this, 35); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(close);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(tabs);
    main->addLayout(buttons);
}

QWidget* TfmParam::makeEditor(const QString& field, Kind kind)
{
    // A field missing from m_loaded yields an invalid QVariant, which the check and text branches
    // show as unchecked or empty.
    const QVariant value = m_loaded.value(field);
    QWidget* editor = nullptr;
    switch (kind) {
    case Kind::Check: {
        auto* box = new QCheckBox(this);
        box->setChecked(value.toBool());
        editor = box;
        break;
    }
    case Kind::Office:
    case Kind::Component:
    case Kind::Employee:
    case Kind::List: {
        auto* box = new QComboBox(this);
        fillChoices(box,
            parameterChoices(m_session,
                kind == Kind::Office          ? ParameterChoice::TaxOffice
                    : kind == Kind::Component ? ParameterChoice::Component
                    : kind == Kind::Employee  ? ParameterChoice::Employee
                                              : ParameterChoice::List));
        // findData returns -1 when the stored key is not among the choices; std::max turns that
        // into index 0, "<brak>".
        const int index = db::isEmptyValue(value) ? 0 : box->findData(value.toLongLong());
        box->setCurrentIndex(std::max(0, index));
        editor = box;
        break;
    }
    case Kind::Directory: {
        auto* holder = new QWidget(this);
        auto* line = new QLineEdit(value.toString(), holder);
        // The object name goes on the line edit, not on the holder. The early return skips the
        // shared tail, which would name and register the holder.
        line->setObjectName(field);
        auto* pick = new QPushButton(QStringLiteral("..."), holder);
        connect(pick, &QPushButton::clicked, this, [this, field, line] {
            const QString chosen
                = QFileDialog::getExistingDirectory(this, QStringLiteral("Wybierz katalog"), line->text());
            if (chosen.isEmpty())
                return;
            line->setText(chosen);
            // Picking a directory saves it at once. setText leaves the line marked unmodified, so
            // save later skips this field.
            storeDirectory(field);
        });
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(line);
        row->addWidget(pick);
        // m_editors holds the line edit, so valueOf reads its text like a plain text field.
        m_editors.insert(field, line);
        m_kinds.insert(field, kind);
        return holder;
    }
    default: {
        auto* line = new QLineEdit(this);
        // Whole fields also fall into this branch and show their stored text as it is.
        if (kind == Kind::Number) {
            line->setText(db::isEmptyValue(value) ? QString() : formatStoredNumber(value.toDouble()));
        } else if (kind == Kind::Date) {
            // one date style in every window: DD.MM.RRRR
            const QDate date = QDate::fromString(value.toString().left(10), Qt::ISODate);
            line->setText(date.isValid() ? formatDisplayDate(date) : value.toString());
            line->setPlaceholderText(QStringLiteral("DD.MM.RRRR"));
        } else {
            line->setText(value.toString());
        }
        editor = line;
        break;
    }
    }
    editor->setObjectName(field);
    m_editors.insert(field, editor);
    m_kinds.insert(field, kind);
    return editor;
}

QVariant TfmParam::valueOf(const QString& field) const
{
    QWidget* editor = m_editors.value(field);
    // Each cast matches the widget makeEditor created for the recorded kind, including the line
    // edit registered for a directory.
    switch (m_kinds.value(field)) {
    case Kind::Check: return qobject_cast<QCheckBox*>(editor)->isChecked();
    case Kind::Office:
    case Kind::Component:
    case Kind::Employee:
    case Kind::List: return qobject_cast<QComboBox*>(editor)->currentData();
    case Kind::Number: {
        const auto number = input::number(field, qobject_cast<QLineEdit*>(editor)->text());
        return number ? QVariant(*number) : QVariant();
    }
    case Kind::Whole: {
        const auto number = input::number(
            field, qobject_cast<QLineEdit*>(editor)->text(), input::NumberRange::whole(-2147483648.0, 2147483647.0));
        return number ? QVariant(static_cast<int>(*number)) : QVariant();
    }
    case Kind::Date: {
        // read whole by the one input rule: the typed date or a refusal
        const auto date = input::date(field, qobject_cast<QLineEdit*>(editor)->text());
        // An accepted date goes back as ISO text, yyyy-MM-dd; no date gives a null QVariant.
        return date ? QVariant(date->toString(Qt::ISODate)) : QVariant();
    }
    default: return qobject_cast<QLineEdit*>(editor)->text();
    }
}

void TfmParam::storeDirectory(const QString& field)
{
    try {
        app::saveParameters(m_session, {{field, valueOf(field)}});
        // m_loaded changes only after the store succeeds, so save compares later edits against
        // what is really stored.
        m_loaded.insert(field, valueOf(field));
    } catch (const Error& e) {
        // A failed store is reported, but the new path stays in the edit.
        reportError(m_ui, e);
    }
}

bool TfmParam::save()
{
    try {
        QVariantMap changes;
        for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
            // The symbol is never saved from here, and its editor is read-only.
            if (it.key() == QLatin1String("Firma"))
                continue;
            // a value is saved only when the clerk edited it: the text as
            // shown is no reason to store it again (a rounded 1,23016)
            if (auto* line = qobject_cast<QLineEdit*>(it.value()); line && !line->isModified())
                continue;
            // Check boxes and look-up boxes are not line edits, so they are always read and
            // compared.
            const QVariant now = valueOf(it.key());
            const QVariant before = m_loaded.value(it.key());
            const bool bothEmpty = db::isEmptyValue(now) && db::isEmptyValue(before);
            // Values are compared as text. Two values that db::isEmptyValue calls empty count as
            // equal, so clearing an already empty field stores nothing.
            if (!bothEmpty && now.toString() != before.toString())
                changes.insert(it.key(), now);
        }
        if (!changes.isEmpty()) {
            // All changes go in one saveParameters call, and m_loaded is then reloaded so the next
            // comparison sees the stored form.
            app::saveParameters(m_session, changes);
            m_loaded = app::loadParameters(m_session);
        }
        return true;
    } catch (const Error& e) {
        reportError(m_ui, e);
        return false;
    }
}

void TfmParam::done(int result)
{
    // Zamknij, Escape and the window's close button all reach done. A failed save shows the error
    // and keeps the dialog open.
    if (save())
        QDialog::done(result);
}

}  // namespace zelbor::app::ui
