/*
 * Hashes and checks passwords with libsodium's crypto_pwhash string format, initialising the
 * library once. checkPassword accepts three stored forms: empty, plain and hashed.
 */
#include "app/password.h"

#include "common/error.h"

#include <sodium.h>

namespace zelbor::app {

namespace {

void ensureSodium()
{
    // sodium_init runs only on the first call; a failure is remembered, and every later call
    // throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw Error(QStringLiteral("Nie można uruchomić biblioteki kryptograficznej."));
}

}  // namespace

bool isPasswordHash(const QString& stored)
{
    // The length test keeps a typed password that happens to start with "$argon2" from passing as
    // a hash, since such passwords have at most kMaxPasswordLength characters.
    return stored.startsWith(QLatin1String("$argon2")) && stored.size() > kMaxPasswordLength;
}

QString hashPassword(const QString& password)
{
    ensureSodium();
    if (password.isEmpty())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw Error(QStringLiteral("Za mało pamięci do zapisania hasła."));
    return QString::fromLatin1(out);
}

PasswordCheck checkPassword(const QString& stored, const QString& typed)
{
    if (stored.isEmpty())
        return typed.isEmpty() ? PasswordCheck::Right : PasswordCheck::Wrong;
    if (!isPasswordHash(stored))
        return stored == typed ? PasswordCheck::RightButPlain : PasswordCheck::Wrong;
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
            == 0
        ? PasswordCheck::Right
        : PasswordCheck::Wrong;
}

}  // namespace zelbor::app
