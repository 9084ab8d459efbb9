// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vardelin {

// The folder of one log, held open for one entry so that it can be neither renamed nor removed
// meanwhile: the log and the names beside it are all in this one folder. Its identity (volume
// and file index) names the writers' turn on the log, whatever path leads to it.
class LogFolder {
public:
    // Throws Win32Error where the folder cannot be opened.
    explicit LogFolder(const QString& path);
    ~LogFolder();
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;

    // The log's path, as given, and its name in the folder.
    const QString& path() const { return m_path; }
    const QString& name() const { return m_name; }
    // The path of a name beside the log.
    QString pathOf(const QString& name) const;
    // The volume and the folder's file index, as text.
    const QString& identity() const { return m_identity; }
    // True where the name is gone, also where it was gone before.
    bool remove(const QString& name) const;
    bool exists(const QString& name) const;

private:
    QString m_path;
    QString m_folder;
    QString m_name;
    QString m_identity;
    void* m_handle = nullptr;
};

} // namespace vardelin
