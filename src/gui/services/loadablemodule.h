// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vardelin {

// Whether the program may load code from a file: only where no other user can have put it there.
// The file's symbolic links are resolved; the file itself and every folder up to the root must
// belong to root or to this user, and none may be writable by anyone else, except a folder with
// the sticky bit (/tmp), in which others can add names but cannot replace ours. Gives the
// resolved path to load, or an empty string and the reason in `why`.
QString loadablePath(const QString& path, QString& why);

} // namespace vardelin
