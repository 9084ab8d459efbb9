// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the calculator and the text editor: appends how it was started (the window
// style it was asked for and its command line, UTF-8) to the file that VARDELIN_STANDIN_RECORD
// names, one line per start.
#include <cstdio>
#include <cwchar>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    wchar_t record[MAX_PATH];
    if (GetEnvironmentVariableW(L"VARDELIN_STANDIN_RECORD", record, MAX_PATH) == 0) {
        return 1;
    }
    char line[4096];
    const int length = WideCharToMultiByte(CP_UTF8, 0, GetCommandLineW(), -1, line,
                                           int(sizeof line), nullptr, nullptr);
    FILE* out = _wfopen(record, L"ab");
    if (!out || length <= 0) {
        return 1;
    }
    std::fprintf(out, "%d %s\n", show, line);
    std::fclose(out);
    return 0;
}
