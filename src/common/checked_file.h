#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;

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

// A file name made from data (a list's name, a title) for the file dialog:
// the characters no file name may hold on Linux or Windows ("/", "\", ":",
// "*", "?", quotes, "<", ">", "|", control characters) become "_", leading
// dots and trailing dots and spaces go; "wydruk" when nothing is left.
QString safeFileName(const QString& text);

// The whole of an outside file the program reads and parses (a template, a
// definition, a stored query), already open: refused (Error::refused) when
// it is larger than `limit` bytes - no such file is ever that large, and a
// parser does not take the machine's memory for one.
QByteArray readWholeBounded(QFile& file, qint64 limit);
constexpr qint64 kDefinitionFileLimit = qint64(4) * 1024 * 1024;  // queries, settings, layouts, frames
constexpr qint64 kTemplateFileLimit = qint64(64) * 1024 * 1024;  // document templates with pictures
constexpr qint64 kDataFileLimit = qint64(512) * 1024 * 1024;  // data tables read for the forms

}  // namespace zelbor
