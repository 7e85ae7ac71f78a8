#pragma once
// Writing a file whole or not at all, and only over a regular file or to a
// new name; when not, a reason in the programs' language. QtCore and the
// system's calls only; both programs write their files through it.

#include <QByteArray>
#include <QString>

namespace planeten {

// What a link at the path means: the file it leads to (a picture saved over
// a link the user made), or a refusal (a calendar is written where it is
// asked to be, never wherever a link planted in a shared folder points).
enum class Links { Follow, Refuse };

// Writes the bytes to the file the path names (once links are followed,
// where they are): a regular file, which keeps its permissions (and its owner
// and group where the process may set them), or a name that does not exist
// yet. Anything else is refused: a folder, a device, a FIFO, a socket, a link
// that leads nowhere (or any link, where links are refused), and a file with
// more than one name (hard links), whose names would part. The bytes go to a
// new file beside it, which replaces the old one once all of them are on the
// disk, so that a failure leaves no half file, no temporary one and the old
// file untouched. Returns why it failed, in German, or an empty string.
QString writeWholeFile(const QString &path, const QByteArray &bytes, Links links = Links::Follow);

}  // namespace planeten
