/*
 * Carries records of a print definition's data file to the forms server through a TSterFormIPS
 * controller. Podglad reloads the form under a per-record identifier and shows one record. Wydruk
 * prints the given records one after another, reusing the first printout's settings for the rest.
 */
#include "ipsforms/ips_sending.h"

#include "common/error.h"
#include "ipsforms/data_readers.h"

namespace zelbor::ipsforms {

namespace {

std::unique_ptr<CustomBaza> openData(const Powiazania& definition)
{
    return openBaza(definition.nBazy, definition.typ, charCodesFromSetting(definition.kodyZn));
}

void moveTo(CustomBaza& data, const IpsRecord& record)
{
    // Records are looked up by the number they had in the data file, not by their place in the
    // list.
    if (!data.moveTo(record.number))
        throw Error::refused(QStringLiteral("Brak rekordu nr %1 w pliku danych.").arg(record.number));
}

void activateFor(TSterFormIPS& form, const Powiazania& definition)
{
    form.Symbol = definition.symbol;
    form.setActive(true);
    // Calculate is set first, then AutoFormat is forced on. The form always formats, and it
    // calculates only when the definition asks for it.
    form.setCalculate(definition.przelicz);
    form.setAutoFormat(true);
}

}  // namespace

void prepareController(TSterFormIPS& form)
{
    form.Identyfikator = QStringLiteral("_FORMUL3.DCL");
    // Switching AutoFormat off also switches Calculate off.
    form.setAutoFormat(false);
    form.SaveQuery = true;
}

void Podglad(TSterFormIPS& form, const Powiazania& definition, const IpsRecord& record, int position)
{
    auto data = openData(definition);
    moveTo(*data, record);
    // The identifier is used only on loading, so the form is unloaded first to make the new one
    // take effect.
    form.setActive(false);
    form.Symbol = definition.symbol;
    // Example: symbol "PIT11", position 3 and line "A B" give "PIT11_3_A B", cut to 50 characters.
    const QString identifier
        = definition.symbol + QLatin1Char('_') + QString::number(position) + QLatin1Char('_') + record.line;
    form.Identyfikator = identifier.left(50);
    activateFor(form, definition);
    form.Caption = record.line;
    form.setFields(recordFieldLines(definition, *data));
    form.SendData(true);
    form.ShowForm();
}

int Wydruk(TSterFormIPS& form, const Powiazania& definition, const QList<IpsRecord>& records)
{
    if (records.isEmpty())
        throw Error::refused(QStringLiteral("Proszę zaznaczyć rekordy do wydruku."));
    auto data = openData(definition);
    // If the form is already active, activation leaves it loaded as it is; only the formatting
    // options are set.
    activateFor(form, definition);
    int printed = 0;
    for (const IpsRecord& record : records) {
        moveTo(*data, record);
        form.Caption = record.line;
        form.setFields(recordFieldLines(definition, *data));
        // The lines are pushed here, so the SendData inside the print calls finds nothing pending.
        form.SendData(true);
        // Only the first record goes through PrintForm, which waits for the printout and keeps its
        // settings; the rest repeat those settings.
        if (printed == 0)
            form.PrintForm();
        else
            form.PrintAgain();
        ++printed;
    }
    return printed;
}

}  // namespace zelbor::ipsforms
