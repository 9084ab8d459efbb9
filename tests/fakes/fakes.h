// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifdef _WIN32
#include "core/windows/windowsfiles.h"
#else
#include "core/linux/linuxfiles.h"
#endif
#include "core/platform/runtimeerror.h"
#include "gui/services/platform.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>
#include <functional>
#include <optional>

namespace vardelin::test {

// German regional settings, whatever the machine has: QLocale's German numbers, and the dates and
// times as German desktop settings write them.
class FakeRegional : public Regional {
public:
    FakeRegional();
    double textToDouble(const QString& text) const override;
    QString doubleToText(double value) const override;
    QString dateText(const QDate& date) const override;
    QString timeText(const QTime& time) const override;
    QLocale locale;
    // When set, every conversion of a text fails with this number.
    int failWith = 0;
};

class FakeClock : public Clock {
public:
    QDate date{2002, 6, 5};
    QTime time{14, 3, 7};
    QDateTime now() const override { return {date, time, QTimeZone(0)}; }
};

// Real files below a temporary folder (drive C: is its folder "drive_c"), with failures on demand.
class FakeFiles : public Files {
public:
    // Lock: getting hold of the file; Read: any read of it; Replace: starting a replacement;
    // Commit: putting the finished replacement in place.
    enum class Step { Lock, Read, Append, Replace, Commit, Length, ModificationTime };
    explicit FakeFiles(const QString& driveCFolder);

    std::unique_ptr<LockedFile> lockForUpdate(const QString& path) override;
    qint64 length(const QString& path) override;
    QDateTime modificationTime(const QString& path) override;
    QString nativePath(const QString& path) const override { return m_real.nativePath(path); }

    // The next call of this step throws this error number (every call while sticky is set).
    void failAt(Step step, int number, bool sticky = false);
    // The executable's modification time as the load sequence reads it; unset: the real one.
    std::optional<QDateTime> modified;

    // Throws where a failure is due at this step; also called by the files handed out.
    void maybeFail(Step step);

private:
#ifdef _WIN32
    WindowsFiles m_real;
#else
    LinuxFiles m_real;
#endif
    std::optional<Step> m_failStep;
    int m_failNumber = 0;
    bool m_sticky = false;
};

class FakeFacts : public ProgramFacts {
public:
    QString dir;
    QString name = QStringLiteral("Vardelin");
    QString directory() const override { return dir; }
    QString exeName() const override { return name; }
    int major() const override { return 1; }
    int minor() const override { return 0; }
    int revision() const override { return 0; }
    QString title() const override { return QStringLiteral("Vardelin"); }
};

// Every recorded call goes into one journal too, so a test can see the order of box, beep, start.
struct Journal {
    QStringList entries;
};

struct Message {
    QString text;
    int style;
    QString title;
};

class FakeMessageBox : public MessageBox {
public:
    explicit FakeMessageBox(Journal& journal)
        : m_journal(journal) {}
    void show(const QString& text, int style, const QString& title) override;
    QList<Message> shown;
    // Runs while the box is "open", to check what the user sees behind it.
    std::function<void(const Message&)> whileOpen;

private:
    Journal& m_journal;
};

struct Start {
    QString commandLine;
    int style;
};

class FakeStarter : public ProgramStarter {
public:
    explicit FakeStarter(Journal& journal)
        : m_journal(journal) {}
    void start(const QString& commandLine, int windowStyle) override;
    QList<Start> started;
    int failWith = 0;

private:
    Journal& m_journal;
};

// Records each print: the heading's parts and which client area was printed.
class FakePrinter : public Printer {
public:
    struct Print {
        QString title;
        QString printedAt;
        const QWidget* clientArea;
    };
    void print(QWidget& clientArea, const QString& title, const QString& printedAt) override;
    QList<Print> printed;
    bool fail = false;
};

class FakeBeep : public Beep {
public:
    explicit FakeBeep(Journal& journal)
        : m_journal(journal) {}
    void beep() override {
        m_journal.entries << QStringLiteral("beep");
        ++count;
    }
    int count = 0;

private:
    Journal& m_journal;
};

class FakeVersionQuery : public VersionQuery {
public:
    bool query(OsVersionInfo& info) override;
    bool queryEx(OsVersionInfoEx& info) override;
    OsVersionInfoEx answer; // platform 2, version 10.0 unless set
    bool plainFails = false;
    bool extendedFails = false;
    int plainCalls = 0;
    int extendedCalls = 0;
    std::uint32_t plainSize = 0;
    std::uint32_t extendedSize = 0;
};

class FakeEvents : public EventPump {
public:
    void processPendingEvents() override { ++count; }
    int count = 0;
};

class FakeEnd : public ProgramEnd {
public:
    void end() override { ++count; }
    int count = 0;
};

// A complete set of fakes with its own temporary folder: the program directory is "<tmp>/prog",
// drive C: is "<tmp>/drive_c".
class TestPlatform {
public:
    TestPlatform();
    QString programDir() const { return tmp.path() + QStringLiteral("/prog"); }
    QString driveC() const { return tmp.path() + QStringLiteral("/drive_c"); }
    QString programLog() const { return programDir() + QStringLiteral("/Leasing.log"); }
    QString startupLog() const { return driveC() + QStringLiteral("/Leasing.log"); }
    // The fakes with a real service in the place of one of them.
    Platform with(Printer& real) {
        return {regional, clock, files, facts, starter, real, messages, beep, version, events, end};
    }
    Platform with(ProgramStarter& real) {
        return {regional, clock, files, facts, real, printer, messages, beep, version, events, end};
    }
    static QByteArray read(const QString& file);
    static void write(const QString& file, const QByteArray& bytes);

    QTemporaryDir tmp;
    Journal journal;
    FakeRegional regional;
    FakeClock clock;
    FakeFiles files;
    FakeFacts facts;
    FakeStarter starter;
    FakePrinter printer;
    FakeMessageBox messages;
    FakeBeep beep;
    FakeVersionQuery version;
    FakeEvents events;
    FakeEnd end;
    Platform platform;
};

} // namespace vardelin::test
