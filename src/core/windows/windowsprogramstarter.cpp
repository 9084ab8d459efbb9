// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/windowsprogramstarter.h"

#include "core/environment/osversion.h"
#include "core/platform/commandline.h"
#include "core/windows/win32error.h"

#include <QDir>
#include <QFileInfo>
#include <cstdint>
#include <windows.h>

namespace vardelin {

namespace {

bool isFile(const QString& program) {
    const DWORD attributes = GetFileAttributesW(wide(program).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// One of the paths the version table gives the calculator.
bool isTableCalculator(const QString& program) {
    for (const std::int32_t code : {0, 4}) {
        if (program.compare(calculatorPath(code).value_or(QString()), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The calculator of the system folder, or nothing where Windows names no such folder.
QString systemCalculator() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return QString::fromWCharArray(folder, int(length)) + QStringLiteral("\\calc.exe");
}

} // namespace

// Starts a program and returns without waiting for it to end. start() splits the program off the
// command line, checks that it exists, then hands the whole line to CreateProcessW with the window
// state from showCommand(), which turns every style but MaximizedFocus into a normal window.
int WindowsProgramStarter::showCommand(int windowStyle) {
    return windowStyle == MaximizedFocus ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
}

void WindowsProgramStarter::start(const QString& commandLine, int windowStyle) {
    const CommandLine split = splitCommandLine(commandLine);
    QString program = QDir::toNativeSeparators(split.program);
    std::wstring line = commandLine.toStdWString(); // CreateProcessW may write into it
    // Windows 10 and 11 (version 10.0, given C:\windows\calc.exe) keep their calculator in the
    // system folder alone: there it is taken before the calculator is reported missing.
    if (!isFile(program) && isTableCalculator(program)) {
        const QString system = systemCalculator();
        if (!system.isEmpty() && isFile(system)) {
            program = system;
            line = (system.contains(QLatin1Char(' ')) ? QLatin1Char('"') + system + QLatin1Char('"')
                                                      : system)
                       .toStdWString();
        }
    }
    // Checked first: CreateProcessW names a missing folder and a missing file alike.
    if (!isFile(program)) {
        const QFileInfo info(program);
        throw RuntimeError(QFileInfo(info.absolutePath()).isDir() ? FileNotFound : PathNotFound,
                           program);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(showCommand(windowStyle));
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(wide(program).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        failWin32(GetLastError(), program);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace vardelin
