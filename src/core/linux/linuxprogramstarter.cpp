// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/linuxprogramstarter.h"

#include "core/platform/commandline.h"
#include "core/platform/runtimeerror.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vardelin {

namespace {

// Turns a command line into a detached process. The program part is compared with a few fixed
// Windows paths: a match is replaced by the first installed candidate from a list, anything else
// goes through the PathMapping and is checked on disk. Whatever follows the program is handed over
// as one argument, and each failure is thrown as a RuntimeError.
enum class DesktopProgram { None, Calculator, Editor };

DesktopProgram desktopProgram(const QString& program) {
    static const QStringList calculatorPaths = {QStringLiteral("c:\\windows\\calc.exe"),
                                                QStringLiteral("c:\\windows\\system32\\calc.exe")};
    // Case is ignored but the whole path must match: C:\WINDOWS\Calc.exe is the calculator, a bare
    // calc.exe is not and gets mapped like any other program.
    const QString key = program.toLower();
    if (calculatorPaths.contains(key)) {
        return DesktopProgram::Calculator;
    }
    if (key == QStringLiteral("c:\\windows\\notepad.exe")) {
        return DesktopProgram::Editor;
    }
    return DesktopProgram::None;
}

QString firstInstalled(const QStringList& names) {
    // The order of the list is the order of preference; findExecutable searches PATH and gives an
    // empty string for a name it cannot find.
    for (const QString& name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty()) {
            return found;
        }
    }
    return {};
}

} // namespace

LinuxProgramStarter::LinuxProgramStarter(PathMapping mapping, QStringList notInherited)
    : m_mapping(std::move(mapping))
    , m_notInherited(std::move(notInherited)) {}

const QStringList& LinuxProgramStarter::calculators() {
    static const QStringList names = {QStringLiteral("gnome-calculator"),
                                      QStringLiteral("kcalc"),
                                      QStringLiteral("qalculate-qt"),
                                      QStringLiteral("qalculate-gtk"),
                                      QStringLiteral("galculator"),
                                      QStringLiteral("mate-calc"),
                                      QStringLiteral("xcalc")};
    return names;
}

const QStringList& LinuxProgramStarter::editors() {
    // xdg-open stands first, so the editors after it are tried only where it is not installed.
    static const QStringList names = {
        QStringLiteral("xdg-open"),  QStringLiteral("gnome-text-editor"),
        QStringLiteral("gedit"),     QStringLiteral("kate"),
        QStringLiteral("kwrite"),    QStringLiteral("mousepad"),
        QStringLiteral("pluma"),     QStringLiteral("xed"),
        QStringLiteral("featherpad")};
    return names;
}

void LinuxProgramStarter::start(const QString& commandLine, int windowStyle) {
    Q_UNUSED(windowStyle)
    const CommandLine parts = splitCommandLine(commandLine);
    if (parts.program.isEmpty()) {
        throw RuntimeError(InvalidProcedureCall, commandLine);
    }
    QString executable;
    QStringList arguments;
    switch (desktopProgram(parts.program)) {
    case DesktopProgram::Calculator:
        executable = firstInstalled(calculators());
        break;
    case DesktopProgram::Editor:
        executable = firstInstalled(editors());
        break;
    case DesktopProgram::None: {
        executable = m_mapping.toNative(parts.program);
        const QFileInfo info(executable);
        // The checks run from the outside in, so that the error names the first thing wrong: no
        // mapping or no folder, then no file, then no permission to execute. A directory by that
        // name fails isFile and counts as FileNotFound.
        if (executable.isEmpty() || !info.absoluteDir().exists()) {
            throw RuntimeError(PathNotFound, parts.program);
        }
        if (!info.isFile()) {
            throw RuntimeError(FileNotFound, parts.program);
        }
        if (!info.isExecutable()) {
            throw RuntimeError(PermissionDenied, parts.program);
        }
        break;
    }
    }
    // Only the calculator and editor cases can arrive here empty, when none of their candidates is
    // installed; the mapped case has thrown by now.
    if (executable.isEmpty()) {
        throw RuntimeError(FileNotFound, parts.program);
    }
    if (!parts.argumentTail.isEmpty()) {
        // The desktop's programs take a file; it is a desktop path like every other.
        const QString mapped = desktopProgram(parts.program) == DesktopProgram::None
                                   ? QString()
                                   : m_mapping.toNative(parts.argumentTail);
        // The tail is one list element, so a document path with spaces reaches the editor in one
        // piece. A tail that has no mapping goes out as it was written.
        arguments << (mapped.isEmpty() ? parts.argumentTail : mapped);
    }
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    // A QProcess with no environment set inherits this one's, so a copy is built only when there
    // are names to take out of it.
    if (!m_notInherited.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : m_notInherited) {
            environment.remove(name);
        }
        process.setProcessEnvironment(environment);
    }
    // The started program outlives this QProcess; only a failure to start is reported, not how the
    // program ends.
    if (!process.startDetached()) {
        throw RuntimeError(PathFileAccessError, executable);
    }
}

} // namespace vardelin
