#pragma once

namespace zelbor::zus::ui {

// The ZUS settlement's menu entries: "Eksportuj do Programu Płatnika" and
// "Przygotowanie dokumentów zgłoszenie/wyrejestrowania".
void registerMenuCommands();

}  // namespace zelbor::zus::ui
