// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/filelock.h"

#include "core/windows/win32error.h"

#include <QCryptographicHash>
#include <windows.h>

namespace vardelin {

// Gives one writer at a time its turn on a log through a named mutex. The constructor builds the
// name from the folder's identity and a hash of the upper-cased log name, so differing paths to
// one log meet at one mutex. take() tries it without waiting, takeWithin() repeats that between
// pauses, and m_held tells letGo() whether there is a turn to give back.
FileLock::FileLock(const LogFolder& folder)
    : m_folder(folder) {
    // Names are compared without case, as Windows compares file names.
    const QByteArray name =
        QCryptographicHash::hash(folder.name().toUpper().toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    const QString mutex = QStringLiteral("Local\\vardelin-log-") + folder.identity() +
                          QLatin1Char('-') + QString::fromLatin1(name);
    m_mutex = CreateMutexW(nullptr, FALSE, wide(mutex).c_str());
    if (m_mutex == nullptr) {
        failWin32(GetLastError(), folder.path());
    }
}

FileLock::~FileLock() {
    letGo();
    CloseHandle(static_cast<HANDLE>(m_mutex));
}

bool FileLock::take() {
    // Windows would let the owning thread take its mutex again and then want a second release;
    // stopping here keeps one letGo() enough.
    if (m_held) {
        return true;
    }
    switch (WaitForSingleObject(static_cast<HANDLE>(m_mutex), 0)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED: // its owner ended while it had the turn: what it left is recovered
        m_held = true;
        return true;
    case WAIT_TIMEOUT:
        return false;
    default:
        failWin32(GetLastError(), m_folder.path());
    }
}

bool FileLock::takeWithin(TurnWait& wait) {
    while (!take()) {
        if (!wait.pause()) {
            return false;
        }
    }
    return true;
}

void FileLock::letGo() {
    if (m_held) {
        ReleaseMutex(static_cast<HANDLE>(m_mutex));
        m_held = false;
    }
}

} // namespace vardelin
