// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/windowsprogramstarter.h"

#include "core/platform/commandline.h"
#include "core/windows/win32error.h"

#include <QDir>
#include <QFileInfo>
#include <windows.h>

namespace vardelin {

// Starts a program and returns without waiting for it to end. start() splits the program off the
// command line, checks that it exists, then hands the whole line to CreateProcessW with the window
// state from showCommand(), which turns every style but MaximizedFocus into a normal window.
int WindowsProgramStarter::showCommand(int windowStyle) {
    return windowStyle == MaximizedFocus ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
}

void WindowsProgramStarter::start(const QString& commandLine, int windowStyle) {
    const CommandLine split = splitCommandLine(commandLine);
    const QString program = QDir::toNativeSeparators(split.program);
    // Checked first: CreateProcessW names a missing folder and a missing file alike.
    const DWORD attributes = GetFileAttributesW(wide(program).c_str());
    // For C:\Tools\x.exe the error is FileNotFound if C:\Tools exists, otherwise PathNotFound; a
    // folder named as the program is refused too.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        const QFileInfo info(program);
        throw RuntimeError(QFileInfo(info.absolutePath()).isDir() ? FileNotFound : PathNotFound,
                           program);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag Windows ignores wShowWindow.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(showCommand(windowStyle));
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine.toStdWString(); // CreateProcessW may write into it
    if (!CreateProcessW(wide(program).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        failWin32(GetLastError(), program);
    }
    // Closing the handles gives up only this process's hold on them; the started program runs on.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace vardelin
