// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"

#include <QDir>
#include <QFile>

namespace vardelin::test {

// Stands in for the program's services in tests: the fakes record what they are asked to do, give
// fixed answers, and throw a RuntimeError where a test has asked for one. File access goes to the
// real implementation, with a check for a due failure in front of the chosen steps. TestPlatform
// builds the set, and its message box, starter and beep share one journal, which keeps their calls
// in order.
FakeRegional::FakeRegional()
    : locale(QLocale::German, QLocale::Germany) {}

double FakeRegional::textToDouble(const QString& text) const {
    if (failWith != 0) {
        throw RuntimeError(failWith, QStringLiteral("injected"));
    }
    return localeTextToDouble(locale, text);
}

QString FakeRegional::doubleToText(double value) const {
    return localeDoubleToText(locale, value);
}

QString FakeRegional::dateText(const QDate& date) const {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString FakeRegional::timeText(const QTime& time) const {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

#ifdef _WIN32
// No VirtualStore: every file is where the test put it.
FakeFiles::FakeFiles(const QString& driveCFolder)
    : m_real(QString(), driveCFolder) {}
#else
FakeFiles::FakeFiles(const QString& driveCFolder)
    : m_real(PathMapping(driveCFolder)) {}
#endif

// Holds one failure at a time: a second call replaces the first, even if that has not struck yet.
void FakeFiles::failAt(Step step, int number, bool sticky) {
    m_failStep = step;
    m_failNumber = number;
    m_sticky = sticky;
}

// Calls of other steps pass and leave the failure armed. With Append armed, a Read goes through
// and the next Append throws.
void FakeFiles::maybeFail(Step step) {
    if (m_failStep == step) {
        if (!m_sticky) {
            // Disarmed before the throw, so that a retry of the same step succeeds.
            m_failStep.reset();
        }
        throw RuntimeError(m_failNumber, QStringLiteral("injected"));
    }
}

namespace {

// The real locked file, failing at the steps the fake files say.
class FakeLockedFile : public LockedFile {
public:
    // Keeps a reference to the fake files, which must outlive each locked file they hand out.
    FakeLockedFile(std::unique_ptr<LockedFile> real, FakeFiles& files)
        : m_real(std::move(real))
        , m_files(files) {}
    void recover() override { m_real->recover(); }
    QByteArrayView read(qint64 offset, char* into) override {
        m_files.maybeFail(FakeFiles::Step::Read);
        return m_real->read(offset, into);
    }
    void append(QByteArrayView bytes) override {
        // The check comes before the real call, so an injected failure leaves the file as it was.
        m_files.maybeFail(FakeFiles::Step::Append);
        m_real->append(bytes);
    }
    void beginReplacement(qint64 keep) override {
        m_files.maybeFail(FakeFiles::Step::Replace);
        m_real->beginReplacement(keep);
    }
    void writeReplacement(QByteArrayView bytes) override { m_real->writeReplacement(bytes); }
    void commitReplacement() override {
        m_files.maybeFail(FakeFiles::Step::Commit);
        m_real->commitReplacement();
    }

private:
    std::unique_ptr<LockedFile> m_real;
    FakeFiles& m_files;
};

} // namespace

std::unique_ptr<LockedFile> FakeFiles::lockForUpdate(const QString& path) {
    // Throws before the real lock is taken, so there is nothing to release.
    maybeFail(Step::Lock);
    return std::make_unique<FakeLockedFile>(m_real.lockForUpdate(path), *this);
}

qint64 FakeFiles::length(const QString& path) {
    maybeFail(Step::Length);
    return m_real.length(path);
}

QDateTime FakeFiles::modificationTime(const QString& path) {
    maybeFail(Step::ModificationTime);
    // A set time applies to whatever path is asked for, but an armed failure comes first.
    if (modified) {
        return *modified;
    }
    return m_real.modificationTime(path);
}

// The box is recorded before the callback runs, so the callback already finds it in the list and
// the journal. It gets the local copy, which stays valid if a nested box makes the list grow.
void FakeMessageBox::show(const QString& text, int style, const QString& title) {
    const Message message{text, style, title};
    m_journal.entries << QStringLiteral("box: ") + text;
    shown << message;
    if (whileOpen) {
        whileOpen(message);
    }
}

// A start that fails is recorded as well, unlike a failed print, which leaves no record.
void FakeStarter::start(const QString& commandLine, int windowStyle) {
    m_journal.entries << QStringLiteral("start: ") + commandLine;
    started << Start{commandLine, windowStyle};
    if (failWith != 0) {
        throw RuntimeError(failWith, QStringLiteral("injected"));
    }
}

void FakePrinter::print(QWidget& clientArea, const QString& title, const QString& printedAt) {
    if (fail) {
        throw RuntimeError(PrinterError, QStringLiteral("injected"));
    }
    // Only the address of the client area is kept, so it may be compared later but not used once
    // the widget is gone.
    printed << Print{title, printedAt, &clientArea};
}

bool FakeVersionQuery::query(OsVersionInfo& info) {
    ++plainCalls;
    plainSize = info.size;
    if (plainFails) {
        return false;
    }
    info.platformId = answer.platformId;
    info.majorVersion = answer.majorVersion;
    info.minorVersion = answer.minorVersion;
    return true;
}

// Counts the call and notes the caller's size even when it then fails; in that case the caller's
// structure stays untouched.
bool FakeVersionQuery::queryEx(OsVersionInfoEx& info) {
    ++extendedCalls;
    extendedSize = info.size;
    if (extendedFails) {
        return false;
    }
    const std::uint32_t size = info.size;
    info = answer;
    // Copying the answer overwrote the size the caller had filled in, so it is put back.
    info.size = size;
    return true;
}

// Members are built in the order of their declaration: the temporary folder before the files that
// need its path, the journal before the fakes that refer to it, and the platform last.
TestPlatform::TestPlatform()
    : files(tmp.path() + QStringLiteral("/drive_c"))
    , starter(journal)
    , messages(journal)
    , beep(journal)
    , platform{regional, clock, files,   facts,  starter, printer,
               messages, beep,  version, events, end} {
    QDir(tmp.path()).mkpath(QStringLiteral("prog"));
    facts.dir = programDir();
    version.answer.platformId = 2;
    version.answer.majorVersion = 10;
    version.answer.minorVersion = 0;
    files.modified = QDateTime(QDate(2002, 6, 5), QTime(9, 30, 0));
}

QByteArray TestPlatform::read(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return QByteArrayLiteral("<missing>");
    }
    return f.readAll();
}

// Replaces the whole content. The folder must exist already, since QFile creates none; a file that
// cannot be opened ends the test program.
void TestPlatform::write(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qFatal("cannot write %s", qPrintable(file));
    }
    f.write(bytes);
}

} // namespace vardelin::test
