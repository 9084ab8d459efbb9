// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/linuxfiles.h"

#include "core/linux/linuxlockedfile.h"
#include "core/platform/runtimeerror.h"

#include <QDir>
#include <QFileInfo>

namespace vardelin {

namespace {

// Answers questions about files named by desktop paths, and opens them for writing, by first
// turning each path into a native one through the PathMapping. An empty mapping or a missing
// folder becomes PathNotFound, a missing file FileNotFound. Reading goes through toNative, writing
// through toWritable, which alone may bring a folder into being.
QFileInfo existingFile(const QString& native) {
    const QFileInfo info(native);
    if (!info.exists()) {
        throw RuntimeError(info.absoluteDir().exists() ? FileNotFound : PathNotFound, native);
    }
    return info;
}

} // namespace

LinuxFiles::LinuxFiles(PathMapping mapping, std::chrono::milliseconds lockWait)
    : m_mapping(std::move(mapping))
    , m_lockWait(lockWait) {}

QString LinuxFiles::nativePath(const QString& path) const {
    // An empty result is passed on here, where the other methods throw.
    return m_mapping.toNative(path);
}

QString LinuxFiles::writablePath(const QString& path) const {
    const QString native = m_mapping.toWritable(path);
    if (native.isEmpty()) {
        throw RuntimeError(PathNotFound, path);
    }
    const QString folder = m_mapping.folderToCreate(path);
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
    }
    return native;
}

std::unique_ptr<LockedFile> LinuxFiles::lockForUpdate(const QString& path) {
    // The constructor takes the lock, so this call itself may wait up to m_lockWait and throw.
    return std::make_unique<LinuxLockedFile>(writablePath(path), m_lockWait);
}

qint64 LinuxFiles::length(const QString& path) {
    const QString native = m_mapping.toNative(path);
    if (native.isEmpty()) {
        throw RuntimeError(PathNotFound, path);
    }
    const QFileInfo info = existingFile(native);
    if (info.isDir()) {
        throw RuntimeError(PathFileAccessError, native);
    }
    return info.size();
}

QDateTime LinuxFiles::modificationTime(const QString& path) {
    QString native = m_mapping.toNative(path);
    if (native.isEmpty()) {
        throw RuntimeError(PathNotFound, path);
    }
    // Executables carry no ".exe" here; the program still asks for "<dir>\<name>.exe".
    if (!QFileInfo::exists(native) &&
        native.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
        // Only a name that does not exist is shortened: a missing /opt/Tool.EXE is looked up as
        // /opt/Tool, which an error then names.
        native.chop(4);
    }
    return existingFile(native).lastModified();
}

} // namespace vardelin
