#pragma once

#include "db/server_address.h"

#include <QString>

namespace zelbor::db {

// The password a clerk typed in the window for a server that asked for
// one, held in this process's memory only (never written anywhere): every
// later connection to that server gives it. Without one libpq reads
// PGPASSWORD or the server's password file (~/.pgpass) itself.
void setServerPassword(const ServerAddress& server, const QString& password);
QString serverPassword(const ServerAddress& server);

// Whether the connection failure the driver reported means that the
// server wants a password (none given, or a wrong one).
bool isPasswordFailure(const QString& driverText);

// Why a connection to the server failed, in the clerk's words, from the
// server's own text: the server not answering, an unknown database or
// user, a refused password; any other failure with the server's first
// line.
QString connectionFailure(const ServerAddress& server, const QString& serverText);

}  // namespace zelbor::db
