// SPDX-License-Identifier: GPL-3.0-or-later
// Another program on a log, for the log tests: "writer PATH" holds the writers' turn on the log
// as a writer of this program does during an entry; "open PATH" holds the log open as an editor
// may, sharing reading and writing but not its deletion. It says "ready" on standard output
// once it holds the log and lets go when its standard input ends.
#include "core/windows/windowslockedfile.h"

#include <QString>
#include <cstdio>
#include <memory>
#include <windows.h>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    std::unique_ptr<vardelin::WindowsLockedFile> writer;
    HANDLE open = INVALID_HANDLE_VALUE;
    if (std::string(argv[1]) == "writer") {
        writer = std::make_unique<vardelin::WindowsLockedFile>(path, std::chrono::seconds(5));
    } else {
        open = CreateFileW(path.toStdWString().c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (open == INVALID_HANDLE_VALUE) {
            return 1;
        }
    }
    std::puts("ready");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    if (open != INVALID_HANDLE_VALUE) {
        CloseHandle(open);
    }
    return 0;
}
