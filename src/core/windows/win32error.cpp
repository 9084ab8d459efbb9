// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/win32error.h"

#include <windows.h>

namespace vardelin {

// Turns Win32 failures into the numbered errors that the rest of the program catches. A failed
// call's code goes through failWin32 into a Win32Error, whose constructor maps it here and keeps
// the raw code beside the number.
int errorNumberOf(unsigned long code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        return FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return PathNotFound;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return BadFileNameOrNumber;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: // held by another writer for too long
    case ERROR_WRITE_PROTECT:
    case ERROR_CANT_ACCESS_FILE: // a link or another reparse point
        return PermissionDenied;
    case ERROR_DIRECTORY:
        return PathFileAccessError;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return DiskFull;
    // Codes without a case of their own still get a number, 57.
    default:
        return DeviceIoError;
    }
}

// The mapping loses detail: access denied and a sharing violation both become 70, so
// WindowsFiles::lockForUpdate compares code() instead.
Win32Error::Win32Error(unsigned long code, const QString& path)
    : RuntimeError(errorNumberOf(code), path + QStringLiteral(": error ") + QString::number(code))
    , m_code(code) {}

void failWin32(unsigned long code, const QString& path) {
    throw Win32Error(code, path);
}

std::wstring wide(const QString& path) {
    return path.toStdWString();
}

} // namespace vardelin
