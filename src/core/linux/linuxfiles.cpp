#include "core/linux/linuxfiles.h"

#include "core/platform/runtimeerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vardelin {

namespace {

// Why a file cannot be opened, in the desktop's numbers.
[[noreturn]] void throwOpenFailure(const QString& native) {
    const QFileInfo info(native);
    if (!info.exists()) {
        throw RuntimeError(info.absoluteDir().exists() ? FileNotFound : PathNotFound, native);
    }
    if (info.isDir()) {
        throw RuntimeError(PathFileAccessError, native);
    }
    throw RuntimeError(PermissionDenied, native);
}

QFileInfo existingFile(const QString& native) {
    const QFileInfo info(native);
    if (!info.exists()) {
        throw RuntimeError(info.absoluteDir().exists() ? FileNotFound : PathNotFound, native);
    }
    return info;
}

} // namespace

LinuxFiles::LinuxFiles(PathMapping mapping)
    : m_mapping(std::move(mapping)) {}

QString LinuxFiles::nativePath(const QString& path) const {
    return m_mapping.toNative(path);
}

QString LinuxFiles::writablePath(const QString& path) const {
    const QString native = m_mapping.toNative(path);
    if (native.isEmpty()) {
        throw RuntimeError(PathNotFound, path);
    }
    if (m_mapping.isOnDriveC(path)) {
        QDir().mkpath(m_mapping.driveCFolder());
    }
    return native;
}

QByteArray LinuxFiles::readAll(const QString& path, const PieceObserver& look) {
    const QString native = m_mapping.toNative(path);
    if (native.isEmpty()) {
        throw RuntimeError(PathNotFound, path);
    }
    QFile file(native);
    if (!file.open(QIODevice::ReadOnly)) { // Qt refuses to open a folder as a file
        throwOpenFailure(native);
    }
    // In pieces that fit the cache, each shown to the observer right after it arrived.
    constexpr qint64 Piece = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(file.size() + 1);
    for (;;) {
        const qsizetype start = bytes.size();
        bytes.resize(start + Piece);
        const qint64 got = file.read(bytes.data() + start, Piece);
        if (got < 0) {
            throw RuntimeError(DeviceIoError, native);
        }
        bytes.resize(start + got);
        if (got == 0) {
            return bytes;
        }
        if (look) {
            look(QByteArrayView(bytes.constData() + start, got));
        }
    }
}

void LinuxFiles::append(const QString& path, const QByteArray& bytes) {
    const QString native = writablePath(path);
    QFile file(native);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        throwOpenFailure(native);
    }
    // Unbuffered, so that a short write (a full disk, a size limit) shows here and can be undone.
    const qint64 oldSize = file.size();
    if (file.write(bytes) != bytes.size()) {
        file.resize(oldSize);
        throw RuntimeError(DeviceIoError, native);
    }
}

void LinuxFiles::replace(const QString& path, const QByteArray& bytes) {
    const QString native = writablePath(path);
    if (QFileInfo(native).isDir()) {
        throw RuntimeError(PathFileAccessError, native);
    }
    QSaveFile file(native);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throwOpenFailure(native);
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        throw RuntimeError(DeviceIoError, native);
    }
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
        native.chop(4);
    }
    return existingFile(native).lastModified();
}

} // namespace vardelin
