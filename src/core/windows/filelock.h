// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/turnwait.h"
#include "core/windows/logfolder.h"

namespace vardelin {

// The writers' turn on a log: a mutex of this session's own (Local\), named after the log's
// folder and name, never after a file that a rewrite renames, so that the turn stays with its
// writer until it lets go, however the rewrite goes. Windows frees it when its owner ends,
// however it ends. Readers are not kept out.
class FileLock {
public:
    // Throws Win32Error where there can be no such mutex.
    explicit FileLock(const LogFolder& folder);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Without waiting; false where another writer has the turn.
    bool take();
    // Waits with `wait`'s pauses; false once its time is up.
    bool takeWithin(TurnWait& wait);
    void letGo();

private:
    const LogFolder& m_folder;
    void* m_mutex = nullptr;
    bool m_held = false;
};

} // namespace vardelin
