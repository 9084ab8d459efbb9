#pragma once

#include "core/linux/pathmapping.h"
#include "core/platform/files.h"

namespace vardelin {

class LinuxFiles : public Files {
public:
    explicit LinuxFiles(PathMapping mapping);

    QByteArray readAll(const QString& path, const PieceObserver& look = {}) override;
    void append(const QString& path, const QByteArray& bytes) override;
    void replace(const QString& path, const QByteArray& bytes) override;
    qint64 length(const QString& path) override;
    QDateTime modificationTime(const QString& path) override;
    QString nativePath(const QString& path) const override;

private:
    // The native path of a file about to be written; creates the drive-C folder when needed.
    QString writablePath(const QString& path) const;
    PathMapping m_mapping;
};

} // namespace vardelin
