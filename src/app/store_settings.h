#pragma once

#include "db/server_address.h"

#include <QString>

#include <optional>

namespace zelbor::app {

// Which store a program directory's companies live in, kept in the
// directory's "baza.ini": SQLite files beside it (the default, and when the
// file is absent) or a PostgreSQL database. The server's address stays
// written when the clerk goes back to SQLite, so that migrating needs it
// only once. No password is ever written there.
struct StoreSettings {
    bool usesServer = false;
    std::optional<db::ServerAddress> server;

    static StoreSettings read(const QString& home);
    void write(const QString& home) const;
    QString describe() const;  // as `zelbor-cli store` shows it
};

// Connects to the server of an address before it is kept: an address the
// program cannot reach (a server that does not answer, an unknown database
// or user, a refused password) is refused with the reason and not written.
void checkServerReachable(const db::ServerAddress& server);

}  // namespace zelbor::app
