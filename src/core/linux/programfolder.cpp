// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/programfolder.h"

#include <QList>
#include <QStringDecoder>
#include <cerrno>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vardelin {

namespace {

// Compares bytes by whole path parts, resolving no links: with location "/usr/", top becomes
// "/usr", which covers "/usr" and "/usr/bin" but not "/usrlocal".
bool within(const QByteArray& folder, const QByteArray& location) {
    QByteArray top = location;
    while (top.size() > 1 && top.endsWith('/')) {
        top.chop(1);
    }
    // An install prefix of "/" would make every folder a system location.
    if (top.size() < 2 || !top.startsWith('/')) {
        return false;
    }
    return folder == top || folder.startsWith(top + '/');
}

bool isDirectory(const QByteArray& folder) {
    struct stat status {};
    return ::stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A failed statvfs counts as not read-only, which leaves the decision to the access checks.
bool readOnlyFileSystem(const QByteArray& folder) {
    struct statvfs system {};
    return ::statvfs(folder.constData(), &system) == 0 && (system.f_flag & ST_RDONLY) != 0;
}

// As the kernel decides for this process (the effective user), not for the real one.
bool writable(const QByteArray& path, int mode) {
    return ::faccessat(AT_FDCWD, path.constData(), mode, AT_EACCESS) == 0;
}

QByteArray linkTarget(const char* link) {
    QByteArray target(PATH_MAX, '\0');
    const ssize_t size = ::readlink(link, target.data(), static_cast<size_t>(target.size()));
    // readlink cuts a long target without an error and adds no terminating zero, so a completely
    // filled buffer may hold a cut path and counts as a failure.
    if (size <= 0 || size >= target.size()) {
        return {};
    }
    target.truncate(size);
    return target;
}

} // namespace

ProgramFolder programFolderOf(const QByteArray& executable,
                              const QList<QByteArray>& systemLocations) {
    ProgramFolder folder;
    const qsizetype slash = executable.lastIndexOf('/');
    if (!executable.startsWith('/') || slash < 0) {
        return folder; // no name at all: no folder, and no text that could name one
    }
    QByteArray bytes = executable.left(slash);
    while (bytes.endsWith('/')) {
        bytes.chop(1);
    }
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call. The decoding runs when its result is assigned to the text, so hasError() must be asked
    // after that.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    folder.text = utf8.decode(bytes);
    const bool nameable = !utf8.hasError();
    // The root folder has the empty text, so that "<folder>\Leasing.log" is "/Leasing.log".
    const QByteArray native = bytes.isEmpty() ? QByteArray("/") : bytes;
    // The text stays set here, with replacement characters for invalid bytes, while native stays
    // empty and takesFiles false.
    if (!nameable || !isDirectory(native)) {
        return folder;
    }
    folder.native = folder.text.isEmpty() ? QStringLiteral("/") : folder.text;
    bool system = false;
    for (const QByteArray& location : systemLocations) {
        system = system || within(native, location);
    }
    // Creating a file needs both write and search permission on the folder; failing that, an
    // existing log that can be written is enough. The log's path starts from bytes, not native, so
    // that the root folder gives "/Leasing.log" and not "//Leasing.log".
    folder.takesFiles = !system && !readOnlyFileSystem(native) &&
                        (writable(native, W_OK | X_OK) ||
                         writable(bytes + QByteArrayLiteral("/Leasing.log"), W_OK));
    return folder;
}

QByteArray thisExecutable() {
    return linkTarget("/proc/self/exe");
}

ProgramFolder thisProgramFolder() {
    return programFolderOf(thisExecutable(), {QByteArrayLiteral("/usr"), QByteArrayLiteral("/opt"),
                                              QByteArrayLiteral("/app"), QByteArrayLiteral("/snap"),
                                              QByteArrayLiteral(VARDELIN_INSTALL_PREFIX)});
}

} // namespace vardelin
