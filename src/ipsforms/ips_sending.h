#pragma once

#include "ipsforms/form_controller.h"
#include "ipsforms/ips_printout.h"

namespace zelbor::ipsforms {

// The controller as the printing window sets it up: forms loaded under
// "_FORMUL3.DCL", no formatting by the server until a record is sent, the
// form's window asking about saving.
void prepareController(TSterFormIPS& form);

// "&Podgląd": the record shown in the server's form window; `position` is
// the record's place in the window's list (from 0).
void Podglad(TSterFormIPS& form, const Powiazania& definition, const IpsRecord& record, int position);

// "&Wydruk": the records in the order given; the first printed after the
// server's printer question, every later one with the settings chosen
// there. The first failure ends the run. Returns the number printed.
int Wydruk(TSterFormIPS& form, const Powiazania& definition, const QList<IpsRecord>& records);

}  // namespace zelbor::ipsforms
