// SPDX-License-Identifier: GPL-3.0-or-later
// The log writer gives the desktop algorithm's bytes for any old content, however the file arrives
// in pieces: the first input byte chooses the piece sizes, the rest is the old content. The writer
// runs on a file in memory, appends exactly where the new content starts with the old bytes, and
// a second entry lands as well.
#include "contentwithentry.h"
#include "core/activitylog/activitylog.h"
#include "fixedstamp.h"
#include "logmodel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

struct MemoryFile {
    QByteArray content;
    int appends = 0;
    int replacements = 0;
    int pieceSeed = 1;
};

class MemoryLockedFile : public vardelin::LockedFile {
public:
    explicit MemoryLockedFile(MemoryFile& file)
        : m_file(file)
        , m_step(file.pieceSeed) {}
    void recover() override {}
    QByteArrayView read(qint64 offset, char* into) override {
        // Pieces of changing sizes, copied into the caller's buffer as a real read does.
        m_step = m_step * 7 % 701 + 1; // 1 to 701 bytes: CR by CR and in SIMD blocks
        const QByteArray piece = m_file.content.mid(offset, m_step);
        std::memcpy(into, piece.constData(), size_t(piece.size()));
        return QByteArrayView(into, piece.size());
    }
    void append(QByteArrayView bytes) override {
        m_file.content.append(bytes);
        ++m_file.appends;
    }
    void beginReplacement(qint64 keep) override {
        check(keep >= 0 && keep <= m_file.content.size());
        m_new = m_file.content.left(keep);
    }
    void writeReplacement(QByteArrayView bytes) override { m_new.append(bytes); }
    void commitReplacement() override {
        m_file.content = m_new;
        ++m_file.replacements;
    }

private:
    MemoryFile& m_file;
    int m_step;
    QByteArray m_new;
};

class MemoryFiles : public vardelin::Files {
public:
    std::unique_ptr<vardelin::LockedFile> lockForUpdate(const QString&) override {
        return std::make_unique<MemoryLockedFile>(file);
    }
    qint64 length(const QString&) override { return file.content.size(); }
    QDateTime modificationTime(const QString&) override { return {}; }
    QString nativePath(const QString& path) const override { return path; }
    MemoryFile file;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray old(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    const QByteArray entry = "Am 05.06.2002 um 14:03:07 wurde das Formular ausgedruckt";
    const QByteArray model = vardelin::fuzz::modelContentWithEntry(old, entry);
    check(vardelin::test::contentWithEntry(old, entry) == model);

    static const vardelin::test::FixedStamp stamp;
    MemoryFiles files;
    files.file.content = old;
    files.file.pieceSeed = data[0];
    vardelin::ActivityLog log(files, stamp, stamp);
    log.write(QStringLiteral("Leasing.log"), QStringLiteral(" wurde das Formular ausgedruckt"));
    check(files.file.content == model);
    // Appended exactly where the new content is the old bytes plus something.
    check((files.file.appends == 1) == model.startsWith(old));
    check(files.file.appends + files.file.replacements == 1);

    log.write(QStringLiteral("Leasing.log"), QStringLiteral(" wurde das Formular ausgedruckt"));
    check(files.file.content == vardelin::fuzz::modelContentWithEntry(model, entry));
    check(files.file.appends + files.file.replacements == 2);
    return 0;
}
