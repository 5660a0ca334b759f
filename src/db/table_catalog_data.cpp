// The fixed descriptions of every table of a company and of the program
// directory: names, field order, types, widths, keys, indexes and defaults.
// This file is the schema; tests/db/layout_conformance_test.cpp checks it
// against the published layouts.

#include "db/table_catalog.h"

namespace zelbor::db {

namespace {

// Branches, divisions, departments and occupational groups share a layout.
TableDescription dictionaryTable(const QString& name, const QString& fileName, const QString& key)
{
    TableDescription t;
    t.name = name;
    t.fileName = fileName;
    // Six fields in this order for every dictionary; only the name of the first, the AutoInc key,
    // differs between the four tables built here.
    t.fields = {
        {key, FieldType::AutoInc},
        {QStringLiteral("Symbol"), FieldType::Alpha, 5},
        {QStringLiteral("Nazwa"), FieldType::Alpha, 25},
        {QStringLiteral("Opis"), FieldType::Alpha, 150},
        {QStringLiteral("A1"), FieldType::Alpha, 15},
        {QStringLiteral("A2"), FieldType::Alpha, 15},
    };
    // The key field is also the primary key, so each dictionary row is found by that one AutoInc
    // number.
    t.primaryKey = {key};
    // The one index, named Nazwa, covers Nazwa alone and leaves uniqueness and letter case to the
    // Index defaults.
    t.indexes = {{QStringLiteral("Nazwa"), {QStringLiteral("Nazwa")}}};
    return t;
}

// Field catalogues and printout definitions (POLAWZ, PolaDR, GRUPYDR,
// GrupyWZ): which field of which table, described and titled; the
// printout definitions add the column order Kolej.
enum class ColumnOrder { None, Kolej };

TableDescription printoutFieldsTable(
    const QString& name, const QString& fileName, ColumnOrder order, const Index& index)
{
    TableDescription t;
    t.name = name;
    t.fileName = fileName;
    // The seven fields every field catalogue and printout definition shares; no primary key is
    // set, though IDPola is AutoInc.
    t.fields = {
        {QStringLiteral("IDPola"), FieldType::AutoInc},
        {QStringLiteral("Tabela"), FieldType::Alpha, 15},
        {QStringLiteral("Pole"), FieldType::Alpha, 15},
        {QStringLiteral("Opis"), FieldType::Alpha, 80},
        {QStringLiteral("Tytul"), FieldType::Alpha, 30},
        {QStringLiteral("Typ"), FieldType::Alpha, 1},
        {QStringLiteral("Dlugosc"), FieldType::LongInt},
    };
    // Kolej becomes the eighth field only for ColumnOrder::Kolej: PolaDR and GRUPYDR get it and
    // index it, while GrupyWZ and POLAWZ go without it and index Opis.
    if (order == ColumnOrder::Kolej)
        t.fields.append({QStringLiteral("Kolej"), FieldType::LongInt});
    // The caller's index replaces the whole list, so each table built here ends with exactly one
    // index.
    t.indexes = {index};
    return t;
}

// Fields named prefix + n for n = first..last ("1".."31", "Par1".."Par6").
QList<Field> numberedFields(const QString& prefix, int first, int last, FieldType type, int size = 0)
{
    QList<Field> fields;
    // n runs inclusive at both ends: ("Par", 1, 6) gives Par1 to Par6, an empty prefix with 1 and
    // 31 gives "1" to "31", and a first greater than last gives no fields; every field gets the
    // same type and size.
    for (int n = first; n <= last; ++n)
        fields.append({prefix + QString::number(n), type, size});
    return fields;
}

// What a prepared transfer and its log entry both hold.
QList<Field> transferFields()
{
    // Seventeen fields in this order, used by PRGOT and PREMIT; each table puts its own key fields
    // before them and its own fields after them, so the shared block starts at a different
    // position in each.
    return {
        {QStringLiteral("Przepisz"), FieldType::Logical},
        {QStringLiteral("Symbol"), FieldType::Alpha, 6},
        {QStringLiteral("KlNazwa"), FieldType::Alpha, 60},
        {QStringLiteral("Saldo"), FieldType::Number},
        {QStringLiteral("Tresc"), FieldType::Alpha, 140},
        {QStringLiteral("Termin"), FieldType::Date},
        {QStringLiteral("KlKod"), FieldType::Alpha, 6},
        {QStringLiteral("KlMiasto"), FieldType::Alpha, 25},
        {QStringLiteral("KlAdres"), FieldType::Alpha, 30},
        {QStringLiteral("KlBank"), FieldType::Alpha, 35},
        {QStringLiteral("KlRach"), FieldType::Alpha, 35},
        {QStringLiteral("Nazwa"), FieldType::Alpha, 50},
        {QStringLiteral("Kod"), FieldType::Alpha, 6},
        {QStringLiteral("Miasto"), FieldType::Alpha, 25},
        {QStringLiteral("Adres"), FieldType::Alpha, 30},
        {QStringLiteral("Bank"), FieldType::Alpha, 35},
        {QStringLiteral("Rach"), FieldType::Alpha, 35},
    };
}

// TabListy.db - payroll list definitions, one row per list
TableDescription describeTabListy()
{
    TableDescription t;
    t.name = QStringLiteral("TabListy");
    t.fileName = QStringLiteral("TabListy.db");
    // PAyyyymm repeats fifteen of these fields, in another order; all but IdLista keep their type
    // and width, and IdLista there is a plain LongInt rather than AutoInc.
    t.fields = {
        {QStringLiteral("IdLista"), FieldType::AutoInc},
        {QStringLiteral("Nazwa"), FieldType::Alpha, 50},
        {QStringLiteral("MCpl"), FieldType::LongInt},
        {QStringLiteral("ROKpl"), FieldType::LongInt},
        {QStringLiteral("MCkoszt"), FieldType::LongInt},
        {QStringLiteral("ROKkoszt"), FieldType::LongInt},
        {QStringLiteral("DataWyp"), FieldType::Date},
        {QStringLiteral("TypL"), FieldType::Alpha, 1},
        {QStringLiteral("Stala"), FieldType::Logical},
        {QStringLiteral("Symbol"), FieldType::Alpha, 12},
        {QStringLiteral("A1"), FieldType::Alpha, 15},
        {QStringLiteral("A2"), FieldType::Alpha, 15},
        {QStringLiteral("Bezosob"), FieldType::Logical},
        {QStringLiteral("KontoPanal"), FieldType::Logical},
        {QStringLiteral("BezPIATEK"), FieldType::Logical},
        {QStringLiteral("Oznacz1"), FieldType::Logical},
        {QStringLiteral("Oznacz2"), FieldType::Logical},
        {QStringLiteral("Oznacz3"), FieldType::Logical},
        {QStringLiteral("KODZUS"), FieldType::Alpha, 6},
    };
    // IdLista is the key; ListPrac, SKLADP, Zlecenia, KasaPR and the period tables carry a LongInt
    // field of that name, spelled IdLista or IDLISTA, which field() finds either way since it
    // ignores case.
    t.primaryKey = {QStringLiteral("IdLista")};
    return t;
}

// Kartap.DB - employee records, one row per employee
TableDescription describeKartap()
{
    TableDescription t;
    // The table name is KartaP and the file name Kartap.DB; findFixed accepts either, with letter
    // case ignored.
    t.name = QStringLiteral("KartaP");
    t.fileName = QStringLiteral("Kartap.DB");
    // The copy and its fingerprint take fields by name and sort them, so a store holding these
    // columns in another order still compares equal; the description itself keeps this order.
    t.fields = {
        {QStringLiteral("IDPrac"), FieldType::AutoInc},
        {QStringLiteral("PRACOWNI"), FieldType::Number},
        {QStringLiteral("Nazwisko"), FieldType::Alpha, 31},
        {QStringLiteral("Imie"), FieldType::Alpha, 22},
        {QStringLiteral("Imie2"), FieldType::Alpha, 22},
        {QStringLiteral("NazwiskoP"), FieldType::Alpha, 31},
        {QStringLiteral("ImieOjca"), FieldType::Alpha, 22},
        {QStringLiteral("ImieMatki"), FieldType::Alpha, 22},
        {QStringLiteral("Plec"), FieldType::Alpha, 1},
        {QStringLiteral("DataUR"), FieldType::Date},
        {QStringLiteral("MieUR"), FieldType::Alpha, 26},
        {QStringLiteral("DataZatr"), FieldType::Date},
        {QStringLiteral("DataZwol"), FieldType::Date},
        {QStringLiteral("DataZaUm"), FieldType::Date},
        {QStringLiteral("DataWyUm"), FieldType::Date},
        {QStringLiteral("IDUrzad"), FieldType::LongInt},
        {QStringLiteral("WspolGosp"), FieldType::Logical},
        {QStringLiteral("Krewny"), FieldType::Logical},
        {QStringLiteral("KodPok"), FieldType::Alpha, 2},
        {QStringLiteral("Ulica"), FieldType::Alpha, 30},
        {QStringLiteral("Kod"), FieldType::Alpha, 6},
        {QStringLiteral("NrDomu"), FieldType::Alpha, 7},
        {QStringLiteral("NrLokalu"), FieldType::Alpha, 7},
        {QStringLiteral("Miejscowosc"), FieldType::Alpha, 26},
        {QStringLiteral("Gmina"), FieldType::Alpha, 26},
        {QStringLiteral("Powiat"), FieldType::Alpha, 26},
        {QStringLiteral("Wojewodztwo"), FieldType::Alpha, 30},
        {QStringLiteral("Obywatelstwo"), FieldType::Alpha, 22},
        {QStringLiteral("Kraj"), FieldType::Alpha, 15},
        {QStringLiteral("Tel"), FieldType::Alpha, 12},
        {QStringLiteral("Fax"), FieldType::Alpha, 12},
        {QStringLiteral("SkrytkaP"), FieldType::Alpha, 5},
        {QStringLiteral("PocztaE"), FieldType::Alpha, 30},
        {QStringLiteral("PESEL"), FieldType::Alpha, 11},
        {QStringLiteral("PESELWSP"), FieldType::Alpha, 11},
        {QStringLiteral("NIP"), FieldType::Alpha, 13},
        {QStringLiteral("NIPWSPOL"), FieldType::Alpha, 13},
        {QStringLiteral("KodDok"), FieldType::Alpha, 1},
        {QStringLiteral("SeriaNr"), FieldType::Alpha, 9},
        {QStringLiteral("KodKCH"), FieldType::Alpha, 3},
        {QStringLiteral("NazwaKCH"), FieldType::Alpha, 23},
        {QStringLiteral("DataKCH"), FieldType::Date},
        {QStringLiteral("Etat"), FieldType::Alpha, 10},
        {QStringLiteral("StalA"), FieldType::Number},
        {QStringLiteral("StalB"), FieldType::Number},
        {QStringLiteral("StalC"), FieldType::Number},
        {QStringLiteral("StalD"), FieldType::Number},
        {QStringLiteral("IleA"), FieldType::Number},
        {QStringLiteral("IleB"), FieldType::Number},
        {QStringLiteral("IleC"), FieldType::Number},
        {QStringLiteral("IleD"), FieldType::Number},
        {QStringLiteral("StawA"), FieldType::Number},
        {QStringLiteral("StawB"), FieldType::Number},
        {QStringLiteral("StawC"), FieldType::Number},
        {QStringLiteral("StawD"), FieldType::Number},
        {QStringLiteral("StawE"), FieldType::Number},
        {QStringLiteral("StawF"), FieldType::Number},
        {QStringLiteral("StawG"), FieldType::Number},
        {QStringLiteral("StawH"), FieldType::Number},
        {QStringLiteral("ProcA"), FieldType::Number},
        {QStringLiteral("ProcB"), FieldType::Number},
        {QStringLiteral("ProcC"), FieldType::Number},
        {QStringLiteral("ProcD"), FieldType::Number},
        {QStringLiteral("Rok1"), FieldType::LongInt},
        {QStringLiteral("KUmc1"), FieldType::Number},
        {QStringLiteral("ULmc1"), FieldType::Number},
        {QStringLiteral("Rok2"), FieldType::LongInt},
        {QStringLiteral("KUmc2"), FieldType::Number},
        {QStringLiteral("ULmc2"), FieldType::Number},
        {QStringLiteral("UrWypZal"), FieldType::LongInt},
        {QStringLiteral("UrWypRok"), FieldType::LongInt},
        {QStringLiteral("UrWypWyk"), FieldType::LongInt},
        {QStringLiteral("UrSzkNal"), FieldType::LongInt},
        {QStringLiteral("UrSzkWyk"), FieldType::LongInt},
        {QStringLiteral("OpiekaND"), FieldType::LongInt},
        {QStringLiteral("Macierz"), FieldType::LongInt},
        {QStringLiteral("Opiek"), FieldType::LongInt},
        {QStringLiteral("UrOkol"), FieldType::LongInt},
        {QStringLiteral("DniCh"), FieldType::LongInt},
        {QStringLiteral("DniNN"), FieldType::LongInt},
        {QStringLiteral("UrBezp"), FieldType::LongInt},
        {QStringLiteral("KodPrac"), FieldType::Alpha, 6},
        {QStringLiteral("KodWyrej"), FieldType::Alpha, 3},
        {QStringLiteral("KodWyksz"), FieldType::Alpha, 2},
        {QStringLiteral("KodZawodu"), FieldType::Alpha, 7},
        {QStringLiteral("KodPrSzW"), FieldType::Alpha, 9},
        {QStringLiteral("Narachun"), FieldType::Alpha, 1},
        {QStringLiteral("WypPrzel"), FieldType::Logical},
        {QStringLiteral("Bank"), FieldType::Alpha, 30},
        {QStringLiteral("Rachunek"), FieldType::Alpha, 30},
        {QStringLiteral("Rozlicza"), FieldType::Alpha, 1},
        {QStringLiteral("RozPrac"), FieldType::Logical},
        {QStringLiteral("SGrZaw"), FieldType::Alpha, 5},
        {QStringLiteral("IdGrZaw"), FieldType::LongInt},
        {QStringLiteral("SOddzial"), FieldType::Alpha, 5},
        {QStringLiteral("IdOddzial"), FieldType::LongInt},
        {QStringLiteral("SWydzial"), FieldType::Alpha, 5},
        {QStringLiteral("IdWydzial"), FieldType::LongInt},
        {QStringLiteral("SDzial"), FieldType::Alpha, 5},
        {QStringLiteral("IdDzial"), FieldType::LongInt},
        {QStringLiteral("CudzStP"), FieldType::Logical},
        {QStringLiteral("CudzCzP"), FieldType::Logical},
        {QStringLiteral("UlicaZM"), FieldType::Alpha, 30},
        {QStringLiteral("UlicaKO"), FieldType::Alpha, 30},
        {QStringLiteral("KodZM"), FieldType::Alpha, 6},
        {QStringLiteral("KodKO"), FieldType::Alpha, 6},
        {QStringLiteral("NrDomuZM"), FieldType::Alpha, 7},
        {QStringLiteral("NrDomuKO"), FieldType::Alpha, 7},
        {QStringLiteral("NrLokaluZM"), FieldType::Alpha, 7},
        {QStringLiteral("NrLokaluKO"), FieldType::Alpha, 7},
        {QStringLiteral("MiejscowoscZM"), FieldType::Alpha, 26},
        {QStringLiteral("MiejscowoscKO"), FieldType::Alpha, 26},
        {QStringLiteral("GminaZM"), FieldType::Alpha, 26},
        {QStringLiteral("GminaKO"), FieldType::Alpha, 26},
        {QStringLiteral("TelZM"), FieldType::Alpha, 12},
        {QStringLiteral("TelKO"), FieldType::Alpha, 12},
        {QStringLiteral("FaxZM"), FieldType::Alpha, 12},
        {QStringLiteral("FaxKO"), FieldType::Alpha, 12},
        {QStringLiteral("A1"), FieldType::Alpha, 15},
        {QStringLiteral("A2"), FieldType::Alpha, 15},
        {QStringLiteral("MPK1"), FieldType::Alpha, 15},
        {QStringLiteral("MPK2"), FieldType::Alpha, 15},
        {QStringLiteral("KUro1"), FieldType::Number},
        {QStringLiteral("ULro1"), FieldType::Number},
        {QStringLiteral("KUro2"), FieldType::Number},
        {QStringLiteral("ULro2"), FieldType::Number},
        {QStringLiteral("DochodyRok"), FieldType::Number},
        {QStringLiteral("ZaliczkaRok"), FieldType::Number},
        {QStringLiteral("Srednia1"), FieldType::Number},
        {QStringLiteral("Srednia2"), FieldType::Number},
        {QStringLiteral("Srednia3"), FieldType::Number},
        {QStringLiteral("StanCyw"), FieldType::Alpha, 15},
        {QStringLiteral("Umowa"), FieldType::Alpha, 20},
        {QStringLiteral("CzasOkOD"), FieldType::Date},
        {QStringLiteral("CzasOkDO"), FieldType::Date},
        {QStringLiteral("SposobRozwUP"), FieldType::Alpha, 20},
        {QStringLiteral("Wyksztalcenie"), FieldType::Alpha, 20},
        {QStringLiteral("PrawoJazdy"), FieldType::Logical},
        {QStringLiteral("Rencista"), FieldType::Logical},
        {QStringLiteral("StopienInw"), FieldType::Alpha, 3},
        {QStringLiteral("Emeryt"), FieldType::Logical},
        {QStringLiteral("SluzbaWoj"), FieldType::Logical},
        {QStringLiteral("SWOD"), FieldType::Date},
        {QStringLiteral("SWDO"), FieldType::Date},
        {QStringLiteral("OPIS"), FieldType::FormattedMemo},
        {QStringLiteral("Dod1"), FieldType::Alpha, 20},
        {QStringLiteral("Dod2"), FieldType::Alpha, 20},
        {QStringLiteral("Dod3"), FieldType::Alpha, 20},
        {QStringLiteral("Dod4"), FieldType::Alpha, 20},
        {QStringLiteral("Dod5"), FieldType::Alpha, 20},
        {QStringLiteral("Dod6"), FieldType::Alpha, 20},
        {QStringLiteral("Dod7"), FieldType::Alpha, 20},
        {QStringLiteral("Dod8"), FieldType::Alpha, 20},
        {QStringLiteral("Dod9"), FieldType::Alpha, 20},
        {QStringLiteral("Dod10"), FieldType::Alpha, 20},
        {QStringLiteral("PodstFERrok"), FieldType::Number},
        {QStringLiteral("DOdataWyd"), FieldType::Date},
        {QStringLiteral("DOwydany"), FieldType::Alpha, 50},
        {QStringLiteral("ProgPodatkowy"), FieldType::Number},
        {QStringLiteral("DniCHrok"), FieldType::Number},
        // the program's own: revenue of the year so far exempt from tax (the
        // youth relief) and the day of return from maternity, parental or
        // childcare leave (the months of the Labour Fund's exemption)
        {QStringLiteral("PrzychZwRok"), FieldType::Number},
        {QStringLiteral("PowrotUrlop"), FieldType::Date},
    };
    // IDPrac, AutoInc, is the key; Rodzina, KartaSA, KartaAB, KartaBA, KartaUP and KartaPop each
    // hold it as a LongInt field with an index on it.
    t.primaryKey = {QStringLiteral("IDPrac")};
    // One index, iNazwisko, on the surname alone; uniqueness and letter case come from the Index
    // defaults.
    t.indexes = {
        {QStringLiteral("iNazwisko"), {QStringLiteral("Nazwisko")}},
    };
    return t;
}

// SKLADNIK.DB - pay component catalogue, one row per component
TableDescription describeSKLADNIK()
{
    TableDescription t;
    t.name = QStringLiteral("SKLADNIK");
    t.fileName = QStringLiteral("SKLADNIK.DB");
    // G1 to G6 and G7 to G12 are written out by hand and lie apart in the list, so numberedFields
    // could not produce this order; SymbolPodatku, SymbolZUS and PodstZUS are eight wide, the
    // width of the Symbol fields in SKLPOD and SKLZUS and of SYMZUS.SYMBOL.
    t.fields = {
        {QStringLiteral("IDSkladnik"), FieldType::AutoInc},
        {QStringLiteral("Symbol"), FieldType::Alpha, 8},
        {QStringLiteral("Nazwa"), FieldType::Alpha, 50},
        {QStringLiteral("SKL1"), FieldType::Alpha, 15},
        {QStringLiteral("SKL2"), FieldType::Alpha, 15},
        {QStringLiteral("ZNAK"), FieldType::Alpha, 1},
        {QStringLiteral("STALA"), FieldType::Number},
        {QStringLiteral("PROC"), FieldType::Number},
        {QStringLiteral("WgSR"), FieldType::Logical},
        {QStringLiteral("ProcSR"), FieldType::Number},
        {QStringLiteral("OkresSR"), FieldType::ShortInt},
        {QStringLiteral("Podatek"), FieldType::Logical},
        {QStringLiteral("SymbolPodatku"), FieldType::Alpha, 8},
        {QStringLiteral("ZUS"), FieldType::Logical},
        {QStringLiteral("Refund"), FieldType::Logical},
        {QStringLiteral("Odlicz"), FieldType::Logical},
        {QStringLiteral("Wyplacany"), FieldType::Logical},
        {QStringLiteral("TypSkl"), FieldType::Alpha, 1},
        {QStringLiteral("G1"), FieldType::Logical},
        {QStringLiteral("G2"), FieldType::Logical},
        {QStringLiteral("G3"), FieldType::Logical},
        {QStringLiteral("G4"), FieldType::Logical},
        {QStringLiteral("G5"), FieldType::Logical},
        {QStringLiteral("G6"), FieldType::Logical},
        {QStringLiteral("A1"), FieldType::Alpha, 15},
        {QStringLiteral("A2"), FieldType::Alpha, 15},
        {QStringLiteral("TypListy"), FieldType::Alpha, 1},
        {QStringLiteral("Obliczany"), FieldType::Logical},
        {QStringLiteral("SR1"), FieldType::Logical},
        {QStringLiteral("SR2"), FieldType::Logical},
        {QStringLiteral("SR3"), FieldType::Logical},
        {QStringLiteral("SR4"), FieldType::Logical},
        {QStringLiteral("SR5"), FieldType::Logical},
        {QStringLiteral("SR6"), FieldType::Logical},
        {QStringLiteral("BR"), FieldType::Logical},
        {QStringLiteral("KU"), FieldType::Logical},
        {QStringLiteral("UL"), FieldType::Logical},
        {QStringLiteral("OD"), FieldType::Logical},
        {QStringLiteral("KodSkl"), FieldType::Alpha, 2},
        {QStringLiteral("KodSwPrz"), FieldType::Alpha, 3},
        {QStringLiteral("Zaok"), FieldType::Logical},
        {QStringLiteral("ZaokPod"), FieldType::Number},
        {QStringLiteral("ZaokPodSp"), FieldType::Alpha, 1},
        {QStringLiteral("ZaokWyn"), FieldType::Number},
        {QStringLiteral("ZaokWynSp"), FieldType::Alpha, 1},
        {QStringLiteral("ZnR"), FieldType::Number},
        {QStringLiteral("ZnP"), FieldType::Number},
        {QStringLiteral("ZnZ"), FieldType::Number},
        {QStringLiteral("SymbolZUS"), FieldType::Alpha, 8},
        {QStringLiteral("ObliczWG"), FieldType::Alpha, 20},
        {QStringLiteral("ZnO"), FieldType::Number},
        {QStringLiteral("KontoPanal"), FieldType::Logical},
        {QStringLiteral("Strona"), FieldType::Alpha, 2},
        {QStringLiteral("CzyAP"), FieldType::Logical},
        {QStringLiteral("AP"), FieldType::Alpha, 15},
        {QStringLiteral("ZnU"), FieldType::Number},
        {QStringLiteral("ZrodloPrzychodu"), FieldType::LongInt},
        {QStringLiteral("Zlecenie"), FieldType::Alpha, 15},
        {QStringLiteral("WgWzoru"), FieldType::Logical},
        {QStringLiteral("Wzor"), FieldType::Alpha, 150},
        {QStringLiteral("Symb"), FieldType::Alpha, 2},
        {QStringLiteral("G7"), FieldType::Logical},
        {QStringLiteral("G8"), FieldType::Logical},
        {QStringLiteral("G9"), FieldType::Logical},
        {QStringLiteral("G10"), FieldType::Logical},
        {QStringLiteral("G11"), FieldType::Logical},
        {QStringLiteral("G12"), FieldType::Logical},
        {QStringLiteral("KasaPole"), FieldType::Alpha, 25},
        {QStringLiteral("Kasa"), FieldType::Logical},
        {QStringLiteral("IDKasa"), FieldType::LongInt},
        // the program's own: the ZUS set whose base, without the annual cap,
        // the entry's percentage is taken of (PPK payments); empty: none
        {QStringLiteral("PodstZUS"), FieldType::Alpha, 8},
    };
    // IDSkladnik, AutoInc, is the key; SKLPOD, SKLZUS, SklSQL, KasaPR, Zlecenia and the PS tables
    // carry a LongInt IDSkladnik, and SKLADP, PL, PK and SK carry it as IDSKLADNIK.
    t.primaryKey = {QStringLiteral("IDSkladnik")};
    // The one index is on Nazwa, named after its field.
    t.indexes = {
        {QStringLiteral("Nazwa"), {QStringLiteral("Nazwa")}},
    };
    return t;
}

// SKLADP.DB - components of an employee on a list template, one row per component entry
TableDescription describeSKLADP()
{
    TableDescription t;
    t.name = QStringLiteral("SKLADP");
    t.fileName = QStringLiteral("SKLADP.DB");
    // Each row ties an employee (IDPRAC), a component (IDSKLADNIK) and a list (IDLISTA) by their
    // LongInt ids; LP comes last in the LPLP index, so entries of one list, employee and ObliczWG
    // group sort by it.
    t.fields = {
        {QStringLiteral("IDSP"), FieldType::AutoInc},
        {QStringLiteral("IDPRAC"), FieldType::LongInt},
        {QStringLiteral("IDSKLADNIK"), FieldType::LongInt},
        {QStringLiteral("IDLISTA"), FieldType::LongInt},
        {QStringLiteral("LP"), FieldType::LongInt},
        {QStringLiteral("OBLICZ"), FieldType::Logical},
        {QStringLiteral("ObliczWG"), FieldType::Alpha, 8},
        {QStringLiteral("PODATEK"), FieldType::Logical},
        {QStringLiteral("TYLKOP"), FieldType::Logical},
        {QStringLiteral("ZUS"), FieldType::Logical},
        {QStringLiteral("TYLKOZ"), FieldType::Logical},
        {QStringLiteral("ILOSC"), FieldType::Number},
        {QStringLiteral("STALAIND"), FieldType::Number},
        {QStringLiteral("STAWIND"), FieldType::Number},
        {QStringLiteral("ILEIND"), FieldType::Number},
        {QStringLiteral("Wartosc"), FieldType::Number},
        {QStringLiteral("PROCIND"), FieldType::Number},
        {QStringLiteral("SRODMC"), FieldType::ShortInt},
        {QStringLiteral("SRODROK"), FieldType::ShortInt},
        {QStringLiteral("SRDOMC"), FieldType::ShortInt},
        {QStringLiteral("SRDOROK"), FieldType::ShortInt},
        {QStringLiteral("SROKRES"), FieldType::ShortInt},
        {QStringLiteral("Od"), FieldType::Date},
        {QStringLiteral("Do"), FieldType::Date},
        {QStringLiteral("Dni"), FieldType::LongInt},
        {QStringLiteral("DoliczDO"), FieldType::Alpha, 15},
        {QStringLiteral("MC"), FieldType::ShortInt},
        {QStringLiteral("ROK"), FieldType::ShortInt},
        {QStringLiteral("ZnR"), FieldType::Number},
        {QStringLiteral("ZnP"), FieldType::Number},
        {QStringLiteral("ZnZ"), FieldType::Number},
        {QStringLiteral("ZnO"), FieldType::Number},
        {QStringLiteral("ZnU"), FieldType::Number},
        {QStringLiteral("ZATWIERDZONE"), FieldType::Logical},
    };
    // IDSP, AutoInc, is the key; PLyyyymm uses the same key name and type.
    t.primaryKey = {QStringLiteral("IDSP")};
    // Three non-unique, case-insensitive indexes, each starting with IDLISTA and IDPRAC: LPLP adds
    // ObliczWG and LP, LPS adds IDSKLADNIK, and ListPrac has just the two.
    t.indexes = {
        {QStringLiteral("LPLP"),
            {QStringLiteral("IDLISTA"), QStringLiteral("IDPRAC"), QStringLiteral("ObliczWG"), QStringLiteral("LP")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
        {QStringLiteral("LPS"), {QStringLiteral("IDLISTA"), QStringLiteral("IDPRAC"), QStringLiteral("IDSKLADNIK")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
        {QStringLiteral("ListPrac"), {QStringLiteral("IDLISTA"), QStringLiteral("IDPRAC")}, Uniqueness::NotUnique,
            CaseRule::Insensitive},
    };
    return t;
}

// ListPrac.db - employees assigned to a list, one row per list and employee
TableDescription describeListPrac()
{
    TableDescription t;
    t.name = QStringLiteral("ListPrac");
    t.fileName = QStringLiteral("ListPrac.db");
    // KU and UL are Number fields kept per list and employee; fields of the same names appear in
    // PByyyymm and ROKyyyy.
    t.fields = {
        {QStringLiteral("ID"), FieldType::AutoInc},
        {QStringLiteral("IDPRAC"), FieldType::LongInt},
        {QStringLiteral("IDLISTA"), FieldType::LongInt},
        {QStringLiteral("KU"), FieldType::Number},
        {QStringLiteral("UL"), FieldType::Number},
    };
    // ID, AutoInc, is the key, so rows are not keyed by list and employee.
    t.primaryKey = {QStringLiteral("ID")};
    // iIDLista covers IDLISTA alone and ListPrac the pair IDLISTA, IDPRAC, the same two indexes
    // PByyyymm carries.
    t.indexes = {
        {QStringLiteral("iIDLista"), {QStringLiteral("IDLISTA")}},
        {QStringLiteral("ListPrac"), {QStringLiteral("IDLISTA"), QStringLiteral("IDPRAC")}, Uniqueness::NotUnique,
            CaseRule::Insensitive},
    };
    return t;
}

// TabTypL.db - types of payroll lists
TableDescription describeTabTypL()
{
    TableDescription t;
    t.name = QStringLiteral("TabTypL");
    t.fileName = QStringLiteral("TabTypL.db");
    // TypListy is one letter wide, as are TabListy.TypL and SKLADNIK.TypListy.
    t.fields = {
        {QStringLiteral("TypListy"), FieldType::Alpha, 1},
        {QStringLiteral("Nazwa"), FieldType::Alpha, 30},
    };
    // The letter itself is the key, so the description allows one row per list type letter.
    t.primaryKey = {QStringLiteral("TypListy")};
    return t;
}

// GrOpis.db - descriptions of calculation groups of a list
TableDescription describeGrOpis()
{
    TableDescription t;
    t.name = QStringLiteral("GrOpis");
    t.fileName = QStringLiteral("GrOpis.db");
    // Kolej is a Number here, while the same name is LongInt in the printout tables and ShortInt
    // in SklSQL and MENU.
    t.fields = {
        {QStringLiteral("ObliczWG"), FieldType::Alpha, 5},
        {QStringLiteral("OpisGurpy"), FieldType::Alpha, 50},
        {QStringLiteral("Kolej"), FieldType::Number},
    };
    // No primary key and no index are set.
    return t;
}

// PolaG.DB - fields of the list that formulas and groups may address
TableDescription describePolaG()
{
    TableDescription t;
    t.name = QStringLiteral("PolaG");
    t.fileName = QStringLiteral("PolaG.DB");
    // IDpole is a plain LongInt with neither key nor index, so nothing in the description keeps it
    // unique.
    t.fields = {
        {QStringLiteral("IDpole"), FieldType::LongInt},
        {QStringLiteral("Pole"), FieldType::Alpha, 15},
        {QStringLiteral("Symbol"), FieldType::Alpha, 15},
        {QStringLiteral("Opis"), FieldType::Alpha, 50},
        {QStringLiteral("Typ"), FieldType::Alpha, 2},
    };
    return t;
}

// SklSQL.db - components computed by stored SQL, per employee and list
TableDescription describeSklSQL()
{
    TableDescription t;
    t.name = QStringLiteral("SklSQL");
    t.fileName = QStringLiteral("SklSQL.db");
    // PlikSQL is 150 wide here and 255 wide in MENU.
    t.fields = {
        {QStringLiteral("IDSkladnik"), FieldType::LongInt},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("IDLista"), FieldType::LongInt},
        {QStringLiteral("PlikSQL"), FieldType::Alpha, 150},
        {QStringLiteral("Kiedy"), FieldType::Alpha, 25},
        {QStringLiteral("Kolej"), FieldType::ShortInt},
    };
    // Only IDSkladnik is indexed and there is no primary key, so several rows may share the same
    // component, employee and list.
    t.indexes = {
        {QStringLiteral("iIDSkladnik"), {QStringLiteral("IDSkladnik")}},
    };
    return t;
}

// SKLPOD.DB - income-tax types with their thresholds and rates
TableDescription describeSKLPOD()
{
    TableDescription t;
    t.name = QStringLiteral("SKLPOD");
    t.fileName = QStringLiteral("SKLPOD.DB");
    // Fields are packed two to a line; their order is still the order listed, left to right and
    // line by line, with the five threshold and rate pairs Prog1/Proc1 to Prog5/Proc5 written out
    // by hand.
    t.fields = {
        {QStringLiteral("IDSkladSpec"), FieldType::AutoInc}, {QStringLiteral("IDSkladnik"), FieldType::LongInt},
        {QStringLiteral("Dom"), FieldType::Logical}, {QStringLiteral("Symbol"), FieldType::Alpha, 8},
        {QStringLiteral("Opis"), FieldType::Alpha, 50}, {QStringLiteral("PoleSPR"), FieldType::Alpha, 15},
        {QStringLiteral("Ryczalt"), FieldType::Logical}, {QStringLiteral("ProcPodRycz"), FieldType::Number},
        {QStringLiteral("ProcKosztRycz"), FieldType::Number}, {QStringLiteral("Prog1"), FieldType::Number},
        {QStringLiteral("Proc1"), FieldType::Number}, {QStringLiteral("Prog2"), FieldType::Number},
        {QStringLiteral("Proc2"), FieldType::Number}, {QStringLiteral("Prog3"), FieldType::Number},
        {QStringLiteral("Proc3"), FieldType::Number}, {QStringLiteral("Prog4"), FieldType::Number},
        {QStringLiteral("Proc4"), FieldType::Number}, {QStringLiteral("Prog5"), FieldType::Number},
        {QStringLiteral("Proc5"), FieldType::Number}, {QStringLiteral("A1"), FieldType::Alpha, 15},
        {QStringLiteral("A2"), FieldType::Alpha, 15}, {QStringLiteral("Rok"), FieldType::LongInt},
        {QStringLiteral("MCROK"), FieldType::Logical}, {QStringLiteral("Zaok"), FieldType::Logical},
        {QStringLiteral("ZaokPod"), FieldType::Number}, {QStringLiteral("ZaokPodSp"), FieldType::Alpha, 1},
        {QStringLiteral("ZaokWyn"), FieldType::Number}, {QStringLiteral("ZaokWynSp"), FieldType::Alpha, 1},
        {QStringLiteral("Znak"), FieldType::Alpha, 1}, {QStringLiteral("CzyUbZ"), FieldType::Logical},
        {QStringLiteral("ProcUbZ"), FieldType::Number}, {QStringLiteral("A1uz"), FieldType::Alpha, 15},
        {QStringLiteral("A2uz"), FieldType::Alpha, 15}, {QStringLiteral("KontoPanal"), FieldType::Logical},
        {QStringLiteral("Strona"), FieldType::Alpha, 2}, {QStringLiteral("CzyAP"), FieldType::Logical},
        {QStringLiteral("AP"), FieldType::Alpha, 15}, {QStringLiteral("ZaokP"), FieldType::Logical},
        // the program's own options for today's rules (empty: as before)
        {QStringLiteral("ProcUbZOdl"), FieldType::Number},  // part of the health base deducted from the tax
        {QStringLiteral("UbZOgr"), FieldType::Logical},  // false: the health contribution not lowered to the tax
        {QStringLiteral("ProgWMc"), FieldType::Logical},  // the month's income split at a threshold it crosses
        {QStringLiteral("UlgaMlLimit"), FieldType::Number},  // the youth relief's yearly limit of exempt revenue
        {QStringLiteral("UlgaMlWiek"), FieldType::ShortInt},  // the age on whose birthday the relief ends
    };
    // IDSkladSpec, AutoInc, is the key; SKLZUS uses the same key name, so a key value alone does
    // not say which of the two tables it came from.
    t.primaryKey = {QStringLiteral("IDSkladSpec")};
    // iSymbol on Symbol, the same index SKLZUS carries.
    t.indexes = {
        {QStringLiteral("iSymbol"), {QStringLiteral("Symbol")}},
    };
    return t;
}

// SKLZUS.DB - social insurance contribution components
TableDescription describeSKLZUS()
{
    TableDescription t;
    t.name = QStringLiteral("SKLZUS");
    t.fileName = QStringLiteral("SKLZUS.DB");
    // IDSkladnik is a plain LongInt named like SKLADNIK's key; the program's own fields MinPodst
    // to McPoUrlopie come last.
    t.fields = {
        {QStringLiteral("IDSkladSpec"), FieldType::AutoInc},
        {QStringLiteral("IDSkladnik"), FieldType::LongInt},
        {QStringLiteral("A1"), FieldType::Alpha, 15},
        {QStringLiteral("A2"), FieldType::Alpha, 15},
        {QStringLiteral("Strona"), FieldType::Alpha, 2},
        {QStringLiteral("CzyAP"), FieldType::Logical},
        {QStringLiteral("AP"), FieldType::Alpha, 15},
        {QStringLiteral("KontoPanal"), FieldType::Logical},
        {QStringLiteral("PlaciPracownik"), FieldType::Logical},
        {QStringLiteral("Zaok"), FieldType::Logical},
        {QStringLiteral("Opis"), FieldType::Alpha, 50},
        {QStringLiteral("Symbol"), FieldType::Alpha, 8},
        {QStringLiteral("PolePodst"), FieldType::Alpha, 15},
        {QStringLiteral("PoleSPR"), FieldType::Alpha, 15},
        {QStringLiteral("PoleSPR2"), FieldType::Alpha, 15},
        {QStringLiteral("Znak"), FieldType::Number},
        {QStringLiteral("Proc1"), FieldType::Number},
        {QStringLiteral("Proc2"), FieldType::Number},
        {QStringLiteral("Proc3"), FieldType::Number},
        {QStringLiteral("ZnR"), FieldType::Number},
        {QStringLiteral("ZnP"), FieldType::Number},
        {QStringLiteral("ZnZ"), FieldType::Number},
        {QStringLiteral("ZnO"), FieldType::Number},
        {QStringLiteral("ZnU"), FieldType::Number},
        {QStringLiteral("SymbolPodatku"), FieldType::Alpha, 8},
        {QStringLiteral("FILAR"), FieldType::Alpha, 15},
        {QStringLiteral("ZaokPod"), FieldType::Number},
        {QStringLiteral("ZaokPodSp"), FieldType::Alpha, 1},
        {QStringLiteral("ZaokWyn"), FieldType::Number},
        {QStringLiteral("ZaokWynSp"), FieldType::Alpha, 1},
        {QStringLiteral("BezPK"), FieldType::Logical},
        {QStringLiteral("Ogranicz"), FieldType::Logical},
        // the program's own exemptions of an item (empty: always charged):
        // a monthly base below MinPodst, from the month after a woman reaches
        // WiekK or a man WiekM, and for McPoUrlopie months from the month
        // after the return from maternity, parental or childcare leave
        {QStringLiteral("MinPodst"), FieldType::Number},
        {QStringLiteral("WiekK"), FieldType::ShortInt},
        {QStringLiteral("WiekM"), FieldType::ShortInt},
        {QStringLiteral("McPoUrlopie"), FieldType::ShortInt},
    };
    // IDSkladSpec, AutoInc, is the key, as in SKLPOD.
    t.primaryKey = {QStringLiteral("IDSkladSpec")};
    // iSymbol on the eight-wide Symbol, leaving uniqueness and case to the Index defaults.
    t.indexes = {
        {QStringLiteral("iSymbol"), {QStringLiteral("Symbol")}},
    };
    return t;
}

// SYMZUS.DB - symbols of ZUS component sets
TableDescription describeSYMZUS()
{
    TableDescription t;
    t.name = QStringLiteral("SYMZUS");
    t.fileName = QStringLiteral("SYMZUS.DB");
    // SYMBOL is eight wide, the width of SymbolZUS in SKLADNIK, PLyyyymm and SKyyyy and of
    // SKLADNIK.PodstZUS.
    t.fields = {
        {QStringLiteral("SYMBOL"), FieldType::Alpha, 8},
        {QStringLiteral("OPIS"), FieldType::Alpha, 50},
    };
    // The symbol text itself is the key, so the description allows one row per symbol.
    t.primaryKey = {QStringLiteral("SYMBOL")};
    return t;
}

// POLA.DB - names of list fields usable as targets of components
TableDescription describePOLA()
{
    TableDescription t;
    t.name = QStringLiteral("POLA");
    t.fileName = QStringLiteral("POLA.DB");
    // Pole, Opis and Symbol, with Pole and Symbol fifteen wide; Grupy holds the same three fields
    // in another order.
    t.fields = {
        {QStringLiteral("Pole"), FieldType::Alpha, 15},
        {QStringLiteral("Opis"), FieldType::Alpha, 50},
        {QStringLiteral("Symbol"), FieldType::Alpha, 15},
    };
    // Two indexes named after their fields' role, iSymbol and iOpis, and no primary key.
    t.indexes = {
        {QStringLiteral("iSymbol"), {QStringLiteral("Symbol")}},
        {QStringLiteral("iOpis"), {QStringLiteral("Opis")}},
    };
    // Marked keptByRowNumber; like the other two tables so marked here, Banki and TabEtat, it has
    // no primary key.
    t.keptByRowNumber = true;
    return t;
}

// Grupy.DB - component groups
TableDescription describeGrupy()
{
    TableDescription t;
    t.name = QStringLiteral("Grupy");
    t.fileName = QStringLiteral("Grupy.DB");
    // Same three fields as POLA, with Symbol before Opis.
    t.fields = {
        {QStringLiteral("Pole"), FieldType::Alpha, 15},
        {QStringLiteral("Symbol"), FieldType::Alpha, 15},
        {QStringLiteral("Opis"), FieldType::Alpha, 50},
    };
    // Two indexes, each named exactly like the field it covers; no key and no keptByRowNumber
    // mark.
    t.indexes = {
        {QStringLiteral("Opis"), {QStringLiteral("Opis")}},
        {QStringLiteral("Symbol"), {QStringLiteral("Symbol")}},
    };
    return t;
}

// TabTypS.DB - types of pay components (payment, deduction, contribution …) with their signs
TableDescription describeTabTypS()
{
    TableDescription t;
    t.name = QStringLiteral("TabTypS");
    t.fileName = QStringLiteral("TabTypS.DB");
    // Symbol is one letter wide, the width of the TypSkl fields in SKLADNIK, PLyyyymm and SKyyyy;
    // ZnR, ZnP, ZnZ and ZnO are Numbers, as they are in SKLADNIK, SKLADP and PLyyyymm.
    t.fields = {
        {QStringLiteral("IDTypSkl"), FieldType::AutoInc},
        {QStringLiteral("Symbol"), FieldType::Alpha, 1},
        {QStringLiteral("Nazwa"), FieldType::Alpha, 30},
        {QStringLiteral("ZnRozrach"), FieldType::Alpha, 1},
        {QStringLiteral("ZnPodatek"), FieldType::Alpha, 1},
        {QStringLiteral("ZnZUS"), FieldType::Alpha, 1},
        {QStringLiteral("ZnR"), FieldType::Number},
        {QStringLiteral("ZnP"), FieldType::Number},
        {QStringLiteral("ZnZ"), FieldType::Number},
        {QStringLiteral("ZnO"), FieldType::Number},
        {QStringLiteral("PoleNAG"), FieldType::Alpha, 15},
        {QStringLiteral("SW"), FieldType::Alpha, 2},
    };
    // IDTypSkl, AutoInc, is the key, so rows are not keyed by their one-letter Symbol.
    t.primaryKey = {QStringLiteral("IDTypSkl")};
    return t;
}

// Kasa.db - loan funds
TableDescription describeKasa()
{
    TableDescription t;
    t.name = QStringLiteral("Kasa");
    t.fileName = QStringLiteral("Kasa.db");
    // Wzor1 to Wzor3 are three fifty-wide texts written out one by one; OplataKW and OplataPR are
    // Numbers.
    t.fields = {
        {QStringLiteral("IDKasa"), FieldType::AutoInc},
        {QStringLiteral("Nazwa"), FieldType::Alpha, 50},
        {QStringLiteral("Wzor1"), FieldType::Alpha, 50},
        {QStringLiteral("Wzor2"), FieldType::Alpha, 50},
        {QStringLiteral("Wzor3"), FieldType::Alpha, 50},
        {QStringLiteral("Typ"), FieldType::Alpha, 6},
        {QStringLiteral("OplataKW"), FieldType::Number},
        {QStringLiteral("OplataPR"), FieldType::Number},
    };
    // IDKasa, AutoInc, is the key; SKLADNIK.IDKasa and KasaPR.IDKasa hold it as a LongInt.
    t.primaryKey = {QStringLiteral("IDKasa")};
    return t;
}

// KasaPR.db - loan-fund movements per employee, component, list and month
TableDescription describeKasaPR()
{
    TableDescription t;
    t.name = QStringLiteral("KasaPR");
    t.fileName = QStringLiteral("KasaPR.db");
    // IDKasa, IDPrac, IDSkladnik and IDLista sit side by side as LongInt, with MC and ROK as
    // ShortInt.
    t.fields = {
        {QStringLiteral("IDKasaPR"), FieldType::AutoInc},
        {QStringLiteral("IDKasa"), FieldType::LongInt},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("IDSkladnik"), FieldType::LongInt},
        {QStringLiteral("IDLista"), FieldType::LongInt},
        {QStringLiteral("Wklad"), FieldType::Number},
        {QStringLiteral("Pozyczka"), FieldType::Number},
        {QStringLiteral("Splata"), FieldType::Number},
        {QStringLiteral("Oplata"), FieldType::Number},
        {QStringLiteral("MC"), FieldType::ShortInt},
        {QStringLiteral("ROK"), FieldType::ShortInt},
    };
    // IDKasaPR, AutoInc, is the key and no other index is set.
    t.primaryKey = {QStringLiteral("IDKasaPR")};
    return t;
}

// TABODDZ.DB - branches
TableDescription describeTABODDZ()
{
    // Built by dictionaryTable, so it has its six fields, its key and its Nazwa index; KartaP
    // holds IdOddzial as a LongInt.
    return dictionaryTable(QStringLiteral("TABODDZ"), QStringLiteral("TABODDZ.DB"), QStringLiteral("IdOddzial"));
}

// TabWyd.DB - divisions
TableDescription describeTabWyd()
{
    // Same dictionary layout; KartaP holds IdWydzial as a LongInt.
    return dictionaryTable(QStringLiteral("TabWyd"), QStringLiteral("TabWyd.DB"), QStringLiteral("IdWydzial"));
}

// TabDzial.DB - departments
TableDescription describeTabDzial()
{
    // Same dictionary layout; KartaP holds IdDzial as a LongInt.
    return dictionaryTable(QStringLiteral("TabDzial"), QStringLiteral("TabDzial.DB"), QStringLiteral("IdDzial"));
}

// TabGrZaw.DB - occupational groups
TableDescription describeTabGrZaw()
{
    // Same dictionary layout as the other three, with IdGrZawod as its AutoInc key.
    return dictionaryTable(QStringLiteral("TabGrZaw"), QStringLiteral("TabGrZaw.DB"), QStringLiteral("IdGrZawod"));
}

// TABUS.DB - tax offices
TableDescription describeTABUS()
{
    TableDescription t;
    t.name = QStringLiteral("TABUS");
    t.fileName = QStringLiteral("TABUS.DB");
    // Zasieg is a Memo, the only long text in this table; KartaP and PARAM hold IDUrzad, which
    // field() finds despite the different case.
    t.fields = {
        {QStringLiteral("IdUrzad"), FieldType::AutoInc},
        {QStringLiteral("LpUS"), FieldType::LongInt},
        {QStringLiteral("Nazwa"), FieldType::Alpha, 35},
        {QStringLiteral("Ulica"), FieldType::Alpha, 30},
        {QStringLiteral("Nrdomu"), FieldType::Alpha, 30},
        {QStringLiteral("Miasto"), FieldType::Alpha, 30},
        {QStringLiteral("Kod"), FieldType::Alpha, 6},
        {QStringLiteral("Nrtel"), FieldType::Alpha, 12},
        {QStringLiteral("Powiat"), FieldType::Alpha, 30},
        {QStringLiteral("Gmina"), FieldType::Alpha, 26},
        {QStringLiteral("Wojewodztwo"), FieldType::Alpha, 30},
        {QStringLiteral("Zasieg"), FieldType::Memo},
        {QStringLiteral("Bank"), FieldType::Alpha, 50},
        {QStringLiteral("Rachunek"), FieldType::Alpha, 50},
    };
    // IdUrzad, AutoInc, is the key and no other index is set.
    t.primaryKey = {QStringLiteral("IdUrzad")};
    return t;
}

// Banki.DB - banks
TableDescription describeBanki()
{
    TableDescription t;
    t.name = QStringLiteral("Banki");
    t.fileName = QStringLiteral("Banki.DB");
    // Ten text fields and no number: SYMBOL is eight wide, MASKAKONTO forty.
    t.fields = {
        {QStringLiteral("SYMBOL"), FieldType::Alpha, 8},
        {QStringLiteral("NAZWA"), FieldType::Alpha, 40},
        {QStringLiteral("OSOBA"), FieldType::Alpha, 30},
        {QStringLiteral("TEL1"), FieldType::Alpha, 12},
        {QStringLiteral("TEL2"), FieldType::Alpha, 12},
        {QStringLiteral("MASKAKONTO"), FieldType::Alpha, 40},
        {QStringLiteral("KOD"), FieldType::Alpha, 8},
        {QStringLiteral("MIEJSCOWOSC"), FieldType::Alpha, 24},
        {QStringLiteral("ADRES"), FieldType::Alpha, 30},
        {QStringLiteral("SKRYTKA"), FieldType::Alpha, 5},
    };
    // One index, SYMBOL, named like its field; SYMBOL is not the primary key.
    t.indexes = {
        {QStringLiteral("SYMBOL"), {QStringLiteral("SYMBOL")}},
    };
    // Marked keptByRowNumber, like POLA and TabEtat, and with no primary key.
    t.keptByRowNumber = true;
    return t;
}

// TabEtat.db - codes of working-time fractions
TableDescription describeTabEtat()
{
    TableDescription t;
    t.name = QStringLiteral("TabEtat");
    t.fileName = QStringLiteral("TabEtat.db");
    // Two text fields: KodEtatu six wide, Etat thirty wide.
    t.fields = {
        {QStringLiteral("KodEtatu"), FieldType::Alpha, 6},
        {QStringLiteral("Etat"), FieldType::Alpha, 30},
    };
    // Marked keptByRowNumber, with neither key nor index.
    t.keptByRowNumber = true;
    return t;
}

// Rodzina.DB - family members of an employee
TableDescription describeRodzina()
{
    TableDescription t;
    t.name = QStringLiteral("Rodzina");
    t.fileName = QStringLiteral("Rodzina.DB");
    // Name, address and identity fields for one family member; IDPrac is a plain LongInt, indexed.
    t.fields = {
        {QStringLiteral("IDRodzina"), FieldType::AutoInc},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("Nazwisko"), FieldType::Alpha, 31},
        {QStringLiteral("Imie"), FieldType::Alpha, 22},
        {QStringLiteral("Imie2"), FieldType::Alpha, 22},
        {QStringLiteral("StPok"), FieldType::Alpha, 20},
        {QStringLiteral("PESEL"), FieldType::Alpha, 11},
        {QStringLiteral("SERIANR"), FieldType::Alpha, 9},
        {QStringLiteral("NIP"), FieldType::Alpha, 13},
        {QStringLiteral("Kod"), FieldType::Alpha, 6},
        {QStringLiteral("Miasto"), FieldType::Alpha, 26},
        {QStringLiteral("Ulica"), FieldType::Alpha, 30},
        {QStringLiteral("Nrdomu"), FieldType::Alpha, 7},
        {QStringLiteral("Nrlokalu"), FieldType::Alpha, 7},
        {QStringLiteral("Murodz"), FieldType::Alpha, 26},
        {QStringLiteral("DataUr"), FieldType::Date},
    };
    // IDRodzina, AutoInc, is the key; rows of one employee are reached through iIDPrac.
    t.primaryKey = {QStringLiteral("IDRodzina")};
    t.indexes = {
        {QStringLiteral("iIDPrac"), {QStringLiteral("IDPrac")}},
    };
    return t;
}

// KartaSA.DB - employment history of an employee (position, pay)
TableDescription describeKartaSA()
{
    TableDescription t;
    t.name = QStringLiteral("KartaSA");
    t.fileName = QStringLiteral("KartaSA.DB");
    // OdDnia is a Date and Etat is six wide, the width of TabEtat.KodEtatu; the other texts are
    // twenty-five wide and Kwota is a Number.
    t.fields = {
        {QStringLiteral("IDSA"), FieldType::AutoInc},
        {QStringLiteral("IDPRAC"), FieldType::LongInt},
        {QStringLiteral("OdDnia"), FieldType::Date},
        {QStringLiteral("Wydzial"), FieldType::Alpha, 25},
        {QStringLiteral("Stanowisko"), FieldType::Alpha, 25},
        {QStringLiteral("Funkcja"), FieldType::Alpha, 25},
        {QStringLiteral("Zawod"), FieldType::Alpha, 25},
        {QStringLiteral("Specjalnosc"), FieldType::Alpha, 25},
        {QStringLiteral("Etat"), FieldType::Alpha, 6},
        {QStringLiteral("Forma"), FieldType::Alpha, 25},
        {QStringLiteral("GrupaZ"), FieldType::Alpha, 25},
        {QStringLiteral("Kwota"), FieldType::Number},
    };
    // IDSA, AutoInc, is the key; the index iIDPrac covers IDPRAC, which field() matches whatever
    // its case.
    t.primaryKey = {QStringLiteral("IDSA")};
    t.indexes = {
        {QStringLiteral("iIDPrac"), {QStringLiteral("IDPRAC")}},
    };
    return t;
}

// KartaAB.db - absences of an employee
TableDescription describeKartaAB()
{
    TableDescription t;
    t.name = QStringLiteral("KartaAB");
    t.fileName = QStringLiteral("KartaAB.db");
    // Symbol is three wide, the width of TabAB.Symbol; OD and DO are Dates.
    t.fields = {
        {QStringLiteral("IDAB"), FieldType::AutoInc},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("OD"), FieldType::Date},
        {QStringLiteral("DO"), FieldType::Date},
        {QStringLiteral("Symbol"), FieldType::Alpha, 3},
    };
    // IDAB, AutoInc, is the key; rows of one employee are reached through iIDPrac.
    t.primaryKey = {QStringLiteral("IDAB")};
    t.indexes = {
        {QStringLiteral("iIDPrac"), {QStringLiteral("IDPrac")}},
    };
    return t;
}

// TabAB.db - types of absence
TableDescription describeTabAB()
{
    TableDescription t;
    t.name = QStringLiteral("TabAB");
    t.fileName = QStringLiteral("TabAB.db");
    // Pole is fifteen wide, the width of Pole in POLA, Grupy and PolaG.
    t.fields = {
        {QStringLiteral("IDAB"), FieldType::AutoInc},
        {QStringLiteral("Symbol"), FieldType::Alpha, 3},
        {QStringLiteral("OpisAB"), FieldType::Alpha, 30},
        {QStringLiteral("Pole"), FieldType::Alpha, 15},
    };
    // IDAB, AutoInc, is the key; KodC's index of the same name is on other fields.
    t.primaryKey = {QStringLiteral("IDAB")};
    return t;
}

// KartaBA.DB - medical examinations of an employee
TableDescription describeKartaBA()
{
    TableDescription t;
    t.name = QStringLiteral("KartaBA");
    t.fileName = QStringLiteral("KartaBA.DB");
    // Same layout as KartaUP, field for field, except the key name and Badanie in place of Upraw.
    t.fields = {
        {QStringLiteral("IDBadanie"), FieldType::AutoInc},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("Badanie"), FieldType::Alpha, 50},
        {QStringLiteral("Opis"), FieldType::Alpha, 100},
        {QStringLiteral("WazneOD"), FieldType::Date},
        {QStringLiteral("WazneDO"), FieldType::Date},
    };
    // IDBadanie, AutoInc, is the key.
    t.primaryKey = {QStringLiteral("IDBadanie")};
    t.indexes = {
        {QStringLiteral("iIDPrac"), {QStringLiteral("IDPrac")}},
    };
    return t;
}

// KartaUP.DB - qualifications of an employee
TableDescription describeKartaUP()
{
    TableDescription t;
    t.name = QStringLiteral("KartaUP");
    t.fileName = QStringLiteral("KartaUP.DB");
    // Same layout as KartaBA except the key name and Upraw in place of Badanie.
    t.fields = {
        {QStringLiteral("IDUpraw"), FieldType::AutoInc},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("Upraw"), FieldType::Alpha, 50},
        {QStringLiteral("Opis"), FieldType::Alpha, 100},
        {QStringLiteral("WazneOD"), FieldType::Date},
        {QStringLiteral("WazneDO"), FieldType::Date},
    };
    // IDUpraw, AutoInc, is the key.
    t.primaryKey = {QStringLiteral("IDUpraw")};
    t.indexes = {
        {QStringLiteral("iIDPrac"), {QStringLiteral("IDPrac")}},
    };
    return t;
}

// KartaPop.DB - previous employments of an employee
TableDescription describeKartaPop()
{
    TableDescription t;
    t.name = QStringLiteral("KartaPop");
    t.fileName = QStringLiteral("KartaPop.DB");
    // Inne is a Memo; the day counts UWdni, UBdni, UWokres, W92KPdni and ZW188KPdni are ShortInt,
    // and SWod, SWdo are Dates with the Logical SW between them and PRwSzW.
    t.fields = {
        {QStringLiteral("IDPopZP"), FieldType::AutoInc},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("NazwaPopZP"), FieldType::Alpha, 50},
        {QStringLiteral("ZatrOD"), FieldType::Date},
        {QStringLiteral("ZatrDO"), FieldType::Date},
        {QStringLiteral("Wymiar"), FieldType::Alpha, 25},
        {QStringLiteral("WykPraca"), FieldType::Alpha, 30},
        {QStringLiteral("SposZwol"), FieldType::Alpha, 30},
        {QStringLiteral("OpisZwol"), FieldType::Alpha, 30},
        {QStringLiteral("UWdni"), FieldType::ShortInt},
        {QStringLiteral("UBdni"), FieldType::ShortInt},
        {QStringLiteral("UBpodst"), FieldType::Alpha, 50},
        {QStringLiteral("UWokres"), FieldType::ShortInt},
        {QStringLiteral("W92KPdni"), FieldType::ShortInt},
        {QStringLiteral("ZW188KPdni"), FieldType::ShortInt},
        {QStringLiteral("OkresWyp"), FieldType::Alpha, 20},
        {QStringLiteral("SWod"), FieldType::Date},
        {QStringLiteral("SWdo"), FieldType::Date},
        {QStringLiteral("SW"), FieldType::Logical},
        {QStringLiteral("PRwSzW"), FieldType::Alpha, 30},
        {QStringLiteral("InneUR"), FieldType::Alpha, 80},
        {QStringLiteral("OkresyNS"), FieldType::Alpha, 80},
        {QStringLiteral("ZajWynKOM"), FieldType::Alpha, 50},
        {QStringLiteral("ZajWynKWOTA"), FieldType::Number},
        {QStringLiteral("Inne"), FieldType::Memo},
        {QStringLiteral("TypFirmy"), FieldType::Alpha, 15},
    };
    // IDPopZP, AutoInc, is the key; rows of one employee are reached through iIDPrac.
    t.primaryKey = {QStringLiteral("IDPopZP")};
    t.indexes = {
        {QStringLiteral("iIDPrac"), {QStringLiteral("IDPrac")}},
    };
    return t;
}

// PolaDR.db - user-defined printouts of employee data
TableDescription describePolaDR()
{
    // With ColumnOrder::Kolej the table gets the Kolej field and its single index, also named
    // Kolej.
    TableDescription t = printoutFieldsTable(QStringLiteral("PolaDR"), QStringLiteral("PolaDR.db"), ColumnOrder::Kolej,
        {QStringLiteral("Kolej"), {QStringLiteral("Kolej")}});
    return t;
}

// UZYTKOWN.DB - users of the company
TableDescription describeUZYTKOWN()
{
    TableDescription t;
    t.name = QStringLiteral("UZYTKOWN");
    t.fileName = QStringLiteral("UZYTKOWN.DB");
    // Symbol is eight wide, the width HISTZMIAN.Uzytkownik gives a user; Priorytet is a ShortInt.
    t.fields = {
        {QStringLiteral("IDUzytkownik"), FieldType::AutoInc},
        {QStringLiteral("Symbol"), FieldType::Alpha, 8},
        {QStringLiteral("Haslo"), FieldType::Alpha, 128},
        {QStringLiteral("Nazwisko"), FieldType::Alpha, 25},
        {QStringLiteral("Imie"), FieldType::Alpha, 20},
        {QStringLiteral("Priorytet"), FieldType::ShortInt},
    };
    // IDUzytkownik, AutoInc, is the key; MENU rows hold it as a LongInt and index it with Kolej.
    t.primaryKey = {QStringLiteral("IDUzytkownik")};
    return t;
}

// Zlecenia.DB - work orders
TableDescription describeZlecenia()
{
    TableDescription t;
    t.name = QStringLiteral("Zlecenia");
    t.fileName = QStringLiteral("Zlecenia.DB");
    // IDLista and IDSkladnik tie the order to a list and a component; Symbol is twelve wide, as in
    // ZLyyyymm and ZLyyyy, whose IDZlecenie holds this key.
    t.fields = {
        {QStringLiteral("IDZlecenie"), FieldType::AutoInc},
        {QStringLiteral("IDLista"), FieldType::LongInt},
        {QStringLiteral("IDSkladnik"), FieldType::LongInt},
        {QStringLiteral("Nazwa"), FieldType::Alpha, 50},
        {QStringLiteral("A1"), FieldType::Alpha, 15},
        {QStringLiteral("A2"), FieldType::Alpha, 15},
        {QStringLiteral("Stawka1"), FieldType::Number},
        {QStringLiteral("Stawka2"), FieldType::Number},
        {QStringLiteral("Stawka3"), FieldType::Number},
        {QStringLiteral("StawkaInd"), FieldType::Logical},
        {QStringLiteral("StawkaPoleKP"), FieldType::Alpha, 15},
        {QStringLiteral("Symbol"), FieldType::Alpha, 12},
        {QStringLiteral("Deklaracja"), FieldType::ShortInt},
        {QStringLiteral("SymbolG"), FieldType::Alpha, 2},
        {QStringLiteral("Rodzaj"), FieldType::Alpha, 12},
        {QStringLiteral("Wzorzec"), FieldType::Logical},
    };
    // IDZlecenie, AutoInc, is the key.
    t.primaryKey = {QStringLiteral("IDZlecenie")};
    // One index on Symbol, which is not the key, so it does not by itself keep symbols unique.
    t.indexes = {
        {QStringLiteral("Symbol"), {QStringLiteral("Symbol")}},
    };
    return t;
}

// PRPROP.DB - transfer proposals
TableDescription describePRPROP()
{
    TableDescription t;
    t.name = QStringLiteral("PRPROP");
    t.fileName = QStringLiteral("PRPROP.DB");
    // PRSPR repeats Przepisz, Scal, Symbol, Dowod, Faktura, Saldo, Data and Termin with the same
    // types and widths; Bank1/Rach1 and Bank2/Rach2 are 35 wide, the width of the transfer block's
    // bank fields.
    t.fields = {
        {QStringLiteral("IDProp"), FieldType::AutoInc},
        {QStringLiteral("Przepisz"), FieldType::Logical},
        {QStringLiteral("Scal"), FieldType::Logical},
        {QStringLiteral("Symbol"), FieldType::Alpha, 6},
        {QStringLiteral("Nazwa"), FieldType::Alpha, 60},
        {QStringLiteral("Dowod"), FieldType::Alpha, 12},
        {QStringLiteral("Faktura"), FieldType::Alpha, 12},
        {QStringLiteral("Saldo"), FieldType::Number},
        {QStringLiteral("Data"), FieldType::Date},
        {QStringLiteral("Termin"), FieldType::Date},
        {QStringLiteral("Kod"), FieldType::Alpha, 6},
        {QStringLiteral("Miasto"), FieldType::Alpha, 25},
        {QStringLiteral("Adres"), FieldType::Alpha, 30},
        {QStringLiteral("Bank1"), FieldType::Alpha, 35},
        {QStringLiteral("Rach1"), FieldType::Alpha, 35},
        {QStringLiteral("Bank2"), FieldType::Alpha, 35},
        {QStringLiteral("Rach2"), FieldType::Alpha, 35},
    };
    // IDProp, AutoInc, is the key; PRSPR holds it as a LongInt with its own index.
    t.primaryKey = {QStringLiteral("IDProp")};
    return t;
}

// GRUPYDR.DB - printout definition of the pay summary by groups
TableDescription describeGRUPYDR()
{
    // Built like PolaDR: the Kolej field and one index named Kolej on it.
    TableDescription t = printoutFieldsTable(QStringLiteral("GRUPYDR"), QStringLiteral("GRUPYDR.DB"),
        ColumnOrder::Kolej, {QStringLiteral("Kolej"), {QStringLiteral("Kolej")}});
    return t;
}

// GrupyWZ.db - field catalogue of the printout of the pay summary by groups
TableDescription describeGrupyWZ()
{
    // ColumnOrder::None leaves out Kolej, and the one index, named Opis, covers Opis.
    TableDescription t = printoutFieldsTable(QStringLiteral("GrupyWZ"), QStringLiteral("GrupyWZ.db"), ColumnOrder::None,
        {QStringLiteral("Opis"), {QStringLiteral("Opis")}});
    return t;
}

// M_WM.db - posting sides of account symbols
TableDescription describeM_WM()
{
    TableDescription t;
    t.name = QStringLiteral("M_WM");
    t.fileName = QStringLiteral("M_WM.db");
    // Three fields: the two-letter Str and the ShortInt Wn and Ma.
    t.fields = {
        {QStringLiteral("Str"), FieldType::Alpha, 2},
        {QStringLiteral("Wn"), FieldType::ShortInt},
        {QStringLiteral("Ma"), FieldType::ShortInt},
    };
    // Str is the key, two wide like Strona in SKLADNIK, SKLPOD and SKLZUS and STRT in PKyyyymm and
    // PL01PL.
    t.primaryKey = {QStringLiteral("Str")};
    return t;
}

// PL01PL.DBF - posting orders exported to the accounting program (dBase)
TableDescription describePL01PL()
{
    TableDescription t;
    t.name = QStringLiteral("PL01PL");
    t.fileName = QStringLiteral("PL01PL.DBF");
    // DBase format with a .DBF file name; findFixed still matches the file name with case ignored.
    t.format = StorageFormat::DBase;
    // Twelve fields equal in name, order, type and width to the last twelve of PKyyyymm, NODOW to
    // RODZAJ; TERMIN is eight-wide text here, not a Date.
    t.fields = {
        {QStringLiteral("NODOW"), FieldType::Alpha, 6},
        {QStringLiteral("NOPOZ"), FieldType::ShortInt},
        {QStringLiteral("MCTRA"), FieldType::Alpha, 2},
        {QStringLiteral("KONTO"), FieldType::Alpha, 13},
        {QStringLiteral("STRT"), FieldType::Alpha, 2},
        {QStringLiteral("KWOT"), FieldType::Number},
        {QStringLiteral("TRESC"), FieldType::Alpha, 40},
        {QStringLiteral("BIL"), FieldType::ShortInt},
        {QStringLiteral("DZTRA"), FieldType::Alpha, 2},
        {QStringLiteral("NORACH"), FieldType::Alpha, 15},
        {QStringLiteral("TERMIN"), FieldType::Alpha, 8},
        {QStringLiteral("RODZAJ"), FieldType::Alpha, 1},
    };
    // No primary key and no index are set.
    return t;
}

// DostBank.DBF - bank transfer data (dBase)
TableDescription describeDostBank()
{
    TableDescription t;
    t.name = QStringLiteral("DostBank");
    t.fileName = QStringLiteral("DostBank.DBF");
    // DBase format, like PL01PL.
    t.format = StorageFormat::DBase;
    // IDKONTR, NRWSP and SUMA are Numbers and RACHUNKI a Memo; the W-prefixed fields repeat the
    // address, bank and name fields.
    t.fields = {
        {QStringLiteral("IDKONTR"), FieldType::Number},
        {QStringLiteral("NAZWA"), FieldType::Alpha, 50},
        {QStringLiteral("KOD"), FieldType::Alpha, 6},
        {QStringLiteral("MIASTO"), FieldType::Alpha, 30},
        {QStringLiteral("ULICA"), FieldType::Alpha, 40},
        {QStringLiteral("BANK"), FieldType::Alpha, 50},
        {QStringLiteral("BANKNR"), FieldType::Alpha, 50},
        {QStringLiteral("RACHUNKI"), FieldType::Memo},
        {QStringLiteral("SUMA"), FieldType::Number},
        {QStringLiteral("NRWSP"), FieldType::Number},
        {QStringLiteral("WKOD"), FieldType::Alpha, 6},
        {QStringLiteral("WMIASTO"), FieldType::Alpha, 30},
        {QStringLiteral("WULICA"), FieldType::Alpha, 40},
        {QStringLiteral("WBANK"), FieldType::Alpha, 50},
        {QStringLiteral("WBANKNR"), FieldType::Alpha, 50},
        {QStringLiteral("WNAZWA"), FieldType::Alpha, 50},
    };
    // No primary key and no index are set.
    return t;
}

// PARAM.DB - companies and company parameters, one row per company
TableDescription describePARAM()
{
    TableDescription t;
    t.name = QStringLiteral("PARAM");
    t.fileName = QStringLiteral("PARAM.DB");
    // Program location, so programTables returns it and templateCompanyTables, which keeps company
    // tables only, leaves it out.
    t.location = TableLocation::Program;
    // Fields packed two to a line, read left to right; MCpl, ROKpl, MCks and ROKks are ShortInt
    // here, while the period tables hold fields of those names as LongInt.
    t.fields = {
        {QStringLiteral("Firma"), FieldType::Alpha, 25}, {QStringLiteral("KatalogPP"), FieldType::Alpha, 255},
        {QStringLiteral("NazwaFirmy"), FieldType::Alpha, 80}, {QStringLiteral("NazwaSkr"), FieldType::Alpha, 25},
        {QStringLiteral("PESEL"), FieldType::Alpha, 11}, {QStringLiteral("NIP"), FieldType::Alpha, 10},
        {QStringLiteral("REGON"), FieldType::Alpha, 14}, {QStringLiteral("DO"), FieldType::Alpha, 9},
        {QStringLiteral("Nazwisko"), FieldType::Alpha, 31}, {QStringLiteral("Imie1"), FieldType::Alpha, 22},
        {QStringLiteral("Imie2"), FieldType::Alpha, 22}, {QStringLiteral("DataUR"), FieldType::Date},
        {QStringLiteral("MiejsceUR"), FieldType::Alpha, 26}, {QStringLiteral("Obywatelstwo"), FieldType::Alpha, 22},
        {QStringLiteral("KodRodzUpr"), FieldType::Alpha, 2}, {QStringLiteral("OrganRej"), FieldType::Alpha, 26},
        {QStringLiteral("NrUpaw"), FieldType::Alpha, 25}, {QStringLiteral("DataWydaniaUpr"), FieldType::Date},
        {QStringLiteral("DataRozpDzial"), FieldType::Date}, {QStringLiteral("Kod"), FieldType::Alpha, 6},
        {QStringLiteral("Miejscowosc"), FieldType::Alpha, 26}, {QStringLiteral("Gmina"), FieldType::Alpha, 26},
        {QStringLiteral("Powiat"), FieldType::Alpha, 26}, {QStringLiteral("Ulica"), FieldType::Alpha, 30},
        {QStringLiteral("Dom"), FieldType::Alpha, 8}, {QStringLiteral("Lokal"), FieldType::Alpha, 8},
        {QStringLiteral("Tel"), FieldType::Alpha, 12}, {QStringLiteral("Fax"), FieldType::Alpha, 12},
        {QStringLiteral("Email"), FieldType::Alpha, 30}, {QStringLiteral("JednZUS"), FieldType::Alpha, 25},
        {QStringLiteral("Budzet"), FieldType::Logical}, {QStringLiteral("OsobaPrawna"), FieldType::Logical},
        {QStringLiteral("OrganZal"), FieldType::Alpha, 35}, {QStringLiteral("PodlegaWpis"), FieldType::Logical},
        {QStringLiteral("Bank"), FieldType::Alpha, 40}, {QStringLiteral("NrRach"), FieldType::Alpha, 50},
        {QStringLiteral("Bank2"), FieldType::Alpha, 40}, {QStringLiteral("NrRach2"), FieldType::Alpha, 50},
        {QStringLiteral("MCpl"), FieldType::ShortInt}, {QStringLiteral("ROKpl"), FieldType::ShortInt},
        {QStringLiteral("MCks"), FieldType::ShortInt}, {QStringLiteral("ROKks"), FieldType::ShortInt},
        {QStringLiteral("FKKat"), FieldType::Alpha, 100}, {QStringLiteral("SymFK"), FieldType::Alpha, 2},
        {QStringLiteral("A1"), FieldType::Alpha, 15}, {QStringLiteral("A2"), FieldType::Alpha, 15},
        {QStringLiteral("KRAJ"), FieldType::Alpha, 20}, {QStringLiteral("WOJ"), FieldType::Alpha, 40},
        {QStringLiteral("IDUrzad"), FieldType::LongInt}, {QStringLiteral("IDSkladnikD"), FieldType::LongInt},
        {QStringLiteral("IDPracD"), FieldType::LongInt}, {QStringLiteral("IDListaD"), FieldType::LongInt},
        {QStringLiteral("KodKCH"), FieldType::Alpha, 3}, {QStringLiteral("WynNaj"), FieldType::Number},
        {QStringLiteral("WynSred"), FieldType::Number}, {QStringLiteral("OgraniczFUS"), FieldType::Number},
        {QStringLiteral("DniArch"), FieldType::ShortInt},  // the program's own: days a data copy is kept
    };
    // No primary key and no index are set.
    return t;
}

// POLAWZ.DB - catalogue of the fields that may be filtered on and printed
TableDescription describePOLAWZ()
{
    // The field catalogue layout without Kolej, with its one index iOpis on Opis.
    TableDescription t = printoutFieldsTable(QStringLiteral("POLAWZ"), QStringLiteral("POLAWZ.DB"), ColumnOrder::None,
        {QStringLiteral("iOpis"), {QStringLiteral("Opis")}});
    // Set after the helper returns, replacing the location printoutFieldsTable left in place.
    t.location = TableLocation::Program;
    return t;
}

// KodA.DB - ZUS code dictionary, top level
TableDescription describeKodA()
{
    TableDescription t;
    t.name = QStringLiteral("KodA");
    t.fileName = QStringLiteral("KodA.DB");
    t.location = TableLocation::Program;
    // IDA is a LongInt, not AutoInc, so its values come from whatever is written.
    t.fields = {
        {QStringLiteral("IDA"), FieldType::LongInt},
        {QStringLiteral("OPIS"), FieldType::Alpha, 80},
    };
    // IDA alone is the key of the top level.
    t.primaryKey = {QStringLiteral("IDA")};
    return t;
}

// KodB.DB - ZUS code dictionary, second level
TableDescription describeKodB()
{
    TableDescription t;
    t.name = QStringLiteral("KodB");
    t.fileName = QStringLiteral("KodB.DB");
    t.location = TableLocation::Program;
    // IDA repeats the top level's key and IDB numbers the rows below it.
    t.fields = {
        {QStringLiteral("IDA"), FieldType::LongInt},
        {QStringLiteral("IDB"), FieldType::LongInt},
        {QStringLiteral("OPIS"), FieldType::Alpha, 80},
    };
    // The pair IDA, IDB is the key, so an IDB number may repeat under a different IDA.
    t.primaryKey = {QStringLiteral("IDA"), QStringLiteral("IDB")};
    // iIDA covers the first key field alone.
    t.indexes = {
        {QStringLiteral("iIDA"), {QStringLiteral("IDA")}},
    };
    return t;
}

// KodC.DB - ZUS code dictionary, codes
TableDescription describeKodC()
{
    TableDescription t;
    t.name = QStringLiteral("KodC");
    t.fileName = QStringLiteral("KodC.DB");
    t.location = TableLocation::Program;
    // Each code row carries both higher levels' numbers, IDA and IDB.
    t.fields = {
        {QStringLiteral("IDA"), FieldType::LongInt},
        {QStringLiteral("IDB"), FieldType::LongInt},
        {QStringLiteral("KOD"), FieldType::Alpha, 10},
        {QStringLiteral("OPIS"), FieldType::Alpha, 250},
    };
    // No primary key; the index IDAB, non-unique and case-insensitive, covers IDA and IDB and
    // shares only its name with TabAB's field IDAB.
    t.indexes = {
        {QStringLiteral("IDAB"), {QStringLiteral("IDA"), QStringLiteral("IDB")}, Uniqueness::NotUnique,
            CaseRule::Insensitive},
    };
    return t;
}

// PAyyyymm - payroll list headers of the month
TableDescription describePAyyyymm()
{
    TableDescription t;
    // Placeholder name and file name: catalog::periodTable replaces the name with the dated one
    // and the file name with that name plus ".db", and `family` tells periodTemplate which
    // template this is.
    t.name = QStringLiteral("PAyyyymm");
    t.fileName = QStringLiteral("PAyyyymm");
    t.family = PeriodFamily::PA;
    // Fifteen of TabListy's fields with their widths, Symbol moved up to second; IdLista is a
    // plain LongInt, not AutoInc.
    t.fields = {
        {QStringLiteral("IdLista"), FieldType::LongInt},
        {QStringLiteral("Symbol"), FieldType::Alpha, 12},
        {QStringLiteral("Nazwa"), FieldType::Alpha, 50},
        {QStringLiteral("MCpl"), FieldType::LongInt},
        {QStringLiteral("ROKpl"), FieldType::LongInt},
        {QStringLiteral("MCkoszt"), FieldType::LongInt},
        {QStringLiteral("ROKkoszt"), FieldType::LongInt},
        {QStringLiteral("DataWyp"), FieldType::Date},
        {QStringLiteral("TypL"), FieldType::Alpha, 1},
        {QStringLiteral("Stala"), FieldType::Logical},
        {QStringLiteral("Oznacz1"), FieldType::Logical},
        {QStringLiteral("Oznacz2"), FieldType::Logical},
        {QStringLiteral("Oznacz3"), FieldType::Logical},
        {QStringLiteral("A1"), FieldType::Alpha, 15},
        {QStringLiteral("A2"), FieldType::Alpha, 15},
    };
    // IdLista is the key, so a month's table holds one header per list.
    t.primaryKey = {QStringLiteral("IdLista")};
    // The only description in the catalogue that sets defaults: Stala starts as true.
    t.defaults = {{QStringLiteral("Stala"), true}};
    return t;
}

// PByyyymm - per employee and list totals of the month
TableDescription describePByyyymm()
{
    TableDescription t;
    t.name = QStringLiteral("PByyyymm");
    t.fileName = QStringLiteral("PByyyymm");
    t.family = PeriodFamily::PB;
    // ID is a plain LongInt here, while ROKyyyy, which repeats most of these fields, makes its ID
    // AutoInc.
    t.fields = {
        {QStringLiteral("ID"), FieldType::LongInt},
        {QStringLiteral("IDPRAC"), FieldType::LongInt},
        {QStringLiteral("IDLISTA"), FieldType::LongInt},
        {QStringLiteral("ZASADNICZA"), FieldType::Number},
        {QStringLiteral("DODATKI"), FieldType::Number},
        {QStringLiteral("ZASILKI"), FieldType::Number},
        {QStringLiteral("BRUTTO"), FieldType::Number},
        {QStringLiteral("PODSTAWA"), FieldType::Number},
        {QStringLiteral("KU"), FieldType::Number},
        {QStringLiteral("FePR"), FieldType::Number},
        {QStringLiteral("FrPR"), FieldType::Number},
        {QStringLiteral("FcPR"), FieldType::Number},
        {QStringLiteral("FP"), FieldType::Number},
        {QStringLiteral("FGSS"), FieldType::Number},
        {QStringLiteral("ZUSPR"), FieldType::Number},
        {QStringLiteral("DOCHOP"), FieldType::Number},
        {QStringLiteral("UL"), FieldType::Number},
        {QStringLiteral("PodstUZ"), FieldType::Number},
        {QStringLiteral("UbZDR"), FieldType::Number},
        {QStringLiteral("PFRON"), FieldType::Number},
        {QStringLiteral("Orodz"), FieldType::Number},
        {QStringLiteral("Zrodz"), FieldType::Number},
        {QStringLiteral("Zwych"), FieldType::Number},
        {QStringLiteral("Opiel"), FieldType::Number},
        {QStringLiteral("Zpiel"), FieldType::Number},
        {QStringLiteral("ODLICZENIA"), FieldType::Number},
        {QStringLiteral("ZALICZKA"), FieldType::Number},
        {QStringLiteral("NETTO"), FieldType::Number},
        {QStringLiteral("POTRACENIA"), FieldType::Number},
        {QStringLiteral("ZALWYN"), FieldType::Number},
        {QStringLiteral("RAZEMPOTR"), FieldType::Number},
        {QStringLiteral("DOWYPLATY"), FieldType::Number},
        {QStringLiteral("PodstFE"), FieldType::Number},
        {QStringLiteral("PodstFR"), FieldType::Number},
        {QStringLiteral("PodstFC"), FieldType::Number},
        {QStringLiteral("FeZP"), FieldType::Number},
        {QStringLiteral("FrZP"), FieldType::Number},
        {QStringLiteral("FwZP"), FieldType::Number},
        {QStringLiteral("ZUSZP"), FieldType::Number},
        {QStringLiteral("DUZ"), FieldType::Number},
        {QStringLiteral("DUP"), FieldType::Number},
        {QStringLiteral("SKLUZ"), FieldType::Number},
        {QStringLiteral("SKLUP"), FieldType::Number},
        {QStringLiteral("REFUND"), FieldType::Number},
        {QStringLiteral("DOZAPL"), FieldType::Number},
        {QStringLiteral("KodSwPrz"), FieldType::Alpha, 3},
        {QStringLiteral("OdSwPrz"), FieldType::Alpha, 4},
        {QStringLiteral("DoSwPrz"), FieldType::Alpha, 4},
        {QStringLiteral("DniSwPrz"), FieldType::Number},
        {QStringLiteral("KodChor"), FieldType::Alpha, 2},
        {QStringLiteral("KwotaSwPrz"), FieldType::Number},
        {QStringLiteral("UbPrac"), FieldType::Number},
        {QStringLiteral("FemD"), FieldType::Number},
        {QStringLiteral("FreD"), FieldType::Number},
        {QStringLiteral("FchD"), FieldType::Number},
        {QStringLiteral("FwyD"), FieldType::Number},
        {QStringLiteral("Inne1"), FieldType::Number},
        {QStringLiteral("Inne2"), FieldType::Number},
        {QStringLiteral("Inne3"), FieldType::Number},
        {QStringLiteral("Inne4"), FieldType::Number},
        // the program's own: the revenue exempt from tax (the youth relief)
        {QStringLiteral("PrzychZw"), FieldType::Number},
    };
    // ID is the key.
    t.primaryKey = {QStringLiteral("ID")};
    // iIDLista and ListPrac on IDLISTA, IDPRAC, the same two indexes the ListPrac table carries.
    t.indexes = {
        {QStringLiteral("iIDLista"), {QStringLiteral("IDLISTA")}},
        {QStringLiteral("ListPrac"), {QStringLiteral("IDLISTA"), QStringLiteral("IDPRAC")}, Uniqueness::NotUnique,
            CaseRule::Insensitive},
    };
    return t;
}

// PLyyyymm - component entries of the month
TableDescription describePLyyyymm()
{
    TableDescription t;
    t.name = QStringLiteral("PLyyyymm");
    t.fileName = QStringLiteral("PLyyyymm");
    t.family = PeriodFamily::PL;
    // Repeats SKLADP's entry fields and flags, adds the amounts KwotaA, KwotaB, KwotaPom and
    // KwotaC, the pay and cost periods and settings taken from the component; A1skl to A2pr are
    // fifteen wide.
    t.fields = {
        {QStringLiteral("IDSP"), FieldType::AutoInc},
        {QStringLiteral("IDPRAC"), FieldType::LongInt},
        {QStringLiteral("IDSKLADNIK"), FieldType::LongInt},
        {QStringLiteral("IDLISTA"), FieldType::LongInt},
        {QStringLiteral("ObliczWG"), FieldType::Alpha, 8},
        {QStringLiteral("LP"), FieldType::LongInt},
        {QStringLiteral("PODATEK"), FieldType::Logical},
        {QStringLiteral("TYLKOP"), FieldType::Logical},
        {QStringLiteral("ZUS"), FieldType::Logical},
        {QStringLiteral("TYLKOZ"), FieldType::Logical},
        {QStringLiteral("KwotaA"), FieldType::Number},
        {QStringLiteral("ILOSC"), FieldType::Number},
        {QStringLiteral("KwotaB"), FieldType::Number},
        {QStringLiteral("STALAIND"), FieldType::Number},
        {QStringLiteral("STAWIND"), FieldType::Number},
        {QStringLiteral("ILEIND"), FieldType::Number},
        {QStringLiteral("KwotaPom"), FieldType::Number},
        {QStringLiteral("PROCIND"), FieldType::Number},
        {QStringLiteral("KwotaC"), FieldType::Number},
        {QStringLiteral("SRODMC"), FieldType::ShortInt},
        {QStringLiteral("SRODROK"), FieldType::ShortInt},
        {QStringLiteral("SRDOMC"), FieldType::ShortInt},
        {QStringLiteral("SRDOROK"), FieldType::ShortInt},
        {QStringLiteral("SROKRES"), FieldType::ShortInt},
        {QStringLiteral("MCpl"), FieldType::LongInt},
        {QStringLiteral("ROKpl"), FieldType::LongInt},
        {QStringLiteral("MCkoszt"), FieldType::LongInt},
        {QStringLiteral("ROKkoszt"), FieldType::LongInt},
        {QStringLiteral("ZnR"), FieldType::Number},
        {QStringLiteral("ZnP"), FieldType::Number},
        {QStringLiteral("ZnZ"), FieldType::Number},
        {QStringLiteral("ZnO"), FieldType::Number},
        {QStringLiteral("ZATWIERDZONE"), FieldType::Logical},
        {QStringLiteral("TypSkl"), FieldType::Alpha, 1},
        {QStringLiteral("PoleNag"), FieldType::Alpha, 15},
        {QStringLiteral("SymbolPodatku"), FieldType::Alpha, 8},
        {QStringLiteral("SymbolZUS"), FieldType::Alpha, 8},
        {QStringLiteral("WYPLACANE"), FieldType::Logical},
        {QStringLiteral("A1skl"), FieldType::Alpha, 15},
        {QStringLiteral("A2skl"), FieldType::Alpha, 15},
        {QStringLiteral("A1pr"), FieldType::Alpha, 15},
        {QStringLiteral("A2pr"), FieldType::Alpha, 15},
        {QStringLiteral("Wn"), FieldType::Alpha, 15},
        {QStringLiteral("Ma"), FieldType::Alpha, 15},
        {QStringLiteral("OD"), FieldType::Date},
        {QStringLiteral("DO"), FieldType::Date},
        {QStringLiteral("DNI"), FieldType::LongInt},
        {QStringLiteral("Pracownik"), FieldType::Logical},
        {QStringLiteral("CzyUbZDR"), FieldType::Logical},
        {QStringLiteral("ZnU"), FieldType::Number},
    };
    // IDSP, AutoInc, is the key, with the same name and type as in SKLADP.
    t.primaryKey = {QStringLiteral("IDSP")};
    // LPS matches SKLADP's LPS, but this table's ListPrac has the four fields SKLADP calls LPLP,
    // so an index name does not say the same fields from table to table.
    t.indexes = {
        {QStringLiteral("iIDLista"), {QStringLiteral("IDLISTA")}},
        {QStringLiteral("LPS"), {QStringLiteral("IDLISTA"), QStringLiteral("IDPRAC"), QStringLiteral("IDSKLADNIK")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
        {QStringLiteral("ListPrac"),
            {QStringLiteral("IDLISTA"), QStringLiteral("IDPRAC"), QStringLiteral("ObliczWG"), QStringLiteral("LP")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
    };
    return t;
}

// PKyyyymm - posting order lines of the month
TableDescription describePKyyyymm()
{
    TableDescription t;
    t.name = QStringLiteral("PKyyyymm");
    t.fileName = QStringLiteral("PKyyyymm");
    t.family = PeriodFamily::PK;
    // The A-prefixed text fields are thirteen wide here, the width of KONTO, while PLyyyymm holds
    // A1skl to A2pr at fifteen.
    t.fields = {
        {QStringLiteral("IDPK"), FieldType::AutoInc},
        {QStringLiteral("IDLISTA"), FieldType::LongInt},
        {QStringLiteral("IDSKLADNIK"), FieldType::LongInt},
        {QStringLiteral("A1"), FieldType::Alpha, 13},
        {QStringLiteral("A2"), FieldType::Alpha, 13},
        {QStringLiteral("A1skl"), FieldType::Alpha, 13},
        {QStringLiteral("A2skl"), FieldType::Alpha, 13},
        {QStringLiteral("A1pr"), FieldType::Alpha, 13},
        {QStringLiteral("A2pr"), FieldType::Alpha, 13},
        {QStringLiteral("A1odd"), FieldType::Alpha, 13},
        {QStringLiteral("A1wyd"), FieldType::Alpha, 13},
        {QStringLiteral("A1dzial"), FieldType::Alpha, 13},
        {QStringLiteral("A1grzaw"), FieldType::Alpha, 13},
        {QStringLiteral("MCks"), FieldType::LongInt},
        {QStringLiteral("ROKks"), FieldType::LongInt},
        {QStringLiteral("NODOW"), FieldType::Alpha, 6},
        {QStringLiteral("NOPOZ"), FieldType::ShortInt},
        {QStringLiteral("MCTRA"), FieldType::Alpha, 2},
        {QStringLiteral("KONTO"), FieldType::Alpha, 13},
        {QStringLiteral("STRT"), FieldType::Alpha, 2},
        {QStringLiteral("KWOT"), FieldType::Number},
        {QStringLiteral("TRESC"), FieldType::Alpha, 40},
        {QStringLiteral("BIL"), FieldType::ShortInt},
        {QStringLiteral("DZTRA"), FieldType::Alpha, 2},
        {QStringLiteral("NORACH"), FieldType::Alpha, 15},
        {QStringLiteral("TERMIN"), FieldType::Alpha, 8},
        {QStringLiteral("RODZAJ"), FieldType::Alpha, 1},
    };
    // IDPK, AutoInc, is the key.
    t.primaryKey = {QStringLiteral("IDPK")};
    // NdNp covers NODOW and NOPOZ, non-unique and case-insensitive, beside single-field indexes on
    // IDLISTA and IDSKLADNIK.
    t.indexes = {
        {QStringLiteral("iIDLISTA"), {QStringLiteral("IDLISTA")}},
        {QStringLiteral("iIDSKLADNIK"), {QStringLiteral("IDSKLADNIK")}},
        {QStringLiteral("NdNp"), {QStringLiteral("NODOW"), QStringLiteral("NOPOZ")}, Uniqueness::NotUnique,
            CaseRule::Insensitive},
    };
    return t;
}

// ZLyyyymm - work-order entries of the month
TableDescription describeZLyyyymm()
{
    TableDescription t;
    t.name = QStringLiteral("ZLyyyymm");
    t.fileName = QStringLiteral("ZLyyyymm");
    t.family = PeriodFamily::ZLmc;
    // OdGodz and DoGodz here and their copies in ZLyyyy are the catalogue's only Time fields.
    t.fields = {
        {QStringLiteral("IDZlecPrac"), FieldType::AutoInc},
        {QStringLiteral("IDZlecenie"), FieldType::LongInt},
        {QStringLiteral("Symbol"), FieldType::Alpha, 12},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("Ilosc"), FieldType::Number},
        {QStringLiteral("OdDnia"), FieldType::Date},
        {QStringLiteral("DoDnia"), FieldType::Date},
        {QStringLiteral("Dni"), FieldType::ShortInt},
        {QStringLiteral("OdGodz"), FieldType::Time},
        {QStringLiteral("DoGodz"), FieldType::Time},
        {QStringLiteral("Godzin"), FieldType::ShortInt},
        {QStringLiteral("Stawka"), FieldType::Number},
        {QStringLiteral("Wartosc"), FieldType::Number},
        {QStringLiteral("Jm"), FieldType::Alpha, 6},
        {QStringLiteral("Uwagi"), FieldType::Alpha, 30},
        {QStringLiteral("OdDx"), FieldType::ShortInt},
        {QStringLiteral("DoDx"), FieldType::ShortInt},
        {QStringLiteral("SymbolG"), FieldType::Alpha, 2},
    };
    // IDZlecPrac, AutoInc, is the key; one index on IDPrac.
    t.primaryKey = {QStringLiteral("IDZlecPrac")};
    t.indexes = {
        {QStringLiteral("iIDPrac"), {QStringLiteral("IDPrac")}},
    };
    return t;
}

// ZLyyyy - work-order entries of the year
TableDescription describeZLyyyy()
{
    TableDescription t;
    t.name = QStringLiteral("ZLyyyy");
    t.fileName = QStringLiteral("ZLyyyy");
    t.family = PeriodFamily::ZLrok;
    // The first twenty fields; ZlecenieSymbol and ZlecenieOpis and SYMBOLG (in upper case here)
    // set it apart from ZLyyyymm.
    t.fields = {
        {QStringLiteral("IDZlecPrac"), FieldType::AutoInc},
        {QStringLiteral("IDZlecenie"), FieldType::LongInt},
        {QStringLiteral("Symbol"), FieldType::Alpha, 12},
        {QStringLiteral("ZlecenieSymbol"), FieldType::Alpha, 6},
        {QStringLiteral("ZlecenieOpis"), FieldType::Alpha, 30},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("Ilosc"), FieldType::Number},
        {QStringLiteral("OdDnia"), FieldType::Date},
        {QStringLiteral("DoDnia"), FieldType::Date},
        {QStringLiteral("Dni"), FieldType::ShortInt},
        {QStringLiteral("OdGodz"), FieldType::Time},
        {QStringLiteral("DoGodz"), FieldType::Time},
        {QStringLiteral("Godzin"), FieldType::ShortInt},
        {QStringLiteral("Stawka"), FieldType::Number},
        {QStringLiteral("Wartosc"), FieldType::Number},
        {QStringLiteral("Jm"), FieldType::Alpha, 6},
        {QStringLiteral("Uwagi"), FieldType::Alpha, 30},
        {QStringLiteral("OdDx"), FieldType::ShortInt},
        {QStringLiteral("DoDx"), FieldType::ShortInt},
        {QStringLiteral("SYMBOLG"), FieldType::Alpha, 2},
    };
    // one field per day of the month, "1" to "31"
    t.fields.append(numberedFields(QString(), 1, 31, FieldType::Alpha, 2));
    // Rok and MC are appended after the thirty-one day fields, so they are the last two of the
    // table's fifty-three columns.
    t.fields.append(
        QList<Field>{{QStringLiteral("Rok"), FieldType::ShortInt}, {QStringLiteral("MC"), FieldType::ShortInt}});
    t.primaryKey = {QStringLiteral("IDZlecPrac")};
    // Two four-field indexes, each ending in Rok, MC and a third field, plus single-field indexes
    // on IDZlecenie and IDPrac.
    t.indexes = {
        {QStringLiteral("IDZlecenieRMIDPrac"),
            {QStringLiteral("IDZlecenie"), QStringLiteral("Rok"), QStringLiteral("MC"), QStringLiteral("IDPrac")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
        {QStringLiteral("IDPracRMSymbol"),
            {QStringLiteral("IDPrac"), QStringLiteral("Rok"), QStringLiteral("MC"), QStringLiteral("Symbol")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
        {QStringLiteral("iIDZlecenie"), {QStringLiteral("IDZlecenie")}},
        {QStringLiteral("iIDPrac"), {QStringLiteral("IDPrac")}},
    };
    return t;
}

// ROKyyyy - annual register, totals per list and employee
TableDescription describeROKyyyy()
{
    TableDescription t;
    t.name = QStringLiteral("ROKyyyy");
    t.fileName = QStringLiteral("ROKyyyy");
    t.family = PeriodFamily::ROK;
    // Most fields repeat PByyyymm's, with ID made AutoInc; the pay and cost periods MCpl, ROKpl,
    // MCks and ROKks follow before PrzychZw.
    t.fields = {
        {QStringLiteral("ID"), FieldType::AutoInc},
        {QStringLiteral("IDPRAC"), FieldType::LongInt},
        {QStringLiteral("IDLISTA"), FieldType::LongInt},
        {QStringLiteral("ZASADNICZA"), FieldType::Number},
        {QStringLiteral("DODATKI"), FieldType::Number},
        {QStringLiteral("ZASILKI"), FieldType::Number},
        {QStringLiteral("BRUTTO"), FieldType::Number},
        {QStringLiteral("PODSTAWA"), FieldType::Number},
        {QStringLiteral("KU"), FieldType::Number},
        {QStringLiteral("PodstUZ"), FieldType::Number},
        {QStringLiteral("PodstFE"), FieldType::Number},
        {QStringLiteral("PodstFR"), FieldType::Number},
        {QStringLiteral("PodstFC"), FieldType::Number},
        {QStringLiteral("FePR"), FieldType::Number},
        {QStringLiteral("FrPR"), FieldType::Number},
        {QStringLiteral("FcPR"), FieldType::Number},
        {QStringLiteral("FP"), FieldType::Number},
        {QStringLiteral("FGSS"), FieldType::Number},
        {QStringLiteral("ZUSPR"), FieldType::Number},
        {QStringLiteral("DOCHOP"), FieldType::Number},
        {QStringLiteral("UL"), FieldType::Number},
        {QStringLiteral("UbZDR"), FieldType::Number},
        {QStringLiteral("PFRON"), FieldType::Number},
        {QStringLiteral("Orodz"), FieldType::Number},
        {QStringLiteral("Zrodz"), FieldType::Number},
        {QStringLiteral("Zwych"), FieldType::Number},
        {QStringLiteral("Opiel"), FieldType::Number},
        {QStringLiteral("Zpiel"), FieldType::Number},
        {QStringLiteral("ODLICZENIA"), FieldType::Number},
        {QStringLiteral("ZALICZKA"), FieldType::Number},
        {QStringLiteral("NETTO"), FieldType::Number},
        {QStringLiteral("POTRACENIA"), FieldType::Number},
        {QStringLiteral("ZALWYN"), FieldType::Number},
        {QStringLiteral("RAZEMPOTR"), FieldType::Number},
        {QStringLiteral("DOWYPLATY"), FieldType::Number},
        {QStringLiteral("FeZP"), FieldType::Number},
        {QStringLiteral("FrZP"), FieldType::Number},
        {QStringLiteral("FwZP"), FieldType::Number},
        {QStringLiteral("ZUSZP"), FieldType::Number},
        {QStringLiteral("DUZ"), FieldType::Number},
        {QStringLiteral("DUP"), FieldType::Number},
        {QStringLiteral("SKLUZ"), FieldType::Number},
        {QStringLiteral("SKLUP"), FieldType::Number},
        {QStringLiteral("REFUND"), FieldType::Number},
        {QStringLiteral("DOZAPL"), FieldType::Number},
        {QStringLiteral("KodSwPrz"), FieldType::Alpha, 3},
        {QStringLiteral("OdSwPrz"), FieldType::Alpha, 4},
        {QStringLiteral("DoSwPrz"), FieldType::Alpha, 4},
        {QStringLiteral("DniSwPrz"), FieldType::Number},
        {QStringLiteral("KodChor"), FieldType::Alpha, 2},
        {QStringLiteral("KwotaSwPrz"), FieldType::Number},
        {QStringLiteral("UbPrac"), FieldType::Number},
        {QStringLiteral("FemD"), FieldType::Number},
        {QStringLiteral("FreD"), FieldType::Number},
        {QStringLiteral("FchD"), FieldType::Number},
        {QStringLiteral("FwyD"), FieldType::Number},
        {QStringLiteral("Inne1"), FieldType::Number},
        {QStringLiteral("Inne2"), FieldType::Number},
        {QStringLiteral("Inne3"), FieldType::Number},
        {QStringLiteral("Inne4"), FieldType::Number},
        {QStringLiteral("MCpl"), FieldType::LongInt},
        {QStringLiteral("ROKpl"), FieldType::LongInt},
        {QStringLiteral("MCks"), FieldType::LongInt},
        {QStringLiteral("ROKks"), FieldType::LongInt},
        // the program's own: the revenue exempt from tax (the youth relief)
        {QStringLiteral("PrzychZw"), FieldType::Number},
    };
    t.primaryKey = {QStringLiteral("ID")};
    // ListPrac and iIDPRAC both end in ROKpl, MCpl, so an employee's rows of one list sort by pay
    // period.
    t.indexes = {
        {QStringLiteral("iIDLista"), {QStringLiteral("IDLISTA")}},
        {QStringLiteral("ListPrac"),
            {QStringLiteral("IDLISTA"), QStringLiteral("IDPRAC"), QStringLiteral("ROKpl"), QStringLiteral("MCpl")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
        {QStringLiteral("iIDPRAC"), {QStringLiteral("IDPRAC"), QStringLiteral("ROKpl"), QStringLiteral("MCpl")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
    };
    return t;
}

// PRyyyy - annual register, amounts by wage type per list, employee and period
TableDescription describePRyyyy()
{
    TableDescription t;
    t.name = QStringLiteral("PRyyyy");
    t.fileName = QStringLiteral("PRyyyy");
    t.family = PeriodFamily::PR;
    // P and P0 to P20 are twenty-two Number fields written out one by one, as are SG1 to SG12 and
    // SGX at the end.
    t.fields = {
        {QStringLiteral("IDPR"), FieldType::AutoInc},
        {QStringLiteral("IDPRAC"), FieldType::LongInt},
        {QStringLiteral("IDLISTA"), FieldType::LongInt},
        {QStringLiteral("MCks"), FieldType::LongInt},
        {QStringLiteral("ROKks"), FieldType::LongInt},
        {QStringLiteral("MCpl"), FieldType::LongInt},
        {QStringLiteral("ROKpl"), FieldType::LongInt},
        {QStringLiteral("P"), FieldType::Number},
        {QStringLiteral("P0"), FieldType::Number},
        {QStringLiteral("P1"), FieldType::Number},
        {QStringLiteral("P2"), FieldType::Number},
        {QStringLiteral("P3"), FieldType::Number},
        {QStringLiteral("P4"), FieldType::Number},
        {QStringLiteral("P5"), FieldType::Number},
        {QStringLiteral("P6"), FieldType::Number},
        {QStringLiteral("P7"), FieldType::Number},
        {QStringLiteral("P8"), FieldType::Number},
        {QStringLiteral("P9"), FieldType::Number},
        {QStringLiteral("P10"), FieldType::Number},
        {QStringLiteral("P11"), FieldType::Number},
        {QStringLiteral("P12"), FieldType::Number},
        {QStringLiteral("P13"), FieldType::Number},
        {QStringLiteral("P14"), FieldType::Number},
        {QStringLiteral("P15"), FieldType::Number},
        {QStringLiteral("P16"), FieldType::Number},
        {QStringLiteral("P17"), FieldType::Number},
        {QStringLiteral("P18"), FieldType::Number},
        {QStringLiteral("P19"), FieldType::Number},
        {QStringLiteral("P20"), FieldType::Number},
        {QStringLiteral("WynZW"), FieldType::Number},
        {QStringLiteral("WynZM"), FieldType::Number},
        {QStringLiteral("WynDOD"), FieldType::Number},
        {QStringLiteral("DodINNEbz"), FieldType::Number},
        {QStringLiteral("DodREF"), FieldType::Number},
        {QStringLiteral("WynZMbz"), FieldType::Number},
        {QStringLiteral("POZYCZKI"), FieldType::Number},
        {QStringLiteral("SPLATY"), FieldType::Number},
        {QStringLiteral("PD"), FieldType::Number},
        {QStringLiteral("R20"), FieldType::Number},
        {QStringLiteral("R50"), FieldType::Number},
        {QStringLiteral("RADA"), FieldType::Number},
        {QStringLiteral("ZUS"), FieldType::Number},
        {QStringLiteral("WynCHbz"), FieldType::Number},
        {QStringLiteral("FePR"), FieldType::Number},
        {QStringLiteral("FeZP"), FieldType::Number},
        {QStringLiteral("FrPR"), FieldType::Number},
        {QStringLiteral("FrZP"), FieldType::Number},
        {QStringLiteral("FcPR"), FieldType::Number},
        {QStringLiteral("FwZP"), FieldType::Number},
        {QStringLiteral("REFUND"), FieldType::Number},
        {QStringLiteral("FP"), FieldType::Number},
        {QStringLiteral("Zpiel"), FieldType::Number},
        {QStringLiteral("Zrodz"), FieldType::Number},
        {QStringLiteral("Zwych"), FieldType::Number},
        {QStringLiteral("ZUSZP"), FieldType::Number},
        {QStringLiteral("ZUSPR"), FieldType::Number},
        {QStringLiteral("FGSS"), FieldType::Number},
        {QStringLiteral("ZFSP"), FieldType::Number},
        {QStringLiteral("ZFSS"), FieldType::Number},
        {QStringLiteral("UbZDR"), FieldType::Number},
        {QStringLiteral("DNI"), FieldType::LongInt},
        {QStringLiteral("BruttoOS"), FieldType::Number},
        {QStringLiteral("KuOS"), FieldType::Number},
        {QStringLiteral("ZUSprOS"), FieldType::Number},
        {QStringLiteral("DochOpOS"), FieldType::Number},
        {QStringLiteral("UbZdrOS"), FieldType::Number},
        {QStringLiteral("ZaliczkaOS"), FieldType::Number},
        {QStringLiteral("DoWyplatyOS"), FieldType::Number},
        {QStringLiteral("BruttoBO"), FieldType::Number},
        {QStringLiteral("KuBO"), FieldType::Number},
        {QStringLiteral("ZUSprBO"), FieldType::Number},
        {QStringLiteral("DochOpBO"), FieldType::Number},
        {QStringLiteral("UbZdrBO"), FieldType::Number},
        {QStringLiteral("ZaliczkaBO"), FieldType::Number},
        {QStringLiteral("DoWyplatyBO"), FieldType::Number},
        {QStringLiteral("SG1"), FieldType::Number},
        {QStringLiteral("SG2"), FieldType::Number},
        {QStringLiteral("SG3"), FieldType::Number},
        {QStringLiteral("SG4"), FieldType::Number},
        {QStringLiteral("SG5"), FieldType::Number},
        {QStringLiteral("SG6"), FieldType::Number},
        {QStringLiteral("SG7"), FieldType::Number},
        {QStringLiteral("SG8"), FieldType::Number},
        {QStringLiteral("SG9"), FieldType::Number},
        {QStringLiteral("SG10"), FieldType::Number},
        {QStringLiteral("SG11"), FieldType::Number},
        {QStringLiteral("SG12"), FieldType::Number},
        {QStringLiteral("SGX"), FieldType::Number},
    };
    // IDPR, AutoInc, is the key.
    t.primaryKey = {QStringLiteral("IDPR")};
    // Four indexes: ListPrac and LPRMks both start with IDLISTA, IDPRAC and differ in ending with
    // the pay period (ROKpl, MCpl) or the cost period (ROKks, MCks).
    t.indexes = {
        {QStringLiteral("iIDPRAC"), {QStringLiteral("IDPRAC"), QStringLiteral("ROKpl"), QStringLiteral("MCpl")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
        {QStringLiteral("iIDLista"), {QStringLiteral("IDLISTA")}},
        {QStringLiteral("ListPrac"),
            {QStringLiteral("IDLISTA"), QStringLiteral("IDPRAC"), QStringLiteral("ROKpl"), QStringLiteral("MCpl")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
        {QStringLiteral("LPRMks"),
            {QStringLiteral("IDLISTA"), QStringLiteral("IDPRAC"), QStringLiteral("ROKks"), QStringLiteral("MCks")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
    };
    return t;
}

// PSyyyy - annual register, breaks in work and benefits
TableDescription describePSyyyy()
{
    TableDescription t;
    t.name = QStringLiteral("PSyyyy");
    t.fileName = QStringLiteral("PSyyyy");
    t.family = PeriodFamily::PS;
    // Nazwa comes second and Typ last; OdDnia and DoDnia are Dates, DNI a LongInt and KodCH one
    // letter wide.
    t.fields = {
        {QStringLiteral("IDPS"), FieldType::AutoInc},
        {QStringLiteral("Nazwa"), FieldType::Alpha, 50},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("IDLista"), FieldType::LongInt},
        {QStringLiteral("MCpl"), FieldType::LongInt},
        {QStringLiteral("ROKpl"), FieldType::LongInt},
        {QStringLiteral("MCks"), FieldType::LongInt},
        {QStringLiteral("ROKks"), FieldType::LongInt},
        {QStringLiteral("IDSkladnik"), FieldType::LongInt},
        {QStringLiteral("OdDnia"), FieldType::Date},
        {QStringLiteral("DoDnia"), FieldType::Date},
        {QStringLiteral("DNI"), FieldType::LongInt},
        {QStringLiteral("Kwota"), FieldType::Number},
        {QStringLiteral("KodSwPrz"), FieldType::Alpha, 3},
        {QStringLiteral("KodCH"), FieldType::Alpha, 1},
        {QStringLiteral("Typ"), FieldType::Alpha, 15},
    };
    t.primaryKey = {QStringLiteral("IDPS")};
    // ListPrac here covers IDLista, IDPrac and the pay period, the same fields as ROKyyyy's
    // ListPrac though spelled with different case.
    t.indexes = {
        {QStringLiteral("iIDSkladnik"), {QStringLiteral("IDSkladnik")}},
        {QStringLiteral("ListPrac"),
            {QStringLiteral("IDLista"), QStringLiteral("IDPrac"), QStringLiteral("ROKpl"), QStringLiteral("MCpl")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
        {QStringLiteral("iIDPrac"), {QStringLiteral("IDPrac")}},
        {QStringLiteral("iIDLista"), {QStringLiteral("IDLista")}},
    };
    return t;
}

// SKyyyy - annual register, component entries
TableDescription describeSKyyyy()
{
    TableDescription t;
    t.name = QStringLiteral("SKyyyy");
    t.fileName = QStringLiteral("SKyyyy");
    t.family = PeriodFamily::SK;
    // A slimmer form of PLyyyymm's entry: only KwotaC of the amounts, the pay and cost periods and
    // the type and symbol fields.
    t.fields = {
        {QStringLiteral("IDSK"), FieldType::AutoInc},
        {QStringLiteral("IDPRAC"), FieldType::LongInt},
        {QStringLiteral("IDSKLADNIK"), FieldType::LongInt},
        {QStringLiteral("IDLISTA"), FieldType::LongInt},
        {QStringLiteral("ObliczWG"), FieldType::Alpha, 8},
        {QStringLiteral("KwotaC"), FieldType::Number},
        {QStringLiteral("MCpl"), FieldType::LongInt},
        {QStringLiteral("ROKpl"), FieldType::LongInt},
        {QStringLiteral("MCkoszt"), FieldType::LongInt},
        {QStringLiteral("ROKkoszt"), FieldType::LongInt},
        {QStringLiteral("TypSkl"), FieldType::Alpha, 1},
        {QStringLiteral("SymbolPodatku"), FieldType::Alpha, 8},
        {QStringLiteral("SymbolZUS"), FieldType::Alpha, 8},
        {QStringLiteral("OD"), FieldType::Date},
        {QStringLiteral("DO"), FieldType::Date},
        {QStringLiteral("DNI"), FieldType::LongInt},
        {QStringLiteral("Oznacz1"), FieldType::Logical},
        {QStringLiteral("CzyUbZDR"), FieldType::Logical},
    };
    t.primaryKey = {QStringLiteral("IDSK")};
    // SklRM orders one component's entries by cost year and month; LPS matches the LPS of SKLADP
    // and PLyyyymm.
    t.indexes = {
        {QStringLiteral("SklRM"), {QStringLiteral("IDSKLADNIK"), QStringLiteral("ROKkoszt"), QStringLiteral("MCkoszt")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
        {QStringLiteral("iIDLista"), {QStringLiteral("IDLISTA")}},
        {QStringLiteral("LPS"), {QStringLiteral("IDLISTA"), QStringLiteral("IDPRAC"), QStringLiteral("IDSKLADNIK")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
    };
    return t;
}

// CPyyyy - working time per employee and month
TableDescription describeCPyyyy()
{
    TableDescription t;
    t.name = QStringLiteral("CPyyyy");
    t.fileName = QStringLiteral("CPyyyy");
    t.family = PeriodFamily::CP;
    // Cp1 to Cp12 and Cpmc are Numbers, followed by the absence fields and Inne1 to Inne3.
    t.fields = {
        {QStringLiteral("IDCP"), FieldType::AutoInc},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("MC"), FieldType::ShortInt},
        {QStringLiteral("ROK"), FieldType::ShortInt},
        {QStringLiteral("Cp1"), FieldType::Number},
        {QStringLiteral("Cp2"), FieldType::Number},
        {QStringLiteral("Cp3"), FieldType::Number},
        {QStringLiteral("Cp4"), FieldType::Number},
        {QStringLiteral("Cp5"), FieldType::Number},
        {QStringLiteral("Cp6"), FieldType::Number},
        {QStringLiteral("Cp7"), FieldType::Number},
        {QStringLiteral("Cp8"), FieldType::Number},
        {QStringLiteral("Cp9"), FieldType::Number},
        {QStringLiteral("Cp10"), FieldType::Number},
        {QStringLiteral("Cp11"), FieldType::Number},
        {QStringLiteral("Cp12"), FieldType::Number},
        {QStringLiteral("Cpmc"), FieldType::Number},
        {QStringLiteral("Ch1"), FieldType::Number},
        {QStringLiteral("Ch2"), FieldType::Number},
        {QStringLiteral("Ch3"), FieldType::Number},
        {QStringLiteral("Uw"), FieldType::Number},
        {QStringLiteral("Ub"), FieldType::Number},
        {QStringLiteral("Uo"), FieldType::Number},
        {QStringLiteral("Um"), FieldType::Number},
        {QStringLiteral("Ok"), FieldType::Number},
        {QStringLiteral("Op"), FieldType::Number},
        {QStringLiteral("Sz"), FieldType::Number},
        {QStringLiteral("Nn"), FieldType::Number},
        {QStringLiteral("Inne1"), FieldType::Number},
        {QStringLiteral("Inne2"), FieldType::Number},
        {QStringLiteral("Inne3"), FieldType::Number},
    };
    t.primaryKey = {QStringLiteral("IDCP")};
    // IDPracMR is the catalogue's only index marked Unique: the description allows one row per
    // employee, year and month.
    t.indexes = {
        {QStringLiteral("iIDPRAC"), {QStringLiteral("IDPrac")}},
        {QStringLiteral("IDPracMR"), {QStringLiteral("IDPrac"), QStringLiteral("ROK"), QStringLiteral("MC")},
            Uniqueness::Unique, CaseRule::Insensitive},
    };
    return t;
}

// SRZASADY.DB - rules for averages
TableDescription describeSRZASADY()
{
    TableDescription t;
    t.name = QStringLiteral("SRZASADY");
    t.fileName = QStringLiteral("SRZASADY.DB");
    // Named by isCreatedOnDemand, so templateCompanyTables leaves it out of a template company; A,
    // B and C are Numbers.
    t.fields = {
        {QStringLiteral("IDZasada"), FieldType::AutoInc},
        {QStringLiteral("Opis"), FieldType::Alpha, 50},
        {QStringLiteral("Wzor"), FieldType::Alpha, 30},
        {QStringLiteral("IleMC"), FieldType::ShortInt},
        {QStringLiteral("PoleG"), FieldType::Alpha, 15},
        {QStringLiteral("PoleDni"), FieldType::Alpha, 15},
        {QStringLiteral("WzorKP"), FieldType::Alpha, 30},
        {QStringLiteral("PoleKP"), FieldType::Alpha, 15},
        {QStringLiteral("Dni"), FieldType::ShortInt},
        {QStringLiteral("OdMC"), FieldType::ShortInt},
        {QStringLiteral("OdRok"), FieldType::ShortInt},
        {QStringLiteral("DoMC"), FieldType::ShortInt},
        {QStringLiteral("DoRok"), FieldType::ShortInt},
        {QStringLiteral("A"), FieldType::Number},
        {QStringLiteral("B"), FieldType::Number},
        {QStringLiteral("C"), FieldType::Number},
    };
    // IDZasada, AutoInc, is the key; SRPOZ holds it as a LongInt.
    t.primaryKey = {QStringLiteral("IDZasada")};
    return t;
}

// SRPOZ.DB - averages per rule and employee
TableDescription describeSRPOZ()
{
    TableDescription t;
    t.name = QStringLiteral("SRPOZ");
    t.fileName = QStringLiteral("SRPOZ.DB");
    // Also on the on-demand list; S and Wynik are Numbers, R, W, Mc and Rok ShortInt.
    t.fields = {
        {QStringLiteral("IDZasadaPr"), FieldType::AutoInc},
        {QStringLiteral("IDZasada"), FieldType::LongInt},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("S"), FieldType::Number},
        {QStringLiteral("R"), FieldType::ShortInt},
        {QStringLiteral("W"), FieldType::ShortInt},
        {QStringLiteral("Wynik"), FieldType::Number},
        {QStringLiteral("Mc"), FieldType::ShortInt},
        {QStringLiteral("Rok"), FieldType::ShortInt},
    };
    t.primaryKey = {QStringLiteral("IDZasadaPr")};
    // ZasadaPrac on IDZasada, IDPrac is non-unique, beside iIDPrac on IDPrac alone.
    t.indexes = {
        {QStringLiteral("iIDPrac"), {QStringLiteral("IDPrac")}},
        {QStringLiteral("ZasadaPrac"), {QStringLiteral("IDZasada"), QStringLiteral("IDPrac")}, Uniqueness::NotUnique,
            CaseRule::Insensitive},
    };
    return t;
}

// DNIROB.DB - working days per month
TableDescription describeDNIROB()
{
    TableDescription t;
    t.name = QStringLiteral("DNIROB");
    t.fileName = QStringLiteral("DNIROB.DB");
    // On the on-demand list; DniR1 and DniR2 are ShortInt counts kept per month and year.
    t.fields = {
        {QStringLiteral("IDDR"), FieldType::AutoInc},
        {QStringLiteral("MC"), FieldType::ShortInt},
        {QStringLiteral("ROK"), FieldType::ShortInt},
        {QStringLiteral("DniR1"), FieldType::ShortInt},
        {QStringLiteral("DniR2"), FieldType::ShortInt},
    };
    t.primaryKey = {QStringLiteral("IDDR")};
    // RM covers ROK then MC, non-unique and case-insensitive.
    t.indexes = {
        {QStringLiteral("RM"), {QStringLiteral("ROK"), QStringLiteral("MC")}, Uniqueness::NotUnique,
            CaseRule::Insensitive},
    };
    return t;
}

// PRSPR.DB - transfer settlement links
TableDescription describePRSPR()
{
    TableDescription t;
    t.name = QStringLiteral("PRSPR");
    t.fileName = QStringLiteral("PRSPR.DB");
    // IDGot and IDProp hold PRGOT's and PRPROP's key values as LongInt; the rest repeats PRPROP's
    // fields of the same names.
    t.fields = {
        {QStringLiteral("IDSpr"), FieldType::AutoInc},
        {QStringLiteral("IDGot"), FieldType::LongInt},
        {QStringLiteral("IDProp"), FieldType::LongInt},
        {QStringLiteral("Przepisz"), FieldType::Logical},
        {QStringLiteral("Scal"), FieldType::Logical},
        {QStringLiteral("Symbol"), FieldType::Alpha, 6},
        {QStringLiteral("Dowod"), FieldType::Alpha, 12},
        {QStringLiteral("Faktura"), FieldType::Alpha, 12},
        {QStringLiteral("Saldo"), FieldType::Number},
        {QStringLiteral("Data"), FieldType::Date},
        {QStringLiteral("Termin"), FieldType::Date},
    };
    t.primaryKey = {QStringLiteral("IDSpr")};
    // Four single-field indexes: on both links and on Dowod and Faktura.
    t.indexes = {
        {QStringLiteral("iIDProp"), {QStringLiteral("IDProp")}},
        {QStringLiteral("iIDGot"), {QStringLiteral("IDGot")}},
        {QStringLiteral("iDowod"), {QStringLiteral("Dowod")}},
        {QStringLiteral("iFaktura"), {QStringLiteral("Faktura")}},
    };
    return t;
}

// PRGOT.DB - prepared transfers
TableDescription describePRGOT()
{
    TableDescription t;
    t.name = QStringLiteral("PRGOT");
    t.fileName = QStringLiteral("PRGOT.DB");
    // PRGOT's own two fields come first: its AutoInc key and IDBank.
    t.fields = {{QStringLiteral("IDGot"), FieldType::AutoInc}, {QStringLiteral("IDBank"), FieldType::LongInt}};
    // Then the seventeen shared transfer fields.
    t.fields.append(transferFields());
    // Wyslane comes last, making twenty fields in all.
    t.fields.append({QStringLiteral("Wyslane"), FieldType::Logical});
    t.primaryKey = {QStringLiteral("IDGot")};
    // Four single-field indexes, the same four PREMIT carries among its six.
    t.indexes = {
        {QStringLiteral("iTermin"), {QStringLiteral("Termin")}},
        {QStringLiteral("iSymbol"), {QStringLiteral("Symbol")}},
        {QStringLiteral("iKlNazwa"), {QStringLiteral("KlNazwa")}},
        {QStringLiteral("iIDBank"), {QStringLiteral("IDBank")}},
    };
    return t;
}

// PRZELZR - where a prepared transfer came from: the employee, the list
// and the month; one row per list the transfer pays
TableDescription describePRZELZR()
{
    TableDescription t;
    t.name = QStringLiteral("PRZELZR");
    t.fileName = QStringLiteral("PRZELZR.DB");
    t.fields = {{QStringLiteral("IDGot"), FieldType::LongInt}, {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("IdLista"), FieldType::LongInt}, {QStringLiteral("ROK"), FieldType::ShortInt},
        {QStringLiteral("MC"), FieldType::ShortInt}};
    // The pair IDGot, IdLista is the key, so one transfer can have a row for each list it pays,
    // but one row per list.
    t.primaryKey = {QStringLiteral("IDGot"), QStringLiteral("IdLista")};
    // iPracMiesiac covers IDPrac, ROK, MC and IdLista with the Index defaults for uniqueness and
    // case.
    t.indexes = {{QStringLiteral("iPracMiesiac"),
        {QStringLiteral("IDPrac"), QStringLiteral("ROK"), QStringLiteral("MC"), QStringLiteral("IdLista")}}};
    // Marked ownTable, like PRZELPL, PRZELPLP, PRZELICZ, M_MC, M_ROK, the version tables and
    // HISTZMIAN.
    t.ownTable = true;
    return t;
}

// PRZELPL - a bank file being written or written: its full name, the
// checksum of its bytes, and the state (Z being written, K complete)
TableDescription describePRZELPL()
{
    TableDescription t;
    t.name = QStringLiteral("PRZELPL");
    t.fileName = QStringLiteral("PRZELPL.DB");
    // Plik is a Memo here, while PREMIT.Plik is twelve-wide text; Suma and Poczatek are texts,
    // Ilosc and NoweOd LongInt.
    t.fields = {{QStringLiteral("IDPlik"), FieldType::AutoInc}, {QStringLiteral("Plik"), FieldType::Memo},
        {QStringLiteral("Stan"), FieldType::Alpha, 1}, {QStringLiteral("Suma"), FieldType::Alpha, 64},
        {QStringLiteral("Ilosc"), FieldType::LongInt}, {QStringLiteral("Poczatek"), FieldType::Alpha, 19},
        {QStringLiteral("NoweOd"), FieldType::LongInt}};
    // IDPlik, AutoInc, is the key; PRZELPLP holds it as a LongInt.
    t.primaryKey = {QStringLiteral("IDPlik")};
    t.ownTable = true;
    return t;
}

// PRZELPLP - the transfers a bank file holds
TableDescription describePRZELPLP()
{
    TableDescription t;
    t.name = QStringLiteral("PRZELPLP");
    t.fileName = QStringLiteral("PRZELPLP.DB");
    // Two LongInt fields only: a bank file's IDPlik and a prepared transfer's IDGot.
    t.fields = {{QStringLiteral("IDPlik"), FieldType::LongInt}, {QStringLiteral("IDGot"), FieldType::LongInt}};
    // The pair is the key, so a transfer is listed once per bank file but may appear in several
    // files.
    t.primaryKey = {QStringLiteral("IDPlik"), QStringLiteral("IDGot")};
    t.ownTable = true;
    return t;
}

// PRZELICZ - the month's lists whose entries changed since they were last
// computed ("trzeba przeliczyć dane"), kept so that every window, user and
// the command line see it
TableDescription describePRZELICZ()
{
    TableDescription t;
    t.name = QStringLiteral("PRZELICZ");
    t.fileName = QStringLiteral("PRZELICZ.DB");
    // ROK and MC are ShortInt and IdLista a LongInt.
    t.fields = {{QStringLiteral("ROK"), FieldType::ShortInt}, {QStringLiteral("MC"), FieldType::ShortInt},
        {QStringLiteral("IdLista"), FieldType::LongInt}};
    // All three fields form the key, so the description allows one row per year, month and list.
    t.primaryKey = {QStringLiteral("ROK"), QStringLiteral("MC"), QStringLiteral("IdLista")};
    t.ownTable = true;
    return t;
}

// M_MC.DB, M_ROK.DB - the months and years for users' own queries (a
// month or year with no data still gets its row when joined to these)
TableDescription describeM_MC()
{
    TableDescription t;
    t.name = QStringLiteral("M_MC");
    t.fileName = QStringLiteral("M_MC.DB");
    // MC and Kwartal are ShortInt, Nazwa twenty wide.
    t.fields = {{QStringLiteral("MC"), FieldType::ShortInt}, {QStringLiteral("Nazwa"), FieldType::Alpha, 20},
        {QStringLiteral("Kwartal"), FieldType::ShortInt}};
    // MC is the key, one row per month number.
    t.primaryKey = {QStringLiteral("MC")};
    t.ownTable = true;
    return t;
}

// M_ROK, described by the comment above M_MC, holds a single ShortInt ROK as its key, one row per
// year.
TableDescription describeM_ROK()
{
    TableDescription t;
    t.name = QStringLiteral("M_ROK");
    t.fileName = QStringLiteral("M_ROK.DB");
    t.fields = {{QStringLiteral("ROK"), FieldType::ShortInt}};
    t.primaryKey = {QStringLiteral("ROK")};
    t.ownTable = true;
    return t;
}

// WERSJAF, WERSJAP - the number of the last upgrade step a company
// database and the program database went through (db/schema_upgrade)
TableDescription describeVersionTable(const QString& name, TableLocation location)
{
    TableDescription t;
    t.name = name;
    // The file name is the table name plus ".DB", in upper case.
    t.fileName = name + QStringLiteral(".DB");
    // A single LongInt field, Wersja, and no primary key.
    t.fields = {{QStringLiteral("Wersja"), FieldType::LongInt}};
    // The caller picks the location: fixedTables builds WERSJAF for the company and WERSJAP for
    // the program.
    t.location = location;
    t.ownTable = true;
    return t;
}

// PREMIT.DB - issued transfers
TableDescription describePREMIT()
{
    TableDescription t;
    t.name = QStringLiteral("PREMIT");
    t.fileName = QStringLiteral("PREMIT.DB");
    // PREMIT's own three fields come first: its AutoInc key, the prepared transfer's IDGot and
    // IDBank.
    t.fields = {{QStringLiteral("IDEmit"), FieldType::AutoInc}, {QStringLiteral("IDGot"), FieldType::LongInt},
        {QStringLiteral("IDBank"), FieldType::LongInt}};
    // Then the seventeen shared transfer fields, placed three fields in, one later than in PRGOT.
    t.fields.append(transferFields());
    // Plik and NrPlik come last, making twenty-two fields.
    t.fields.append(
        QList<Field>{{QStringLiteral("Plik"), FieldType::Alpha, 12}, {QStringLiteral("NrPlik"), FieldType::LongInt}});
    // IDEmit, AutoInc, is the key, so one IDGot can appear in several rows.
    t.primaryKey = {QStringLiteral("IDEmit")};
    // IDGotSymbol and IDBankPlik are the catalogue's only indexes marked case-sensitive.
    t.indexes = {
        {QStringLiteral("iIDBank"), {QStringLiteral("IDBank")}},
        {QStringLiteral("iKlNazwa"), {QStringLiteral("KlNazwa")}},
        {QStringLiteral("iSymbol"), {QStringLiteral("Symbol")}},
        {QStringLiteral("iTermin"), {QStringLiteral("Termin")}},
        {QStringLiteral("IDGotSymbol"), {QStringLiteral("IDGot"), QStringLiteral("Symbol")}, Uniqueness::NotUnique,
            CaseRule::Sensitive},
        {QStringLiteral("IDBankPlik"), {QStringLiteral("IDBank"), QStringLiteral("Plik")}, Uniqueness::NotUnique,
            CaseRule::Sensitive},
    };
    return t;
}

// MENU.DB - user report menu
TableDescription describeMENU_old()
{
    TableDescription t;
    t.name = QStringLiteral("MENU");
    t.fileName = QStringLiteral("MENU.DB");
    // Seven fields, with MParent as the ShortInt parent and no Grupa or Opis.
    t.fields = {
        {QStringLiteral("IDMenu"), FieldType::AutoInc},
        {QStringLiteral("IDUzytkownik"), FieldType::LongInt},
        {QStringLiteral("Kolej"), FieldType::ShortInt},
        {QStringLiteral("MParent"), FieldType::ShortInt},
        {QStringLiteral("Tekst"), FieldType::Alpha, 50},
        {QStringLiteral("PlikSQL"), FieldType::Alpha, 255},
        {QStringLiteral("Pokaz"), FieldType::Logical},
    };
    // Par1 to Par6, each thirty-wide text, close the old layout at thirteen fields.
    t.fields.append(numberedFields(QStringLiteral("Par"), 1, 6, FieldType::Alpha, 30));
    t.primaryKey = {QStringLiteral("IDMenu")};
    // One index, iIDUzytkownik, on IDUzytkownik then Kolej, so a user's entries sort by Kolej.
    t.indexes = {
        {QStringLiteral("iIDUzytkownik"), {QStringLiteral("IDUzytkownik"), QStringLiteral("Kolej")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
    };
    return t;
}

// MENU.DB - user report menu with groups and descriptions
TableDescription describeMENU_new()
{
    TableDescription t;
    t.name = QStringLiteral("MENU");
    t.fileName = QStringLiteral("MENU.DB");
    // Ten fields before the parameters: MRodzic, Grupa and the Memo Opis are added, and MParent is
    // kept.
    t.fields = {
        {QStringLiteral("IDMenu"), FieldType::AutoInc},
        {QStringLiteral("IDUzytkownik"), FieldType::LongInt},
        {QStringLiteral("Kolej"), FieldType::ShortInt},
        {QStringLiteral("MRodzic"), FieldType::ShortInt},
        {QStringLiteral("MParent"), FieldType::ShortInt},
        {QStringLiteral("Grupa"), FieldType::Alpha, 30},
        {QStringLiteral("Tekst"), FieldType::Alpha, 50},
        {QStringLiteral("Opis"), FieldType::Memo},
        {QStringLiteral("PlikSQL"), FieldType::Alpha, 255},
        {QStringLiteral("Pokaz"), FieldType::Logical},
    };
    // Par1 to Par6 close the new layout at sixteen fields.
    t.fields.append(numberedFields(QStringLiteral("Par"), 1, 6, FieldType::Alpha, 30));
    t.primaryKey = {QStringLiteral("IDMenu")};
    // Five indexes: GrupaTekst, single-field indexes on Grupa, Tekst and PlikSQL, and the old
    // layout's iIDUzytkownik.
    t.indexes = {
        {QStringLiteral("GrupaTekst"), {QStringLiteral("Grupa"), QStringLiteral("Tekst")}, Uniqueness::NotUnique,
            CaseRule::Insensitive},
        {QStringLiteral("iGrupa"), {QStringLiteral("Grupa")}},
        {QStringLiteral("iIDUzytkownik"), {QStringLiteral("IDUzytkownik"), QStringLiteral("Kolej")},
            Uniqueness::NotUnique, CaseRule::Insensitive},
        {QStringLiteral("iTekst"), {QStringLiteral("Tekst")}},
        {QStringLiteral("iPlikSQL"), {QStringLiteral("PlikSQL")}},
    };
    return t;
}

// HISTZMIAN - the history of changes to pay data: one row per row
// inserted, changed or removed (the changed fields' old and new values as
// JSON) or per operation on many rows (its counts); written by the store's
// connection, never changed or removed by the program
TableDescription describeHISTZMIAN()
{
    TableDescription t;
    t.name = QStringLiteral("HISTZMIAN");
    t.fileName = QStringLiteral("HISTZMIAN.DB");
    // Program location, so programTables returns it and templateCompanyTables leaves it out.
    t.location = TableLocation::Program;
    // Klucz, Stare and Nowe are Memos; Firma, Uzytkownik and Tabela are texts of eight, eight and
    // forty.
    t.fields = {{QStringLiteral("IdZmiany"), FieldType::AutoInc}, {QStringLiteral("Firma"), FieldType::Alpha, 8},
        {QStringLiteral("Kiedy"), FieldType::Alpha, 19}, {QStringLiteral("Uzytkownik"), FieldType::Alpha, 8},
        {QStringLiteral("Tabela"), FieldType::Alpha, 40}, {QStringLiteral("Operacja"), FieldType::Alpha, 120},
        {QStringLiteral("Klucz"), FieldType::Memo}, {QStringLiteral("Stare"), FieldType::Memo},
        {QStringLiteral("Nowe"), FieldType::Memo}};
    // IdZmiany, AutoInc, is the key.
    t.primaryKey = {QStringLiteral("IdZmiany")};
    // iFirmaKiedy covers Firma then Kiedy, both text, so a company's rows sort by the text of
    // Kiedy.
    t.indexes = {{QStringLiteral("iFirmaKiedy"), {QStringLiteral("Firma"), QStringLiteral("Kiedy")}}};
    t.ownTable = true;
    return t;
}

// DANEPIT.DB - data prepared for PIT forms
TableDescription describeDANEPIT()
{
    TableDescription t;
    t.name = QStringLiteral("DANEPIT");
    t.fileName = QStringLiteral("DANEPIT.DB");
    // On the on-demand list; F-prefixed fields come first, then the employee's data, the yearly OS
    // and BO amounts and the form flags, with FODX, FDOX and DATAURX as ten-wide texts beside the
    // Date fields FOD, FDO and DataUR.
    t.fields = {
        {QStringLiteral("IDPit"), FieldType::AutoInc},
        {QStringLiteral("FNIP"), FieldType::Alpha, 13},
        {QStringLiteral("FOD"), FieldType::Date},
        {QStringLiteral("FDO"), FieldType::Date},
        {QStringLiteral("FNazwaUS"), FieldType::Alpha, 50},
        {QStringLiteral("FOsFiz"), FieldType::Logical},
        {QStringLiteral("FOsPraw"), FieldType::Logical},
        {QStringLiteral("FNazwa"), FieldType::Alpha, 50},
        {QStringLiteral("FRegon"), FieldType::Alpha, 25},
        {QStringLiteral("FKraj"), FieldType::Alpha, 30},
        {QStringLiteral("FWoj"), FieldType::Alpha, 30},
        {QStringLiteral("FPowiat"), FieldType::Alpha, 30},
        {QStringLiteral("FGmina"), FieldType::Alpha, 30},
        {QStringLiteral("FKod"), FieldType::Alpha, 6},
        {QStringLiteral("FMiejscowosc"), FieldType::Alpha, 30},
        {QStringLiteral("FUlica"), FieldType::Alpha, 30},
        {QStringLiteral("FNRDomu"), FieldType::Alpha, 10},
        {QStringLiteral("FNrLokalu"), FieldType::Alpha, 10},
        {QStringLiteral("FPoczta"), FieldType::Alpha, 20},
        {QStringLiteral("Nazwisko"), FieldType::Alpha, 31},
        {QStringLiteral("Imie"), FieldType::Alpha, 22},
        {QStringLiteral("IDPrac"), FieldType::LongInt},
        {QStringLiteral("RozPrac"), FieldType::Logical},
        {QStringLiteral("ROKpl"), FieldType::LongInt},
        {QStringLiteral("BruttoOS"), FieldType::Number},
        {QStringLiteral("KuOS"), FieldType::Number},
        {QStringLiteral("ZUSprOS"), FieldType::Number},
        {QStringLiteral("DochOpOS"), FieldType::Number},
        {QStringLiteral("UbZdrOS"), FieldType::Number},
        {QStringLiteral("ZaliczkaOS"), FieldType::Number},
        {QStringLiteral("BruttoBO"), FieldType::Number},
        {QStringLiteral("KuBO"), FieldType::Number},
        {QStringLiteral("ZUSprBO"), FieldType::Number},
        {QStringLiteral("DochOpBO"), FieldType::Number},
        {QStringLiteral("UbZdrBO"), FieldType::Number},
        {QStringLiteral("ZaliczkaBO"), FieldType::Number},
        {QStringLiteral("ImieOjca"), FieldType::Alpha, 22},
        {QStringLiteral("DataUR"), FieldType::Date},
        {QStringLiteral("ImieMatki"), FieldType::Alpha, 22},
        {QStringLiteral("NazwiskoP"), FieldType::Alpha, 31},
        {QStringLiteral("Imie2"), FieldType::Alpha, 22},
        {QStringLiteral("Kod"), FieldType::Alpha, 6},
        {QStringLiteral("Miejscowosc"), FieldType::Alpha, 26},
        {QStringLiteral("Ulica"), FieldType::Alpha, 30},
        {QStringLiteral("NrDomu"), FieldType::Alpha, 7},
        {QStringLiteral("NrLokalu"), FieldType::Alpha, 7},
        {QStringLiteral("Gmina"), FieldType::Alpha, 26},
        {QStringLiteral("Powiat"), FieldType::Alpha, 26},
        {QStringLiteral("Wojewodztwo"), FieldType::Alpha, 30},
        {QStringLiteral("Obywatelstwo"), FieldType::Alpha, 22},
        {QStringLiteral("Kraj"), FieldType::Alpha, 15},
        {QStringLiteral("NIP"), FieldType::Alpha, 13},
        {QStringLiteral("NazwaUS"), FieldType::Alpha, 35},
        {QStringLiteral("KU1"), FieldType::Logical},
        {QStringLiteral("KU2"), FieldType::Logical},
        {QStringLiteral("KU3"), FieldType::Logical},
        {QStringLiteral("PitRT"), FieldType::Logical},
        {QStringLiteral("PitRN"), FieldType::Logical},
        {QStringLiteral("WystImie"), FieldType::Alpha, 25},
        {QStringLiteral("WystNazwisko"), FieldType::Alpha, 30},
        {QStringLiteral("FODX"), FieldType::Alpha, 10},
        {QStringLiteral("FDOX"), FieldType::Alpha, 10},
        {QStringLiteral("DATAURX"), FieldType::Alpha, 10},
    };
    // IDPit, AutoInc, is the key.
    t.primaryKey = {QStringLiteral("IDPit")};
    return t;
}

// Kedu_A.DB - one row per kind of document:
TableDescription describeKedu_A()
{
    TableDescription t;
    t.name = QStringLiteral("Kedu_A");
    t.fileName = QStringLiteral("Kedu_A.DB");
    // IDF is a Number, not a LongInt; no primary key is set.
    t.fields = {
        {QStringLiteral("IDF"), FieldType::Number},
        {QStringLiteral("SYMBOL"), FieldType::Alpha, 10},
        {QStringLiteral("NAGF"), FieldType::Alpha, 12},
        {QStringLiteral("STOPF"), FieldType::Alpha, 13},
        {QStringLiteral("OPISF"), FieldType::Alpha, 138},
    };
    return t;
}

// Kedu_B.DB - the sections of a document, read through the index "DF" (on `IDF`) as a detail of the current `Kedu_A`
// row, in index order:
TableDescription describeKedu_B()
{
    TableDescription t;
    t.name = QStringLiteral("Kedu_B");
    t.fileName = QStringLiteral("Kedu_B.DB");
    // IDF and IDB are Numbers; POZB, NAGB, STOPB and OPISB are texts, ILEPOZ a Number.
    t.fields = {
        {QStringLiteral("IDF"), FieldType::Number},
        {QStringLiteral("IDB"), FieldType::Number},
        {QStringLiteral("POZB"), FieldType::Alpha, 9},
        {QStringLiteral("NAGB"), FieldType::Alpha, 13},
        {QStringLiteral("STOPB"), FieldType::Alpha, 13},
        {QStringLiteral("OPISB"), FieldType::Alpha, 95},
        {QStringLiteral("ILEPOZ"), FieldType::Number},
    };
    return t;
}

// Kedu_C.DB - the fields of a section, read through the index "DB" (on `IDB`) as a detail of the current `Kedu_B` row,
// in index order; each row gives one line of the file:
TableDescription describeKedu_C()
{
    TableDescription t;
    t.name = QStringLiteral("Kedu_C");
    t.fileName = QStringLiteral("Kedu_C.DB");
    // IDF, IDB and IDP are Numbers, and DLUGOSC too; JAKWYPELNI, at 221, is the widest text field
    // in the catalogue's lists shown here besides PlikSQL and KatalogPP.
    t.fields = {
        {QStringLiteral("IDF"), FieldType::Number},
        {QStringLiteral("IDB"), FieldType::Number},
        {QStringLiteral("IDP"), FieldType::Number},
        {QStringLiteral("OPISPOLA"), FieldType::Alpha, 147},
        {QStringLiteral("DLUGOSC"), FieldType::Number},
        {QStringLiteral("JAKWYPELNI"), FieldType::Alpha, 221},
        {QStringLiteral("WDANE"), FieldType::Logical},
        {QStringLiteral("WSPACJE"), FieldType::Logical},
        {QStringLiteral("WARTOSCDOM"), FieldType::Alpha, 100},
        {QStringLiteral("FORMAT"), FieldType::Alpha, 9},
        {QStringLiteral("POLE"), FieldType::Alpha, 15},
        {QStringLiteral("MASKA"), FieldType::Alpha, 9},
        {QStringLiteral("GRUPAKOD"), FieldType::Alpha, 9},
        {QStringLiteral("WZERA"), FieldType::Logical},
    };
    return t;
}

}  // namespace

const QList<TableDescription>& catalog::fixedTables()
{
    // Built once, on the first call, as a function-local static, so every caller shares the same
    // list; neither the period templates nor MENU are in it.
    static const QList<TableDescription> tables = {
        describeTabListy(),
        describeKartap(),
        describeSKLADNIK(),
        describeSKLADP(),
        describeListPrac(),
        describeTabTypL(),
        describeGrOpis(),
        describePolaG(),
        describeSklSQL(),
        describeSKLPOD(),
        describeSKLZUS(),
        describeSYMZUS(),
        describePOLA(),
        describeGrupy(),
        describeTabTypS(),
        describeKasa(),
        describeKasaPR(),
        describeTABODDZ(),
        describeTabWyd(),
        describeTabDzial(),
        describeTabGrZaw(),
        describeTABUS(),
        describeBanki(),
        describeTabEtat(),
        describeRodzina(),
        describeKartaSA(),
        describeKartaAB(),
        describeTabAB(),
        describeKartaBA(),
        describeKartaUP(),
        describeKartaPop(),
        describePolaDR(),
        describeUZYTKOWN(),
        describeZlecenia(),
        describePRPROP(),
        describeGRUPYDR(),
        describeGrupyWZ(),
        describeM_WM(),
        describePL01PL(),
        describeDostBank(),
        describePARAM(),
        describePOLAWZ(),
        describeKodA(),
        describeKodB(),
        describeKodC(),
        describeSRZASADY(),
        describeSRPOZ(),
        describeDNIROB(),
        describePRSPR(),
        describePRGOT(),
        describePREMIT(),
        describePRZELZR(),
        describePRZELPL(),
        describePRZELPLP(),
        describePRZELICZ(),
        describeM_MC(),
        describeM_ROK(),
        describeVersionTable(QStringLiteral("WERSJAF"), TableLocation::Company),
        describeVersionTable(QStringLiteral("WERSJAP"), TableLocation::Program),
        describeDANEPIT(),
        describeHISTZMIAN(),
        describeKedu_A(),
        describeKedu_B(),
        describeKedu_C(),
    };
    // The reference stays valid for the rest of the program, and findFixed walks the list in this
    // order, so the first entry with a matching name wins.
    return tables;
}

TableDescription catalog::periodTemplate(PeriodFamily family)
{
    // Every family has its case, so a compiler warning on unhandled enum values catches a family
    // added without one.
    switch (family) {
    case PeriodFamily::PA: return describePAyyyymm();
    case PeriodFamily::PB: return describePByyyymm();
    case PeriodFamily::PL: return describePLyyyymm();
    case PeriodFamily::PK: return describePKyyyymm();
    case PeriodFamily::ZLmc: return describeZLyyyymm();
    case PeriodFamily::ZLrok: return describeZLyyyy();
    case PeriodFamily::ROK: return describeROKyyyy();
    case PeriodFamily::PR: return describePRyyyy();
    case PeriodFamily::PS: return describePSyyyy();
    case PeriodFamily::SK: return describeSKyyyy();
    case PeriodFamily::CP: return describeCPyyyy();
    // None falls through to an empty description: no name and no fields.
    case PeriodFamily::None: break;
    }
    return {};
}

TableDescription catalog::menuTable(MenuLayout layout)
{
    // Only Old picks the old layout; any other value gets the new one.
    return layout == MenuLayout::Old ? describeMENU_old() : describeMENU_new();
}

}  // namespace zelbor::db
