#pragma once

#include <QString>

#include <stdexcept>

namespace zelbor {

// The one error type of the core. Operations throw it with a message the
// user can read (Polish); windows and the command line catch it at their
// boundary and show the message. Nothing else in core catches it except to
// add context or to roll back.
class Error : public std::runtime_error
{
public:
    enum class Kind {
        Failed,  // the operation could not be done
        Refused,  // a check refused the input or the user's rights
        Unanswered,  // a question had no answer (command line without --answer)
        Cancelled,  // the user answered a question with "no"/"cancel"
        Busy,  // another user holds the data; nothing was changed, a retry may do
        PasswordNeeded  // the database server wants a password (none given or a wrong one)
    };

    explicit Error(const QString& message, Kind kind = Kind::Failed);

    const QString& message() const { return m_message; }
    Kind kind() const { return m_kind; }

    static Error refused(const QString& message) { return Error(message, Kind::Refused); }

private:
    QString m_message;
    Kind m_kind;
};

}  // namespace zelbor
