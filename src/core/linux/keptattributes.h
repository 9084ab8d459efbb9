// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <sys/stat.h>

namespace vardelin {

// Gives the file `to` the owner, group, permissions and extended attributes (POSIX ACLs among
// them) of the file `from`, whose status is `fromStat`, and removes the attributes `to` got from
// its folder (a default ACL) that `from` lacks. Throws RuntimeError where the result would differ
// in owner, group or mode: a copy with other ones could lock its owner out or let others in.
// Where the file system gives every file the same owner or mode (FAT, a squashed NFS), it
// cannot change them, and need not.
void keepAttributes(int from, const struct stat& fromStat, int to, const QByteArray& path);

} // namespace vardelin
