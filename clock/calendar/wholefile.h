#pragma once
// Writing a file whole or not at all, and only over a regular file or to a
// new name; when not, a reason in the program's language. QtCore and the
// system's calls only.

#include <QByteArray>
#include <QString>

namespace velmora {

// Writes the bytes to the file the path names: a regular file, which keeps
// its permissions (and its owner and group where the process may set them),
// or a name that does not exist yet. Anything else is refused: a link, a
// folder, a device, a FIFO, a socket, and a file with more than one name
// (hard links), whose names would part. The bytes go to a new file beside it, which replaces the old one once
// all of them are on the disk, so that a failure leaves no half file, no
// temporary one and the old file untouched. Returns why it failed, in
// German, or an empty string.
QString writeWholeFile(const QString &path, const QByteArray &bytes);

}  // namespace velmora
