// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/windows/windowsprogramfacts.h"

#include "core/version.h"

#include <QByteArray>
#include <vector>
#include <windows.h>

namespace vardelin {

namespace {

// Works out once, in the constructor, where the running executable lies, what it is called and
// which version it carries; the getters then hand out the stored values. modulePath() doubles its
// buffer until the path fits, since a length equal to the buffer size means the path was cut off.
// The build's version numbers are set first and replaced only when the version resource can be
// read.
QString modulePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length < buffer.size()) {
            return QString::fromWCharArray(buffer.data(), int(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

WindowsProgramFacts::WindowsProgramFacts()
    : m_major(version::major)
    , m_minor(version::minor)
    , m_revision(version::patch) {
    const QString path = modulePath();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    m_directory = path.left(slash);
    while (m_directory.endsWith(QLatin1Char('\\'))) { // a program in the root of a drive
        m_directory.chop(1);
    }
    m_name = path.mid(slash + 1);
    // Only the last extension goes: calc.v2.exe becomes calc.v2, and a name whose only dot comes
    // first stays whole.
    if (const qsizetype dot = m_name.lastIndexOf(QLatin1Char('.')); dot > 0) {
        m_name.truncate(dot);
    }
    const std::wstring file = path.toStdWString();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    void* fixed = nullptr;
    UINT fixedSize = 0;
    if (size > 0 && GetFileVersionInfoW(file.c_str(), 0, size, data.data()) &&
        VerQueryValueW(data.data(), L"\\", &fixed, &fixedSize) &&
        fixedSize >= sizeof(VS_FIXEDFILEINFO)) {
        const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
        // Each DWORD packs two 16-bit numbers: 0x00020005 gives major 2 and minor 5. The low word
        // of dwFileVersionLS is not used.
        m_major = int(HIWORD(info->dwFileVersionMS));
        m_minor = int(LOWORD(info->dwFileVersionMS));
        m_revision = int(HIWORD(info->dwFileVersionLS));
    }
}

QString WindowsProgramFacts::title() const {
    return QStringLiteral("Vardelin");
}

} // namespace vardelin
