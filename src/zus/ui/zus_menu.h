#pragma once

namespace zelbor::zus::ui {

// The ZUS settlement's menu entries: "Eksportuj do Programu Płatnika",
// "Przygotowanie dokumentów zgłoszenie/wyrejestrowania" and "Zestawienie
// obniżonych składek na ub. zdr.".
void registerMenuCommands();

}  // namespace zelbor::zus::ui
