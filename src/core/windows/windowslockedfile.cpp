// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/windowslockedfile.h"

#include "core/windows/win32error.h"

#include <algorithm>
#include <windows.h>

namespace vardelin {

namespace {

HANDLE handleOf(void* handle) {
    return static_cast<HANDLE>(handle);
}

OVERLAPPED at(qint64 offset) {
    OVERLAPPED where{};
    where.Offset = DWORD(quint64(offset) & 0xffffffffu);
    where.OffsetHigh = DWORD(quint64(offset) >> 32);
    return where;
}

// Secures the space of a file of this size, so that a full disk refuses the bytes before the
// first one is written. Where the file system cannot say, the write itself will tell.
void reserve(HANDLE file, qint64 size, const QString& path) {
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = size;
    if (!SetFileInformationByHandle(file, FileAllocationInfo, &allocation, sizeof allocation)) {
        const DWORD error = GetLastError();
        if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) {
            failWin32(error, path);
        }
    }
}

bool truncate(HANDLE file, qint64 size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size;
    return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end);
}

} // namespace

WindowsLockedFile::WindowsLockedFile(const QString& native, std::chrono::milliseconds lockWait)
    : m_folder(native)
    , m_lock(m_folder) {
    try {
        open(lockWait);
    } catch (const RuntimeError&) {
        release();
        throw;
    }
}

WindowsLockedFile::~WindowsLockedFile() {
    release();
}

void WindowsLockedFile::release() {
    m_new.reset();
    if (m_file) {
        LARGE_INTEGER size{};
        const bool empty = GetFileSizeEx(handleOf(m_file), &size) && size.QuadPart == 0;
        CloseHandle(handleOf(m_file));
        m_file = nullptr;
        if (m_created && empty) {
            // Nothing could be added to the file this writer created: it goes again, while the
            // turn is still this writer's.
            m_folder.remove(m_folder.name());
        }
    }
    m_lock.letGo();
}

void WindowsLockedFile::open(std::chrono::milliseconds lockWait) {
    TurnWait wait(lockWait);
    if (!m_lock.takeWithin(wait)) {
        failWin32(ERROR_LOCK_VIOLATION, m_folder.path());
    }
    const std::wstring path = wide(m_folder.path());
    // Shared with every reader and writer, the removal of its name included, so that the
    // rewrite can put a new file in its place while it is open; no right to delete it asked, so
    // that readers who do not share that right may open it meanwhile. A link or another reparse
    // point is opened as itself.
    constexpr DWORD Share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    for (;;) {
        HANDLE file =
            CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, Share, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        const DWORD opened = GetLastError();
        if (file != INVALID_HANDLE_VALUE) {
            m_file = file;
            m_created = opened != ERROR_ALREADY_EXISTS;
            break;
        }
        // Another program holds it for a moment.
        if (opened != ERROR_SHARING_VIOLATION || !wait.pause()) {
            failWin32(opened, m_folder.path());
        }
    }
    if (GetFileType(handleOf(m_file)) != FILE_TYPE_DISK) { // a device name such as "CON"
        failWin32(ERROR_ACCESS_DENIED, m_folder.path());
    }
    BY_HANDLE_FILE_INFORMATION held{};
    if (!GetFileInformationByHandle(handleOf(m_file), &held)) {
        failWin32(GetLastError(), m_folder.path());
    }
    if (held.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        failWin32(ERROR_CANT_ACCESS_FILE, m_folder.path());
    }
    if (held.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        failWin32(ERROR_DIRECTORY, m_folder.path());
    }
    refresh();
    m_created = m_created && m_size == 0;
}

void WindowsLockedFile::refresh() {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handleOf(m_file), &size)) {
        failWin32(GetLastError(), m_folder.path());
    }
    m_size = size.QuadPart;
}

void WindowsLockedFile::recover() {
    // An append cannot be torn here: Windows ends a process only after its writes completed.
    Replacement::removeLeftovers(m_folder, m_size);
}

QByteArrayView WindowsLockedFile::read(qint64 offset, char* into) {
    const qint64 want = std::min<qint64>(Piece, m_size - offset);
    if (want <= 0) {
        return {};
    }
    qint64 got = 0;
    while (got < want) {
        OVERLAPPED where = at(offset + got);
        DWORD n = 0;
        if (!ReadFile(handleOf(m_file), into + got, DWORD(want - got), &n, &where)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF) {
                break;
            }
            failWin32(error, m_folder.path());
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    return QByteArrayView(into, got);
}

void WindowsLockedFile::append(QByteArrayView bytes) {
    const qint64 start = m_size;
    if (bytes.isEmpty()) {
        return;
    }
    reserve(handleOf(m_file), start + bytes.size(), m_folder.path());
    for (qint64 done = 0; done < bytes.size();) {
        OVERLAPPED where = at(start + done);
        const DWORD want = DWORD(std::min<qint64>(bytes.size() - done, 1 << 30));
        DWORD wrote = 0;
        const bool written =
            WriteFile(handleOf(m_file), bytes.data() + done, want, &wrote, &where) && wrote > 0;
        if (!written) {
            const DWORD error =
                wrote == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_DISK_FULL : GetLastError();
            // All of the entry or none; where not even that can be undone, its reason counts.
            if (!truncate(handleOf(m_file), start)) {
                failWin32(GetLastError(), m_folder.path());
            }
            failWin32(error, m_folder.path());
        }
        done += wrote;
    }
    m_created = false;
    refresh();
}

void WindowsLockedFile::beginReplacement(qint64 keep) {
    m_new.emplace(m_folder, m_size + 2, keep,
                  [this](qint64 offset, char* into) { return read(offset, into); });
}

void WindowsLockedFile::writeReplacement(QByteArrayView bytes) {
    m_new->write(bytes);
}

void WindowsLockedFile::commitReplacement() {
    m_new->commit();
    m_new.reset();
    m_created = false;
    // The old file, which the replacement took the place of, goes with this handle.
    CloseHandle(handleOf(m_file));
    m_file = nullptr;
}

} // namespace vardelin
