/*
 * Edits the catalogue of payroll components: the first tab lists them in a grid, and five more
 * tabs hold the current component's fields. All field editors belong to one RecordForm driven by a
 * RecordBrowser. The browser reads the list through listComponents in m_order, saves and deletes
 * through the component catalogue, and calls back to select the grid row and to rebuild the grid
 * and look-up combos. Navigator buttons, grid clicks and look-ups only move the browser, and done
 * closes only when the browser can leave the current record. The tax type, ZUS set and group
 * description windows run modally and refresh the form's choices when closed.
 */
#include "payroll/ui/component_window.h"
#include "payroll/payroll_choices.h"

#include "app/company_session.h"
#include "common/error.h"
#include "common/interaction.h"
#include "db/lookups.h"
#include "db/record.h"
#include "db/store.h"
#include "payroll/component_catalog.h"
#include "payroll/ui/component_description_window.h"
#include "payroll/ui/group_descriptions_window.h"
#include "payroll/ui/tax_types_window.h"
#include "payroll/ui/zus_sets_window.h"
#include "reports/ui/grid_report.h"
#include "reports/ui/report_preview.h"
#include "ui/help_window.h"
#include "ui/record_browser.h"
#include "ui/record_form.h"
#include "ui/window_links.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelbor::payroll::ui {

using Kind = zelbor::ui::RecordForm::Kind;
using Choice = zelbor::ui::RecordForm::Choice;

namespace {

// A null emptyCaption adds no empty entry, while any non-null caption, even an empty one, adds an
// entry with an invalid key ahead of the looked-up keys; the component type passes QString() and
// so has no empty choice.
QList<Choice> choicesFrom(const QList<db::KeyCaption>& rows, const QString& emptyCaption)
{
    QList<Choice> choices;
    if (!emptyCaption.isNull())
        choices.append({QVariant(), emptyCaption});
    for (const auto& [key, caption] : rows)
        choices.append({key, caption});
    return choices;
}

// Turns the factor choices of one Zn field into form choices, keeping their order.
QList<Choice> factorList(const QString& factor)
{
    QList<Choice> choices;
    for (const auto& c : factorChoices(factor))
        choices.append({c.value, c.caption});
    return choices;
}

// Every tab's form lets its fields grow to the page width.
QFormLayout* formOn(QWidget* page)
{
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

QPushButton* button(QWidget* parent, const QString& text, const QString& hint = QString())
{
    auto* b = new QPushButton(text, parent);
    b->setToolTip(hint);
    return b;
}

}  // namespace

// The form must exist before the tab builders run, since each registers its fields on it; the
// browser, created last, works on all of them.
TfmSkladnik::TfmSkladnik(const app::CompanySession& session, Interaction& ui, QWidget* parent)
    : QDialog(parent), m_session(session), m_ui(ui), m_form(new zelbor::ui::RecordForm(this))
{
    setObjectName(QStringLiteral("fmSkladnik"));
    setWindowTitle(QStringLiteral("Opracowanie składników płacowych"));

    // look-ups and the navigator
    m_bySymbol = new QComboBox(this);
    m_byName = new QComboBox(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Symbol:"), this));
    top->addWidget(m_bySymbol);
    top->addWidget(new QLabel(QStringLiteral("Nazwa:"), this));
    top->addWidget(m_byName, 1);
    // activated fires only on a user choice, so the rebuild of these combos in fillGrid starts no
    // search.
    connect(m_bySymbol, &QComboBox::activated, this, [this] { findBySymbol(m_bySymbol->currentText()); });
    connect(m_byName, &QComboBox::activated, this, [this] { findByName(m_byName->currentText()); });

    auto* navigator = new QHBoxLayout;
    const std::pair<const char*, const char*> navigation[]
        = {{"|<", "Pierwszy"}, {"<", "Poprzedni"}, {">", "Następny"}, {">|", "Ostatni"}, {"+", "Nowy składnik"},
            {"-", "Usuń składnik"}, {"Zapisz", "Zapisz zmiany"}, {"Anuluj", "Wycofaj zmiany"}};
    for (const auto& [text, hint] : navigation) {
        auto* b = button(this, QString::fromUtf8(text), QString::fromUtf8(hint));
        navigator->addWidget(b);
        const QString key = QString::fromUtf8(text);
        // The button text is captured and dispatched on, the last branch being "Anuluj"; the step
        // buttons pass current() plus or minus 1, the outer ones index 0 and count() - 1.
        connect(b, &QPushButton::clicked, this, [this, key] {
            if (key == QLatin1String("|<"))
                go(0);
            else if (key == QLatin1String("<"))
                go(current() - 1);
            else if (key == QLatin1String(">"))
                go(current() + 1);
            else if (key == QLatin1String(">|"))
                go(count() - 1);
            else if (key == QLatin1String("+"))
                insertComponent();
            else if (key == QLatin1String("-"))
                deleteComponent();
            else if (key == QLatin1String("Zapisz"))
                post();
            else
                cancelEdit();
        });
    }
    navigator->addStretch();

    m_tabs = new QTabWidget(this);
    auto* listPage = new QWidget(m_tabs);
    m_grid = new QTableWidget(0, 6, listPage);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Nazwa"), QStringLiteral("Typ"),
        QStringLiteral("Grupa"), QStringLiteral("Podatek"), QStringLiteral("ZUS")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    // A click moves the form to that component; a double click also opens its description.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row) { go(row); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        go(row);
        openDescription();
    });
    auto* print = button(listPage, QStringLiteral("Drukuj"), QStringLiteral("Tabela składników"));
    connect(print, &QPushButton::clicked, this, &TfmSkladnik::printCatalogue);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->addWidget(m_grid);
    listLayout->addWidget(print, 0, Qt::AlignRight);
    m_tabs->addTab(listPage, QStringLiteral("Lista składników"));

    // Each tab is built by calling its member builder on a fresh page; the list page is tab 0, so
    // the definition tab is index 1, the one insertComponent shows.
    const std::pair<const char*, void (TfmSkladnik::*)(QWidget*)> pages[]
        = {{"Definiowanie składnika", &TfmSkladnik::buildDefinitionTab},
            {"Sposób obliczenia składnika", &TfmSkladnik::buildCalculationTab},
            {"Dodatkowy opis składnika", &TfmSkladnik::buildAdditionalTab},
            {"Podatek dochodowy", &TfmSkladnik::buildTaxTab}, {"Grupy do zestawień", &TfmSkladnik::buildGroupsTab}};
    for (const auto& [title, build] : pages) {
        auto* page = new QWidget(m_tabs);
        (this->*build)(page);
        m_tabs->addTab(page, QString::fromUtf8(title));
    }

    // Only a change of the component type applies that type's defaults: applyComponentType fills a
    // copy of the record, and only ZnR, ZnP, ZnZ and ZnO are written back to the form.
    connect(m_form, &zelbor::ui::RecordForm::edited, this, [this](const QString& field) {
        if (field != QLatin1String("TypSkl"))
            return;
        QVariantMap record = m_form->record();
        applyComponentType(m_session, record, m_form->value(QStringLiteral("TypSkl")).toString());
        for (const char* f : {"ZnR", "ZnP", "ZnZ", "ZnO"})
            m_form->setValue(QString::fromLatin1(f), record.value(QString::fromLatin1(f)));
    });

    auto* close = button(this, QStringLiteral("Zamknij"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* describe = button(this, QStringLiteral("Opis składnika..."));
    connect(describe, &QPushButton::clicked, this, &TfmSkladnik::openDescription);
    new QShortcut(QKeySequence(Qt::Key_F1), this, [this] { zelbor::ui::showHelp(this, 2); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(describe);
    bottom->addStretch();
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(navigator);
    layout->addWidget(m_tabs);
    layout->addLayout(bottom);
    resize(860, 600);
    // The callbacks, as given: read the list in the current order, save a record, delete by ID,
    // select the current row in the grid, rebuild the grid; the first reload then fills the grid
    // and the form.
    m_browser = std::make_unique<zelbor::ui::RecordBrowser>(m_form, ui, QStringLiteral("IDSkladnik"),
        zelbor::ui::RecordBrowser::Operations{[this] { return listComponents(m_session, m_order); },
            [this](const QVariantMap& record) { return saveComponent(m_session, record); },
            [this](qint64 id) { return payroll::deleteComponent(m_session, m_ui, id); },
            [this] {
                if (current() >= 0)
                    m_grid->selectRow(current());
            },
            [this] { fillGrid(); }});
    m_browser->reload();
}

// Defined here, where RecordBrowser is a complete type, as deleting it through its std::unique_ptr
// requires.
TfmSkladnik::~TfmSkladnik() = default;

int TfmSkladnik::current() const
{
    return m_browser->current();
}

int TfmSkladnik::count() const
{
    return m_browser->count();
}

void TfmSkladnik::buildDefinitionTab(QWidget* page)
{
    auto* form = formOn(page);
    m_form->add(form, QStringLiteral("Symbol:"), QStringLiteral("Symbol"), Kind::Text, 8);
    m_form->add(form, QStringLiteral("Nazwa:"), QStringLiteral("Nazwa"), Kind::Text, 50);
    // TypSkl lists only real component types; choosing one triggers the defaults handler set up in
    // the constructor.
    m_form->add(form, QStringLiteral("Typ składnika:"), QStringLiteral("TypSkl"), Kind::Choice, 0,
        choicesFrom(choices::componentTypes(m_session), QString()));
    // ObliczWG gets its choices later, from refreshChoices, with the group descriptions joined in.
    m_form->add(form, QStringLiteral("Opis grupy na liście:"), QStringLiteral("ObliczWG"), Kind::Choice);
    auto* groups = button(page, QStringLiteral("Opisy grup..."));
    connect(groups, &QPushButton::clicked, this, &TfmSkladnik::openGroupDescriptions);
    form->addRow(QString(), groups);
    m_form->add(form, QStringLiteral("Wpływ na rozrachunek z pracownikiem"), QStringLiteral("ZnR"), Kind::Choice, 0,
        factorList(QStringLiteral("ZnR")));
    m_form->add(form, QStringLiteral("Wpływ na pod. doch."), QStringLiteral("ZnP"), Kind::Choice, 0,
        factorList(QStringLiteral("ZnP")));
    m_form->add(form, QStringLiteral("Wpływ na ubezp. zdrow."), QStringLiteral("ZnU"), Kind::Choice, 0,
        factorList(QStringLiteral("ZnU")));
    m_form->add(form, QStringLiteral("Wpływ na rozrachunek z US - kwota podatku dochod."), QStringLiteral("ZnO"),
        Kind::Choice, 0, factorList(QStringLiteral("ZnO")));
    m_form->add(form, QStringLiteral("Wpływ na rozrachunek z ZUS"), QStringLiteral("ZnZ"), Kind::Choice, 0,
        factorList(QStringLiteral("ZnZ")));
    m_form->add(form, QStringLiteral("Składnik wypłacany"), QStringLiteral("Wyplacany"), Kind::Check);
}

void TfmSkladnik::buildCalculationTab(QWidget* page)
{
    auto* form = formOn(page);
    form->addRow(new QLabel(
        QStringLiteral("Składnik obliczany jest jako iloczyn  poniższych wartości (A1 x A2 x B) + (A1 x A2 x B) x C:"),
        page));
    // Both card-field choices start with <brak>, an invalid key, then each card field with its
    // pole as key and opis as caption.
    QList<Choice> fields = {{QVariant(), QStringLiteral("<brak>")}};
    for (const auto& f : cardFieldChoices(m_session))
        fields.append({f.pole, f.opis});
    m_form->add(
        form, QStringLiteral("A1 - stała z kartoteki pracownika:"), QStringLiteral("SKL1"), Kind::Choice, 0, fields);
    m_form->add(
        form, QStringLiteral("A2 - stała z kartoteki pracownika:"), QStringLiteral("SKL2"), Kind::Choice, 0, fields);
    m_form->add(form, QStringLiteral("B - stała:"), QStringLiteral("STALA"), Kind::Number);
    m_form->add(form, QStringLiteral("C - procent:"), QStringLiteral("PROC"), Kind::Percent);
    m_form->add(form, QStringLiteral("Oblicz według wzoru"), QStringLiteral("WgWzoru"), Kind::Check);
    m_form->add(form, QStringLiteral("Wzór:"), QStringLiteral("Wzor"), Kind::Text, 150);
    m_form->add(form, QStringLiteral("Zapamiętaj kwotę jako:"), QStringLiteral("Symb"), Kind::Text, 2);
    // add returns the editor, so the tooltip goes on the field itself.
    m_form
        ->add(form, QStringLiteral("Procent (PROCIND) od podstawy zestawu ZUS bez ograniczenia:"),
            QStringLiteral("PodstZUS"), Kind::Text, 8)
        ->setToolTip(QStringLiteral("Np. ZUS dla wpłat PPK; puste - składnik liczony jak zwykle"));
    form->addRow(new QLabel(QStringLiteral("Stałe z kartoteki pracownika: od a do t  (zgodnie z opisem w kartotece "
                                           "pracowników)\nDni robocze miesiąca: x, y; koszty uzyskania: ku; ulga: ul\n"
                                           "Dni przerwy na bieżącej liście (we wzorcach): w"),
        page));
}

void TfmSkladnik::buildAdditionalTab(QWidget* page)
{
    auto* form = formOn(page);
    m_form->add(form, QStringLiteral("Składnik refundowany przez ZUS"), QStringLiteral("Refund"), Kind::Check);
    m_form->add(
        form, QStringLiteral("Licz niezależnie od rozliczenia z pracownikiem"), QStringLiteral("WgSR"), Kind::Check);
    m_form->add(form, QStringLiteral("Przerwa/świadczenie"), QStringLiteral("Odlicz"), Kind::Check);
    m_form->add(form, QStringLiteral("Kod składnika wynagrodzenia"), QStringLiteral("KodSkl"), Kind::Text, 2);
    m_form->add(form, QStringLiteral("Kod świadczenia/przerwy"), QStringLiteral("KodSwPrz"), Kind::Text, 3);
    // the codes come from the ZUS code window: list 13 and list 14
    for (const char* code : {"KodSkl", "KodSwPrz"}) {
        const QString f = QString::fromLatin1(code);
        auto* b = button(page, QStringLiteral("..."), QStringLiteral("Słownik kodów ZUS"));
        b->setObjectName(QStringLiteral("kody_") + f);
        // The buttons work only when a ZUS code window is linked; pickZusCode checks the link
        // again before using it.
        b->setEnabled(bool(zelbor::ui::windowLinks().zusCode));
        connect(b, &QPushButton::clicked, this, [this, f] { pickZusCode(f); });
        m_form->attachButton(f, b);
    }
    m_form->add(form, QStringLiteral("Konto (analityka podstawowa):"), QStringLiteral("A1"), Kind::Text, 15);
    m_form->add(form, QStringLiteral("Analityka dodatkowa:"), QStringLiteral("A2"), Kind::Text, 15);
    // The empty choice is captioned Wn too, so a record without Strona shows as Wn.
    m_form->add(form, QStringLiteral("Strona:"), QStringLiteral("Strona"), Kind::Choice, 0,
        {{QVariant(), QStringLiteral("Wn")}, {QStringLiteral("Wn"), QStringLiteral("Wn")},
            {QStringLiteral("Ma"), QStringLiteral("Ma")}});
    m_form->add(form, QStringLiteral("stałe konto przeciwstawne"), QStringLiteral("CzyAP"), Kind::Check);
    m_form->add(form, QStringLiteral("Konto przeciwstawne:"), QStringLiteral("AP"), Kind::Text, 15);
    m_form->add(form, QStringLiteral("dodaj analitykę pracownika"), QStringLiteral("KontoPanal"), Kind::Check);
    m_form->add(form, QStringLiteral("storno (zapis \"czerwony\"):"), QStringLiteral("Obliczany"), Kind::Check);
    m_form->add(form, QStringLiteral("Zlecenie:"), QStringLiteral("Zlecenie"), Kind::Text, 15);
    m_form->add(form, QStringLiteral("Podział na zlecenia:"), QStringLiteral("TypListy"), Kind::Choice, 0,
        {{QStringLiteral("N"), QStringLiteral("nie")},
            {QStringLiteral("Z"), QStringLiteral("Składnik dzielony zgodnie z zarejestroanymi zlec.")}});
    m_form->add(form, QStringLiteral("Składnik związany z kasą/pożyczką:"), QStringLiteral("Kasa"), Kind::Check);
    m_form->add(form, QStringLiteral("Kasa:"), QStringLiteral("IDKasa"), Kind::Choice, 0,
        choicesFrom(choices::loanFunds(m_session), QStringLiteral("<brak>")));
    m_form->add(form, QStringLiteral("Rola w kasie:"), QStringLiteral("KasaPole"), Kind::Choice, 0,
        {{QVariant(), QStringLiteral("(nie dotyczy)")}, {QStringLiteral("Wklad"), QStringLiteral("Wkład")},
            {QStringLiteral("Pozyczka"), QStringLiteral("Pożyczka")},
            {QStringLiteral("Splata"), QStringLiteral("Spłata")},
            {QStringLiteral("Oplata"), QStringLiteral("Opłata")}});
}

void TfmSkladnik::buildTaxTab(QWidget* page)
{
    auto* form = formOn(page);
    // The filter goes on the returned editor, so a double click there opens the tax types;
    // eventFilter handles SymbolZUS the same way.
    m_form->add(form, QStringLiteral("Sposób obliczenia podatku "), QStringLiteral("SymbolPodatku"), Kind::Choice)
        ->installEventFilter(this);
    auto* taxes = button(page, QStringLiteral("Podatki..."));
    connect(taxes, &QPushButton::clicked, this, &TfmSkladnik::openTaxTypes);
    form->addRow(QString(), taxes);
    m_form->add(form, QStringLiteral("Sposób rozliczenia z ZUS"), QStringLiteral("SymbolZUS"), Kind::Choice)
        ->installEventFilter(this);
    auto* zus = button(page, QStringLiteral("Składniki ZUS..."));
    connect(zus, &QPushButton::clicked, this, &TfmSkladnik::openZusSets);
    form->addRow(QString(), zus);
    // Key 0 means no tax office settlement, followed by sources 1 to 10: eleven choices.
    QList<Choice> sources = {{0, QStringLiteral("Nie dotyczy rozliczeń z Urzędem Skarbowym")}};
    for (int i = 1; i <= 10; ++i)
        sources.append({i, QStringLiteral("Źródło przychodu %1").arg(i)});
    m_form->add(form, QStringLiteral("Źródło przychodu:"), QStringLiteral("ZrodloPrzychodu"), Kind::Choice, 0, sources);
    // Called here because SymbolPodatku, SymbolZUS and, from the earlier definition tab, ObliczWG
    // now exist; the builders run in tab order.
    refreshChoices();
}

void TfmSkladnik::buildGroupsTab(QWidget* page)
{
    auto* layout = new QHBoxLayout(page);
    auto* groups = new QWidget(page);
    auto* form = formOn(groups);
    const auto titles = choices::summaryGroupTitles(m_session);
    // Twelve check fields G1 to G12; each label is the matching title's opis, compared
    // case-insensitively with the last match winning, or the field name when no title matches.
    for (int g = 1; g <= 12; ++g) {
        const QString field = QStringLiteral("G%1").arg(g);
        QString title = field;
        for (const auto& [pole, opis] : titles) {
            if (pole.toString().compare(field, Qt::CaseInsensitive) == 0)
                title = opis;
        }
        m_form->add(form, title, field, Kind::Check);
    }
    layout->addWidget(groups);

    auto* right = new QWidget(page);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(new QLabel(QStringLiteral("Tytuły grup (można zmieniać tylko opis):"), right));
    m_groupTitles = new QTableWidget(static_cast<int>(titles.size()), 2, right);
    m_groupTitles->setHorizontalHeaderLabels({QStringLiteral("Pole"), QStringLiteral("Opis")});
    m_groupTitles->horizontalHeader()->setStretchLastSection(true);
    m_groupTitles->verticalHeader()->hide();
    for (int i = 0; i < titles.size(); ++i) {
        auto* pole = new QTableWidgetItem(titles.at(i).first.toString());
        // The field column is read-only; only the description column can change.
        pole->setFlags(pole->flags() & ~Qt::ItemIsEditable);
        m_groupTitles->setItem(i, 0, pole);
        m_groupTitles->setItem(i, 1, new QTableWidgetItem(titles.at(i).second));
    }
    // Connected after the table is filled, so the setItem calls above save nothing. An edit saves
    // the title at once through saveGroupTitle, apart from the component record and its
    // Zapisz/Anuluj.
    connect(m_groupTitles, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != 1)
            return;
        try {
            saveGroupTitle(m_session, m_groupTitles->item(item->row(), 0)->text(), item->text());
        } catch (const Error& e) {
            reportError(m_ui, e);
        }
    });
    rightLayout->addWidget(m_groupTitles);
    auto* averages = new QWidget(right);
    auto* averagesForm = formOn(averages);
    // Each flag is both its label and its field name.
    for (const char* flag : {"SR1", "SR2", "SR3", "SR4", "SR5", "SR6", "BR", "KU", "UL", "OD"})
        m_form->add(averagesForm, QString::fromLatin1(flag), QString::fromLatin1(flag), Kind::Check);
    m_form->add(averagesForm, QStringLiteral("Procent średniej:"), QStringLiteral("ProcSR"), Kind::Number);
    m_form->add(averagesForm, QStringLiteral("Okres średniej:"), QStringLiteral("OkresSR"), Kind::Number);
    rightLayout->addWidget(averages);
    layout->addWidget(right, 1);
}

void TfmSkladnik::refreshChoices()
{
    m_form->setChoices(QStringLiteral("SymbolPodatku"),
        choicesFrom(choices::taxTypes(m_session), QStringLiteral("<nieopodatkowany>")));
    m_form->setChoices(
        QStringLiteral("SymbolZUS"), choicesFrom(choices::zusSets(m_session), QStringLiteral("<bez ZUS>")));
    // described maps each group to its stored description; a group without one is listed by name
    // alone, while e.g. group A described as Premie shows "A - Premie".
    QHash<QString, QString> described;
    for (const QVariantMap& d : groupDescriptions(m_session))
        described.insert(
            db::field(d, QStringLiteral("ObliczWG")).toString(), db::field(d, QStringLiteral("OpisGurpy")).toString());
    QList<Choice> groups;
    for (const auto& g : componentGroups()) {
        const QString description = described.value(g);
        groups.append({g, description.isEmpty() ? g : g + QStringLiteral(" - ") + description});
    }
    m_form->setChoices(QStringLiteral("ObliczWG"), groups);
}

// The catalogue read again in another order, an edited component stored first.
void TfmSkladnik::reorder(const QString& orderBy)
{
    // leave decides whether the current record can be left; when it refuses, the order stays and
    // nothing is reloaded.
    if (!m_browser->leave())
        return;
    m_order = orderBy;
    // Reloading with the current key keeps the same component current in the new order.
    m_browser->reload(m_browser->currentKey());
}

void TfmSkladnik::fillGrid()
{
    const auto& rows = m_browser->rows();
    m_grid->setRowCount(static_cast<int>(rows.size()));
    // Both look-up combos have their signals blocked while they are cleared and refilled; their
    // items follow the grid rows, so an item's index is that component's row.
    const QSignalBlocker quietSymbol(m_bySymbol);
    const QSignalBlocker quietName(m_byName);
    m_bySymbol->clear();
    m_byName->clear();
    for (int i = 0; i < rows.size(); ++i) {
        const auto& r = rows.at(i);
        const QStringList cells
            = {r.value(QStringLiteral("Symbol")).toString(), r.value(QStringLiteral("Nazwa")).toString(),
                r.value(QStringLiteral("TypSkl")).toString(), r.value(QStringLiteral("ObliczWG")).toString(),
                r.value(QStringLiteral("SymbolPodatku")).toString(), r.value(QStringLiteral("SymbolZUS")).toString()};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
        m_bySymbol->addItem(cells.at(0));
        m_byName->addItem(cells.at(1));
    }
}

void TfmSkladnik::go(int index)
{
    m_browser->go(index);
}

void TfmSkladnik::findBySymbol(const QString& symbol)
{
    // The catalogue is sorted by Symbol before goTo seeks the chosen symbol in it.
    reorder(QStringLiteral("Symbol"));
    m_browser->goTo(QStringLiteral("Symbol"), symbol);
}

void TfmSkladnik::goToComponent(qint64 idSkladnik)
{
    m_browser->goToKey(idSkladnik);
}

void TfmSkladnik::findByName(const QString& name)
{
    reorder(QStringLiteral("Nazwa"));
    // Same as the symbol search, sorted and sought by Nazwa.
    m_browser->goTo(QStringLiteral("Nazwa"), name);
}

void TfmSkladnik::insertComponent()
{
    // append gets the factory for a new record; isNew tells whether one was started, and only then
    // the definition tab (index 1) is shown.
    m_browser->append([this] { return newComponent(m_session); });
    if (m_browser->isNew())
        m_tabs->setCurrentIndex(1);
}

bool TfmSkladnik::post()
{
    return m_browser->post();
}

void TfmSkladnik::cancelEdit()
{
    m_browser->cancel();
}

void TfmSkladnik::deleteComponent()
{
    // The browser deletes through payroll::deleteComponent, which also gets the interaction.
    m_browser->remove();
}

void TfmSkladnik::printCatalogue()
{
    // Prints the grid as shown, so in the current order.
    reports::ui::preview(
        reports::layoutList(reports::ui::gridReport(*m_grid, QStringLiteral("Tabela składników"))), m_ui, this);
}

void TfmSkladnik::openDescription()
{
    const qint64 id = m_browser->currentKey();
    // With key 0 there is no component to describe.
    if (id == 0)
        return;
    TfmOpisSkladnika window(m_session, m_ui, id, this);
    window.exec();
}

void TfmSkladnik::openTaxTypes()
{
    TfmSklPod window(m_session, m_ui, this);
    // The window opens on the symbol the form holds; the choices are read again afterwards, since
    // the tax types may have changed there.
    window.locate(m_form->value(QStringLiteral("SymbolPodatku")).toString());
    window.exec();
    refreshChoices();
}

void TfmSkladnik::openZusSets()
{
    TfmSklZUS window(m_session, m_ui, this);
    window.locate(m_form->value(QStringLiteral("SymbolZUS")).toString());
    window.exec();
    refreshChoices();
}

void TfmSkladnik::openGroupDescriptions()
{
    TfmGrOpis window(m_session, m_ui, this);
    window.exec();
    // Group descriptions change the ObliczWG captions, so the choices are rebuilt.
    refreshChoices();
}

void TfmSkladnik::pickZusCode(const QString& fieldName)
{
    const auto& link = zelbor::ui::windowLinks().zusCode;
    if (!link)
        return;
    reportErrors(m_ui, [&] {
        // KodSkl is picked from ZUS code list 13, KodSwPrz from list 14.
        const int group = fieldName == QLatin1String("KodSkl") ? 13 : 14;
        if (const auto code = link(m_session, group, QString(), this)) {
            m_form->setValue(fieldName, *code);
            // edited is emitted as for a user change, so the form's listeners treat the picked
            // code like typed input.
            Q_EMIT m_form->edited(fieldName);
        }
    });
}

bool TfmSkladnik::eventFilter(QObject* watched, QEvent* event)
{
    // a double click on the tax type or the ZUS set opens its window there
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Only a double click on either watched editor is consumed; every other event goes on to
        // QDialog.
        if (watched == m_form->editor(QStringLiteral("SymbolPodatku"))) {
            openTaxTypes();
            return true;
        }
        if (watched == m_form->editor(QStringLiteral("SymbolZUS"))) {
            openZusSets();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmSkladnik::done(int result)
{
    // Every way of closing, Zamknij and Escape alike, ends here; when leave refuses, the dialog
    // stays open on the record.
    if (m_browser->leave())
        QDialog::done(result);
}

}  // namespace zelbor::payroll::ui
