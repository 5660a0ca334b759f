#pragma once

#include <QString>

namespace zelbor::app {

// The files every company's folder holds for outside programs, supplied
// with the program (the accounting system's posting files "pl01pl.dbf" and
// "pl01kg.dbf", empty, with the structure the accounting programs read). A
// file the company already has - its own structure included - is kept.
void supplyCompanyFiles(const QString& companyDirectory);

}  // namespace zelbor::app
