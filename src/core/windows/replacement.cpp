// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/replacement.h"

#include "core/platform/files.h"
#include "core/windows/win32error.h"

#include <algorithm>
#include <windows.h>

namespace vardelin {

namespace {

QString newName(const LogFolder& folder) {
    return folder.name() + QStringLiteral(".vardelin-new");
}

QString oldName(const LogFolder& folder) {
    return folder.name() + QStringLiteral(".vardelin-old");
}

} // namespace

void Replacement::removeLeftovers(const LogFolder& folder, qint64 logSize) {
    folder.remove(newName(folder));
    if (folder.exists(oldName(folder))) {
        if (logSize == 0) {
            failWin32(ERROR_FILE_EXISTS, folder.pathOf(oldName(folder)));
        }
        folder.remove(oldName(folder));
    }
}

Replacement::Replacement(const LogFolder& folder, qint64 reserve, qint64 keep, const Reader& read)
    : m_folder(folder)
    , m_new(folder.pathOf(newName(folder)))
    , m_old(folder.pathOf(oldName(folder))) {
    const std::wstring path = wide(m_new);
    constexpr DWORD Access = GENERIC_READ | GENERIC_WRITE | DELETE;
    constexpr DWORD Share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    constexpr DWORD Flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE file = CreateFileW(path.c_str(), Access, Share, nullptr, CREATE_NEW, Flags, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS &&
        folder.remove(newName(folder))) {
        file = CreateFileW(path.c_str(), Access, Share, nullptr, CREATE_NEW, Flags, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE) {
        failWin32(GetLastError(), folder.path());
    }
    m_file = file;
    try {
        // The new content is longer than the old: at least that much must fit. Where the file
        // system cannot say, the writes will tell.
        FILE_ALLOCATION_INFO allocation{};
        allocation.AllocationSize.QuadPart = reserve;
        if (!SetFileInformationByHandle(file, FileAllocationInfo, &allocation, sizeof allocation)) {
            const DWORD error = GetLastError();
            if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) {
                failWin32(error, folder.path());
            }
        }
        QByteArray buffer(LockedFile::Piece, Qt::Uninitialized);
        for (qint64 offset = 0; offset < keep;) {
            const QByteArrayView piece = read(offset, buffer.data());
            const QByteArrayView part = piece.first(std::min<qint64>(piece.size(), keep - offset));
            if (part.isEmpty()) {
                failWin32(ERROR_READ_FAULT, folder.path());
            }
            write(part);
            offset += part.size();
        }
    } catch (...) {
        CloseHandle(file);
        m_file = nullptr;
        folder.remove(newName(folder));
        throw;
    }
}

Replacement::~Replacement() {
    if (m_file) {
        CloseHandle(static_cast<HANDLE>(m_file));
    }
    m_folder.remove(newName(m_folder)); // gone already where it was put in place
}

void Replacement::write(QByteArrayView bytes) {
    for (qint64 done = 0; done < bytes.size();) {
        OVERLAPPED where{};
        const quint64 at = quint64(m_size + done);
        where.Offset = DWORD(at & 0xffffffffu);
        where.OffsetHigh = DWORD(at >> 32);
        const DWORD want = DWORD(std::min<qint64>(bytes.size() - done, 1 << 30));
        DWORD wrote = 0;
        if (!WriteFile(static_cast<HANDLE>(m_file), bytes.data() + done, want, &wrote, &where)) {
            failWin32(GetLastError(), m_folder.path());
        }
        if (wrote == 0) {
            failWin32(ERROR_DISK_FULL, m_folder.path());
        }
        done += wrote;
    }
    m_size += bytes.size();
}

void Replacement::commit() {
    const bool flushed = FlushFileBuffers(static_cast<HANDLE>(m_file));
    const DWORD flushError = GetLastError();
    CloseHandle(static_cast<HANDLE>(m_file));
    m_file = nullptr;
    if (!flushed) {
        failWin32(flushError, m_folder.path());
    }
    const std::wstring log = wide(m_folder.path());
    const std::wstring old = wide(m_old);
    m_folder.remove(oldName(m_folder));
    // The log's own access control list, attributes and streams go to the new file.
    if (ReplaceFileW(log.c_str(), wide(m_new).c_str(), old.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr)) {
        m_folder.remove(oldName(m_folder)); // left, the next writer removes it
        return;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        // The old file went to its other name and the new one could not follow: the old one
        // comes back.
        if (!MoveFileExW(old.c_str(), log.c_str(), MOVEFILE_WRITE_THROUGH)) {
            failWin32(GetLastError(), m_folder.path());
        }
    }
    // ERROR_UNABLE_TO_REMOVE_REPLACED (another program holds the log without sharing its
    // deletion), ERROR_UNABLE_TO_MOVE_REPLACEMENT: both files keep their names.
    failWin32(error, m_folder.path());
}

} // namespace vardelin
