// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/windowslockedfile.h"

#include "core/windows/win32error.h"

#include <algorithm>
#include <thread>
#include <windows.h>

namespace vardelin {

namespace {

using namespace std::chrono_literals;

// The byte that writers take turns on: far beyond any log's end, so that it locks out no reader.
constexpr DWORD LockOffsetLow = 0xfffffff0;
constexpr DWORD LockOffsetHigh = 0x7fffffff;

HANDLE handleOf(void* handle) {
    return static_cast<HANDLE>(handle);
}

bool tryLock(HANDLE file) {
    SetLastError(ERROR_SUCCESS); // not every system sets it when the lock is taken
    OVERLAPPED at{};
    at.Offset = LockOffsetLow;
    at.OffsetHigh = LockOffsetHigh;
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
}

OVERLAPPED at(qint64 offset) {
    OVERLAPPED where{};
    where.Offset = DWORD(quint64(offset) & 0xffffffffu);
    where.OffsetHigh = DWORD(quint64(offset) >> 32);
    return where;
}

// Which file a handle holds: volume and file index.
bool identity(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
    return GetFileInformationByHandle(file, &info);
}

bool sameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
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

void truncate(HANDLE file, qint64 size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size;
    SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end);
}

void writeAll(HANDLE file, QByteArrayView bytes, qint64 offset, const QString& path) {
    for (qint64 done = 0; done < bytes.size();) {
        OVERLAPPED where = at(offset + done);
        const DWORD want = DWORD(std::min<qint64>(bytes.size() - done, 1 << 30));
        DWORD wrote = 0;
        if (!WriteFile(file, bytes.data() + done, want, &wrote, &where)) {
            failWin32(GetLastError(), path);
        }
        if (wrote == 0) {
            failWin32(ERROR_DISK_FULL, path);
        }
        done += wrote;
    }
}

} // namespace

WindowsLockedFile::WindowsLockedFile(const QString& native, std::chrono::milliseconds lockWait)
    : m_path(native) {
    try {
        openAndLock(lockWait);
    } catch (const RuntimeError&) {
        release();
        throw;
    }
}

WindowsLockedFile::~WindowsLockedFile() {
    release();
}

void WindowsLockedFile::release() {
    if (m_new) {
        // Never put in place: it goes, through its own handle.
        FILE_DISPOSITION_INFO remove{TRUE};
        SetFileInformationByHandle(handleOf(m_new), FileDispositionInfo, &remove, sizeof remove);
        CloseHandle(handleOf(m_new));
        m_new = nullptr;
    }
    if (m_file) {
        if (m_created && !m_written && m_size == 0) {
            // Nothing could be added to the file this writer created: it goes again, if the
            // name still stands for it.
            BY_HANDLE_FILE_INFORMATION held{};
            BY_HANDLE_FILE_INFORMATION named{};
            HANDLE byName =
                CreateFileW(wide(m_path).c_str(), DELETE | FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
            if (byName != INVALID_HANDLE_VALUE) {
                if (identity(handleOf(m_file), held) && identity(byName, named) &&
                    sameFile(held, named)) {
                    FILE_DISPOSITION_INFO remove{TRUE};
                    SetFileInformationByHandle(byName, FileDispositionInfo, &remove, sizeof remove);
                }
                CloseHandle(byName);
            }
        }
        CloseHandle(handleOf(m_file));
        m_file = nullptr;
    }
}

void WindowsLockedFile::openAndLock(std::chrono::milliseconds lockWait) {
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    auto pause = std::chrono::microseconds(500);
    const auto waitOrGiveUp = [&] {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            failWin32(ERROR_LOCK_VIOLATION, m_path);
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min<std::chrono::microseconds>(pause * 2, 20ms);
    };
    const std::wstring path = wide(m_path);
    // Shared with every reader and writer, the removal of its name included, so that a writer
    // can put a replacement in its place; no right to delete it asked, so that readers who do
    // not share that right may open it meanwhile. A link or another reparse point is opened as
    // itself.
    constexpr DWORD Share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    for (;;) {
        HANDLE file =
            CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, Share, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        const DWORD opened = GetLastError();
        if (file == INVALID_HANDLE_VALUE) {
            if (opened == ERROR_SHARING_VIOLATION) { // another program holds it for a moment
                waitOrGiveUp();
                continue;
            }
            failWin32(opened, m_path);
        }
        m_file = file;
        m_created = opened != ERROR_ALREADY_EXISTS;
        if (GetFileType(file) != FILE_TYPE_DISK) { // a device name such as "CON"
            failWin32(ERROR_ACCESS_DENIED, m_path);
        }
        while (!tryLock(file)) {
            const DWORD error = GetLastError();
            if (error != ERROR_SUCCESS && error != ERROR_LOCK_VIOLATION &&
                error != ERROR_IO_PENDING) {
                failWin32(error, m_path);
            }
            waitOrGiveUp();
        }
        refresh(); // as it stands now that no other writer can change it
        BY_HANDLE_FILE_INFORMATION held{};
        if (!identity(file, held)) {
            failWin32(GetLastError(), m_path);
        }
        if (held.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            failWin32(ERROR_CANT_ACCESS_FILE, m_path);
        }
        if (held.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            failWin32(ERROR_DIRECTORY, m_path);
        }
        // The writer that held the lock may have put a new file in this one's place.
        HANDLE named =
            CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, Share, nullptr, OPEN_EXISTING,
                        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        BY_HANDLE_FILE_INFORMATION now{};
        const bool same =
            named != INVALID_HANDLE_VALUE && identity(named, now) && sameFile(now, held);
        if (named != INVALID_HANDLE_VALUE) {
            CloseHandle(named);
        }
        if (same) {
            return;
        }
        CloseHandle(file);
        m_file = nullptr;
        m_created = false;
        waitOrGiveUp();
    }
}

void WindowsLockedFile::refresh() {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!identity(handleOf(m_file), info)) {
        failWin32(GetLastError(), m_path);
    }
    m_size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
}

void WindowsLockedFile::recover() {
    // Only a writer holding the lock builds a replacement, so one found now is a stopped one's.
    // An append cannot be torn here: Windows ends a process only after its writes completed.
    DeleteFileW(wide(newPath()).c_str());
}

QByteArrayView WindowsLockedFile::read(qint64 offset) {
    const qint64 want = std::min<qint64>(Piece, m_size - offset);
    if (want <= 0) {
        return {};
    }
    if (m_buffer.size() < want) {
        m_buffer.resize(want);
    }
    qint64 got = 0;
    while (got < want) {
        OVERLAPPED where = at(offset + got);
        DWORD n = 0;
        if (!ReadFile(handleOf(m_file), m_buffer.data() + got, DWORD(want - got), &n, &where)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF) {
                break;
            }
            failWin32(error, m_path);
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    return QByteArrayView(m_buffer.constData(), got);
}

void WindowsLockedFile::append(QByteArrayView bytes) {
    const qint64 at = m_size;
    if (bytes.isEmpty()) {
        return;
    }
    reserve(handleOf(m_file), at + bytes.size(), m_path);
    try {
        writeAll(handleOf(m_file), bytes, at, m_path);
    } catch (const RuntimeError&) {
        truncate(handleOf(m_file), at); // all of the entry or none
        throw;
    }
    m_written = true;
    refresh();
}

void WindowsLockedFile::beginReplacement(qint64 keep) {
    const std::wstring path = wide(newPath());
    constexpr DWORD Access = GENERIC_READ | GENERIC_WRITE | DELETE;
    constexpr DWORD Share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    constexpr DWORD Flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE file = CreateFileW(path.c_str(), Access, Share, nullptr, CREATE_NEW, Flags, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) {
        DeleteFileW(path.c_str());
        file = CreateFileW(path.c_str(), Access, Share, nullptr, CREATE_NEW, Flags, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE) {
        failWin32(GetLastError(), m_path);
    }
    m_new = file;
    m_newSize = 0;
    // Held from the start, so that a writer that opens it once it has the log's name waits.
    if (!tryLock(file)) {
        failWin32(ERROR_LOCK_VIOLATION, m_path);
    }
    // The new content is longer than the old: at least that much must fit.
    reserve(file, m_size + 2, m_path);
    for (qint64 offset = 0; offset < keep;) {
        const QByteArrayView piece = read(offset);
        const QByteArrayView part = piece.first(std::min<qint64>(piece.size(), keep - offset));
        if (part.isEmpty()) {
            failWin32(ERROR_READ_FAULT, m_path);
        }
        writeReplacement(part);
        offset += part.size();
    }
}

void WindowsLockedFile::writeReplacement(QByteArrayView bytes) {
    writeAll(handleOf(m_new), bytes, m_newSize, m_path);
    m_newSize += bytes.size();
}

void WindowsLockedFile::commitReplacement() {
    if (!FlushFileBuffers(handleOf(m_new))) {
        failWin32(GetLastError(), m_path);
    }
    const std::wstring from = wide(newPath());
    const std::wstring to = wide(m_path);
    constexpr DWORD Move = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (!MoveFileExW(from.c_str(), to.c_str(), Move)) {
        // Where a file that is still open may not be replaced, this writer lets go of it first;
        // the new file's lock keeps the turn. Another program that holds the old file open keeps
        // it in place: then the old file stays as it was and the entry is lost.
        CloseHandle(handleOf(m_file));
        m_file = nullptr;
        if (!MoveFileExW(from.c_str(), to.c_str(), Move)) {
            failWin32(GetLastError(), m_path);
        }
    }
    if (m_file) {
        CloseHandle(handleOf(m_file));
    }
    m_file = m_new;
    m_new = nullptr;
    m_written = true;
    m_created = false;
    refresh();
}

} // namespace vardelin
