// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/logfolder.h"

#include "core/windows/win32error.h"

#include <algorithm>
#include <windows.h>

namespace vardelin {

// Splits a log's path into folder and name, then keeps the folder open until the object ends. The
// handle also yields the identity text that marks the folder, whatever path led to it. pathOf()
// builds the neighbours' paths, on which remove() and exists() work.
LogFolder::LogFolder(const QString& path)
    : m_path(path) {
    // The last separator of either kind counts: "c:\Logs\a.log" gives "c:\Logs" and "a.log".
    // Without one both searches give -1, so the whole path is the name and the folder is ".".
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    m_name = path.mid(slash + 1);
    m_folder = slash < 0 ? QStringLiteral(".") : path.left(slash);
    if (m_name.isEmpty() || m_name == QLatin1String(".") || m_name == QLatin1String("..")) {
        failWin32(ERROR_DIRECTORY, path);
    }
    // "C:" alone is the drive's current folder; its root is meant.
    const QString folder =
        m_folder.endsWith(QLatin1Char(':')) ? m_folder + QLatin1Char('\\') : m_folder;
    // Not shared for deletion: the folder stays where it is until the entry is done.
    HANDLE handle =
        CreateFileW(wide(folder).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Here the missing thing is the folder, so "file not found" is reported as a missing path.
        failWin32(error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error, path);
    }
    m_handle = handle;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        const DWORD error = GetLastError();
        // The destructor does not run for a constructor that throws, so each failure from here on
        // closes the handle itself, after the error code is read.
        CloseHandle(handle);
        failWin32(error, path);
    }
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(handle);
        failWin32(ERROR_PATH_NOT_FOUND, path);
    }
    m_identity = QString::number(info.dwVolumeSerialNumber, 16) + QLatin1Char('-') +
                 QString::number((quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow, 16);
}

LogFolder::~LogFolder() {
    CloseHandle(static_cast<HANDLE>(m_handle));
}

QString LogFolder::pathOf(const QString& name) const {
    return m_folder + QLatin1Char('\\') + name;
}

bool LogFolder::remove(const QString& name) const {
    if (DeleteFileW(wide(pathOf(name)).c_str())) {
        return true;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool LogFolder::exists(const QString& name) const {
    return GetFileAttributesW(wide(pathOf(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace vardelin
