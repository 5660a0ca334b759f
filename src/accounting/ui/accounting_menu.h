#pragma once

namespace zelbor::accounting::ui {

// The accounting postings' menu entries: "Dekretowanie", "Przygotuj/eksportuj
// polecenia księgowania" and "Polecenia księgowania za miesiąc".
void registerMenuCommands();

}  // namespace zelbor::accounting::ui
