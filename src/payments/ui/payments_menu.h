#pragma once

namespace zelbor::payments::ui {

// The payments' menu entries: "Podsumowanie wg urzędów skarbowych".
void registerMenuCommands();

}  // namespace zelbor::payments::ui
