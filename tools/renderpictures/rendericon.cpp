// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: renders the program's icon as PNG files for the hicolor icon theme, each size from
// the design given for it, as FOLDER/NxN/apps/NAME.png.
// Usage: rendericon FOLDER NAME FILE.svg:N[,N...] ...
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>
#include <cstdio>

namespace {

// Returns the status it is given, so that main can report and leave in one statement: 2 for bad
// arguments, 1 for a picture that cannot be made or written.
int fail(const QString& message, int status) {
    std::fputs(qPrintable(QStringLiteral("rendericon: %1\n").arg(message)), stderr);
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 3) {
        return fail(QStringLiteral("usage: rendericon FOLDER NAME FILE.svg:N[,N...] ..."), 2);
    }
    const QString folder = arguments.at(0);
    const QString name = arguments.at(1);
    for (const QString& argument : arguments.mid(2)) {
        // The last colon separates the sizes, so a drive letter stays in the file name:
        // "C:/a.svg:16,32" gives "C:/a.svg" and "16,32".
        const qsizetype colon = argument.lastIndexOf(u':');
        const QString file = argument.left(colon);
        if (colon < 0 || !QFileInfo(file).isReadable()) {
            return fail(QStringLiteral("no readable picture in '%1'").arg(argument), 2);
        }
        for (const QString& sizeText : argument.mid(colon + 1).split(u',')) {
            // Text that is no number gives 0 and fails the same check as a size of 0.
            const int size = sizeText.toInt();
            if (size <= 0) {
                return fail(QStringLiteral("no size in '%1'").arg(argument), 2);
            }
            const QImage image = QIcon(file).pixmap(QSize(size, size), 1.0).toImage();
            // QIcon may return a smaller picture than asked for, or none, and the folder's name
            // must match the real size.
            if (image.size() != QSize(size, size)) {
                return fail(QStringLiteral("%1 gives no %2 px picture").arg(file, sizeText), 1);
            }
            const QString path =
                QStringLiteral("%1/%2x%2/apps/%3.png").arg(folder).arg(size).arg(name);
            // QSaveFile puts the file in place only on commit, so a failure leaves no partial PNG.
            // The folder must exist before open.
            QSaveFile out(path);
            if (!QDir().mkpath(QFileInfo(path).path()) || !out.open(QIODevice::WriteOnly) ||
                !image.save(&out, "PNG") || !out.commit()) {
                return fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()), 1);
            }
        }
    }
    return 0;
}
