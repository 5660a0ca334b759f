#pragma once

#include <QString>

namespace zelbor::app {

// Passwords are kept as salted hashes (libsodium's Argon2id string). An
// empty stored value means "no password". A value that is not a hash is a
// plain password left by an older version; it is accepted once and
// replaced by its hash.
QString hashPassword(const QString& password);

enum class PasswordCheck { Wrong, Right, RightButPlain };
PasswordCheck checkPassword(const QString& stored, const QString& typed);

bool isPasswordHash(const QString& stored);

// Longest password a user may type.
constexpr int kMaxPasswordLength = 10;

}  // namespace zelbor::app
