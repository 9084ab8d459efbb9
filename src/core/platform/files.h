#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

namespace vardelin {

// Files addressed by the program's own (desktop) paths, such as "c:\Leasing.log". Every failure
// throws RuntimeError: FileNotFound (53) for a missing file, PathNotFound (76) for a missing
// folder, others for the rest.
class Files {
public:
    virtual ~Files() = default;
    // The whole content, or a failure; never a part of it. Where given, each piece is shown to
    // `look` as soon as it is read, so that a caller can inspect the bytes while they are fresh.
    using PieceObserver = std::function<void(QByteArrayView)>;
    virtual QByteArray readAll(const QString& path, const PieceObserver& look = {}) = 0;
    // Adds bytes at the end. On failure the file keeps its old length.
    virtual void append(const QString& path, const QByteArray& bytes) = 0;
    // Replaces the content at once: the file holds either its old or its new bytes, never a mix,
    // and keeps its permissions.
    virtual void replace(const QString& path, const QByteArray& bytes) = 0;
    virtual qint64 length(const QString& path) = 0;
    virtual QDateTime modificationTime(const QString& path) = 0;
    // Where the path lies on this machine.
    virtual QString nativePath(const QString& path) const = 0;
};

} // namespace vardelin
