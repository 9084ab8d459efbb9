// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows program's mark that it runs: a named mutex, held for the program's life, that the
// installer and the uninstaller look for (resources/windows/vardelin.nsi), so that neither
// replaces nor removes the program while it runs.
#pragma once

namespace vardelin {

// The mutex's name, the installer's too.
inline constexpr wchar_t runningMarkName[] = L"Local\\Vardelin.Programm.laeuft";

class RunningMark {
public:
    RunningMark();
    ~RunningMark();
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    void* handle_;
};

} // namespace vardelin
