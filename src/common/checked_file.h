#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace zelbor {

// Every file the program writes for the clerk or for another program (PDF,
// bank files, exports) goes through this writer. The bytes go to a
// temporary name beside the file; every write, the flush to disk and the
// close are checked, and only the complete file takes the name. A failure
// throws Error naming the file and the cause, and leaves the name as it was
// (no file, or the earlier one untouched). A device or pipe given as the
// name (/dev/full, /dev/stdout) is written directly, every write checked.
void writeFileChecked(const QString& path, const QByteArray& bytes);

// The same for a file made piece by piece: `produce` gets the writer of the
// pieces (a failing piece is reported once `produce` returns; an error it
// raises itself leaves no file either). With OwnerOnly the file is never
// readable by others, not even under its temporary name.
enum class FileAccess { Usual, OwnerOnly };
using PieceWriter = std::function<void(const QByteArray&)>;
void writeFileChecked(
    const QString& path, const std::function<void(const PieceWriter&)>& produce, FileAccess access = FileAccess::Usual);

}  // namespace zelbor
