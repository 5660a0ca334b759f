#pragma once

#include <QString>
#include <QStringList>

namespace zelbor::db {

enum class IntegrityState { Sound, Damaged, InUse, Missing };

struct IntegrityReport {
    IntegrityState state = IntegrityState::Sound;
    QStringList problems;
};

// Checks a company database: whether another user holds it (it cannot be
// locked for the check) and whether its pages and indexes are consistent.
IntegrityReport checkDatabase(const QString& path);

}  // namespace zelbor::db
