#pragma once

#include "app/users.h"
#include "db/store.h"

#include <QString>

#include <memory>
#include <optional>

namespace zelbor::app {

class ProgramDirectory;

// The open company: its connection DANE (company database with the
// program database attached), its symbol, and the signed-in user.
class CompanySession
{
public:
    // Opens the company named `firma`; the company "XXX" (any letter case)
    // is opened read-only. Error when the company is not on the list or its
    // folder is missing.
    static std::unique_ptr<CompanySession> open(const ProgramDirectory& directory, const QString& firma);

    db::Store& store() const { return *m_store; }
    const QString& firma() const { return m_firma; }
    // The company's folder, where the files written for it go.
    QString folder() const;
    bool isReadOnly() const { return m_store->isReadOnly(); }

    const std::optional<User>& user() const { return m_user; }
    void setUser(const User& user);

    // The history of changes recorded from now on (db/audit_trail.h), for
    // the month tables from the settlement year on; again after the
    // company's tables were replaced.
    void startAuditTrail() const;  // the changes from now on are recorded as this user's
    // The user, or Error when nobody is signed in.
    const User& signedInUser() const;

    // Settlement period of the company (MCks, ROKks of its PARAM row).
    std::pair<int, int> settlementPeriod() const;

    static bool isReadOnlyCompany(const QString& firma);

    // Closes the company connection so that an outside program can use the
    // tables, and opens it again afterwards with the same user signed in
    // (re-read from the user table).
    void disconnect();
    void reconnect(const ProgramDirectory& directory);
    bool isConnected() const { return m_store != nullptr; }

private:
    CompanySession(QString firma, std::unique_ptr<db::Store> store);

    QString m_firma;
    std::unique_ptr<db::Store> m_store;
    std::optional<User> m_user;
};

}  // namespace zelbor::app
