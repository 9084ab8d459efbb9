// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/windowsfiles.h"

#include "core/windows/win32error.h"
#include "core/windows/windowslockedfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <windows.h>

namespace vardelin {

namespace {

// Maps the program's desktop paths to places on this machine and opens logs there. written() sends
// files in the root of drive C to m_driveC where that is set, and virtualised() gives the path of
// the user's own copy under m_virtualStore. That copy, once it exists, goes before the written
// place in nativePath() and lockForUpdate() alike, so sizes and times are read from the file that
// entries go to. lockForUpdate() begins the copy when the written place denies access.
bool hasDrive(const QString& path) {
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter() &&
           path.at(0).unicode() < 128;
}

// The attributes of a file, or the desktop's number of why there are none.
DWORD attributesOf(const QString& native, WIN32_FILE_ATTRIBUTE_DATA& data) {
    if (!GetFileAttributesExW(wide(native).c_str(), GetFileExInfoStandard, &data)) {
        return GetLastError();
    }
    return ERROR_SUCCESS;
}

bool exists(const QString& native) {
    // A folder counts as well, and a name whose attributes cannot be read counts as absent.
    return GetFileAttributesW(wide(native).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

WindowsFiles::WindowsFiles(QString virtualStore, QString driveC, std::chrono::milliseconds lockWait)
    : m_virtualStore(QDir::toNativeSeparators(virtualStore))
    , m_driveC(QDir::toNativeSeparators(driveC))
    , m_lockWait(lockWait) {}

QString WindowsFiles::userVirtualStore() {
    // The local application data folder, as the virtualisation of Windows uses it.
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return local.isEmpty() ? QString() : local + QStringLiteral("/VirtualStore");
}

QString WindowsFiles::written(const QString& path) const {
    QString native = QDir::toNativeSeparators(path);
    // With m_driveC "D:\c", "c:\Leasing.log" becomes "D:\c\Leasing.log", while "c:\logs\a.log"
    // keeps its place because it lies in a subfolder.
    if (!m_driveC.isEmpty() && hasDrive(native) && native.at(0).toLower() == QLatin1Char('c')) {
        QString rest = native.mid(2);
        if (rest.startsWith(QLatin1Char('\\'))) {
            rest.remove(0, 1);
        }
        if (!rest.contains(QLatin1Char('\\'))) { // a file in the root folder
            native = m_driveC + QLatin1Char('\\') + rest;
        }
    }
    return native;
}

QString WindowsFiles::virtualised(const QString& path) const {
    const QString native = written(path);
    if (m_virtualStore.isEmpty() || !hasDrive(QDir::toNativeSeparators(path))) {
        return {};
    }
    // Taken from the path as given, not from written(), so the mapping of drive C does not show in
    // the store: "c:\Leasing.log" becomes "\Leasing.log" below m_virtualStore.
    QString rest = QDir::toNativeSeparators(path).mid(2);
    if (!rest.startsWith(QLatin1Char('\\'))) {
        rest.prepend(QLatin1Char('\\'));
    }
    return native.isEmpty() ? QString() : m_virtualStore + rest;
}

QString WindowsFiles::nativePath(const QString& path) const {
    const QString store = virtualised(path);
    return !store.isEmpty() && exists(store) ? store : written(path);
}

std::unique_ptr<LockedFile> WindowsFiles::lockForUpdate(const QString& path) {
    if (!m_driveC.isEmpty()) {
        // The result is not looked at: if the folder cannot be made, opening the log in it fails
        // and reports the error.
        QDir().mkpath(m_driveC);
    }
    const QString native = written(path);
    const QString store = virtualised(path);
    if (!store.isEmpty() && exists(store)) {
        return std::make_unique<WindowsLockedFile>(store, m_lockWait);
    }
    try {
        return std::make_unique<WindowsLockedFile>(native, m_lockWait);
    } catch (const Win32Error& error) {
        // Refused by the folder's permissions; a file marked read-only stays refused.
        const DWORD attributes = GetFileAttributesW(wide(native).c_str());
        // INVALID_FILE_ATTRIBUTES has every bit set and would pass for read-only, so it is ruled
        // out first.
        const bool readOnly =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
        if (store.isEmpty() || error.code() != ERROR_ACCESS_DENIED || readOnly) {
            throw;
        }
    }
    QDir().mkpath(QFileInfo(store).absolutePath());
    // A log that cannot be copied loses this entry, never its old lines: no empty log is begun
    // in its place.
    if (exists(native) && !CopyFileW(wide(native).c_str(), wide(store).c_str(), TRUE)) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS) {     // another program's copy, made just now, is used
            DeleteFileW(wide(store).c_str()); // what a failed copy left
            failWin32(error, native);
        }
    }
    return std::make_unique<WindowsLockedFile>(store, m_lockWait);
}

qint64 WindowsFiles::length(const QString& path) {
    const QString native = nativePath(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (const DWORD error = attributesOf(native, data); error != ERROR_SUCCESS) {
        failWin32(error, native);
    }
    // A folder has attributes too, so the query alone does not refuse it.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        failWin32(ERROR_DIRECTORY, native);
    }
    // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301 bytes.
    return qint64((quint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

QDateTime WindowsFiles::modificationTime(const QString& path) {
    const QString native = nativePath(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (const DWORD error = attributesOf(native, data); error != ERROR_SUCCESS) {
        failWin32(error, native);
    }
    // 100 ns since 1601 to milliseconds since 1970.
    const qint64 ticks = qint64((quint64(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                data.ftLastWriteTime.dwLowDateTime);
    // The milliseconds between the two epochs: 116444736000000000 ticks divided by 10000 give
    // 11644473600000, which less this constant is 0, the start of 1970.
    constexpr qint64 From1601To1970 = 11644473600LL * 1000;
    return QDateTime::fromMSecsSinceEpoch(ticks / 10'000 - From1601To1970);
}

} // namespace vardelin
