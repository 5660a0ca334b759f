/*
 * Keeps the readable message beside the std::runtime_error text, along with its kind.
 */
#include "common/error.h"

namespace zelbor {

Error::Error(const QString& message, Kind kind)
    : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind)
{
}

}  // namespace zelbor
