// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: renders each picture at each size the windows show it, as the SVG icon engine draws
// it on a screen of device pixel ratio 1, and writes the pixels as a C++ table, so that a start on
// such a screen reads no SVG file and loads no SVG library.
// Usage: renderpictures OUT.cpp FILE.svg:WxH[,WxH...] ...
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>
#include <QTextStream>
#include <cstdint>
#include <cstdio>

namespace {

int fail(const QString& message, int status) {
    std::fputs(qPrintable(QStringLiteral("renderpictures: %1\n").arg(message)), stderr);
    return status;
}

void writePixels(QTextStream& out, const QImage& image, int index) {
    out << "const std::uint32_t pixels" << index << "[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out << ((y * image.width() + x) % 8 == 0 ? "\n    " : " ") << "0x"
                << QString::number(line[x], 16).rightJustified(8, u'0') << "u,";
        }
    }
    out << "\n};\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 2) {
        return fail(QStringLiteral("usage: renderpictures OUT.cpp FILE.svg:WxH[,WxH...] ..."), 2);
    }
    QString text;
    QTextStream out(&text);
    out << "// Written by renderpictures at build time.\n"
           "#include \"gui/toolkit/renderedpictures.h\"\n\n"
           "namespace vardelin {\nnamespace {\n\n";
    QString table;
    int index = 0;
    for (const QString& argument : arguments.mid(1)) {
        const qsizetype colon = argument.lastIndexOf(u':');
        const QString file = argument.left(colon);
        if (colon < 0 || !QFileInfo(file).isReadable()) {
            return fail(QStringLiteral("no readable picture in '%1'").arg(argument), 2);
        }
        for (const QString& sizeText : argument.mid(colon + 1).split(u',')) {
            const QStringList parts = sizeText.split(u'x');
            const QSize size(parts.value(0).toInt(), parts.value(1).toInt());
            if (parts.size() != 2 || size.isEmpty()) {
                return fail(QStringLiteral("no size in '%1'").arg(argument), 2);
            }
            // What QIcon::pixmap(size) gives on a screen of ratio 1, in the format it has there.
            const QImage image = QIcon(file).pixmap(size, 1.0).toImage().convertToFormat(
                QImage::Format_ARGB32_Premultiplied);
            if (image.isNull()) {
                return fail(QStringLiteral("%1 gives no picture at %2").arg(file, sizeText), 1);
            }
            writePixels(out, image, index);
            table += QStringLiteral("        {u\":/pictures/%1\", {%2, %3}, {%4, %5}, pixels%6},\n")
                         .arg(QFileInfo(file).fileName())
                         .arg(size.width())
                         .arg(size.height())
                         .arg(image.width())
                         .arg(image.height())
                         .arg(index);
            ++index;
        }
    }
    out << "\n} // namespace\n\nstd::span<const RenderedPicture> renderedPictures() {\n"
           "    static const RenderedPicture pictures[] = {\n"
        << table << "    };\n    return pictures;\n}\n\n} // namespace vardelin\n";
    out.flush();
    QSaveFile file(arguments.first());
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        return fail(
            QStringLiteral("cannot write %1: %2").arg(arguments.first(), file.errorString()), 1);
    }
    return 0;
}
