#pragma once

namespace zelbor::db {
class Store;
}

namespace zelbor::app {

// The starting data shipped with the program (resources/program and
// resources/demo): the company list with DEMO, and the template company's
// tables and rows, from which every new company is copied.
void seedProgramDatabase(db::Store& programStore);
void buildTemplateCompany(db::Store& companyStore);

}  // namespace zelbor::app
