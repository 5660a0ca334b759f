#pragma once

#include <QString>

#include <optional>

namespace zelbor::db {

// Where the shared companies live: a PostgreSQL database, written as
// postgres://USER@HOST:PORT/DB. The password is never part of it: the
// server's password file (~/.pgpass), PGPASSWORD or the window's question
// give it. The program database is the schema "prog" of that database and
// every company the schema "firma_<symbol>"; an optional "?schemat=P"
// puts P before both, so that several program directories can share one
// database.
struct ServerAddress {
    QString user;
    QString host;  // empty: the server's local socket
    int port = 5432;
    QString database;
    QString prefix;

    // Error (refused) with the reason when `url` is no such address or
    // carries a password.
    static ServerAddress parse(const QString& url);
    QString url() const;

    QString programSchema() const;
    QString companySchema(const QString& firma) const;
};

}  // namespace zelbor::db
