#pragma once

#include "db/statement_check.h"

namespace zelbor::db {

// checkStatement on PostgreSQL: the statement (as the store turns it into
// PostgreSQL's form) is planned, not run, through the server's extended
// protocol, which takes one statement only; the plan names every table it
// reads and writes, in subqueries and views too. Only SELECT, INSERT,
// UPDATE, DELETE (and WITH) are taken, calling only the functions of
// reports (sums, texts, dates); texts written E'...' and $$...$$ are
// refused, so that what is checked reads as the server reads it.
StatementAccess checkOnServer(Store& store, const QString& sql, const StatementPolicy& policy);

}  // namespace zelbor::db
