// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the start-up floor's windows as plain Qt code: every control of the naming window and of
// the comparison window (after two names and "Weiter  ---->") as a stock Qt widget at the same
// place, with the same text, face, colours, frame and picture that the program shows, and nothing
// of the program's logic. Run at build time, so that the floor follows the windows as they change.
// Usage: bench_describewindows OUT.cpp
#include "fakes.h"
#include "gui/program/program.h"
#include "gui/toolkit/commandbutton.h"
#include "gui/toolkit/label.h"
#include "gui/toolkit/picturebox.h"
#include "gui/toolkit/renderedpictures.h"
#include "gui/toolkit/textbox.h"
#include "gui/vardelin/verdictannouncement.h"
#include "inputs.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <map>

using namespace vardelin;

namespace {

[[noreturn]] void fail(const QString& why) {
    qFatal("bench_describewindows: %s", qPrintable(why));
}

QString literal(const QString& text) {
    QString out = QStringLiteral("QStringLiteral(\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c.unicode() < 0x20 || c.unicode() > 0x7e) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out + QStringLiteral("\")");
}

// The rendered picture whose pixels these are, by its resource and requested size.
QString pictureOf(const QImage& shown) {
    const QImage image = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const RenderedPicture& picture : renderedPictures()) {
        if (picture.size != image.size()) {
            continue;
        }
        const QImage candidate(reinterpret_cast<const uchar*>(picture.pixels), picture.size.width(),
                               picture.size.height(), picture.size.width() * 4,
                               QImage::Format_ARGB32_Premultiplied);
        if (candidate == image) {
            return QStringLiteral("picture(u\"%1\", QSize(%2, %3))")
                .arg(QString::fromUtf16(picture.resource))
                .arg(picture.requested.width())
                .arg(picture.requested.height());
        }
    }
    fail(QStringLiteral("a picture that was not rendered at build time"));
}

// An icon of every size rendered for the picture whose pixels these are, as the program's icon
// draws each of those sizes from them.
QString iconOf(const QImage& shown) {
    const QString one = pictureOf(shown);
    const QString resource = one.section(QLatin1Char('"'), 1, 1);
    QStringList sizes;
    for (const RenderedPicture& picture : renderedPictures()) {
        if (QString::fromUtf16(picture.resource) == resource) {
            sizes << QStringLiteral("picture(u\"%1\", QSize(%2, %3))")
                         .arg(resource)
                         .arg(picture.requested.width())
                         .arg(picture.requested.height());
        }
    }
    return QStringLiteral("icon({") + sizes.join(QStringLiteral(", ")) + QStringLiteral("})");
}

class Writer {
public:
    explicit Writer(QTextStream& out)
        : m_out(out) {}

    void window(const char* function, QWidget* window) {
        m_out << "QWidget* " << function << "() {\n";
        m_out << "    auto* w = new QWidget;\n";
        m_out << "    w->setWindowFlags(Qt::WindowFlags(" << int(window->windowFlags()) << "));\n";
        m_out << "    w->setFixedSize(" << window->width() << ", " << window->height() << ");\n";
        m_out << "    w->setWindowTitle(" << literal(window->windowTitle()) << ");\n";
        QIcon icon = window->windowIcon();
        m_out << "    w->setWindowIcon(icon({";
        const char* separator = "";
        for (const int size : {16, 32, 64, 128}) {
            m_out << separator << pictureOf(icon.pixmap(size).toImage());
            separator = ", ";
        }
        m_out << "}));\n";
        common(QStringLiteral("w"), window);
        int index = 0;
        for (QObject* child : window->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // The verdict's announcement draws nothing; it is the program's screen-reader work,
            // which the floor leaves out.
            if (widget != nullptr && !widget->isWindow() &&
                qobject_cast<VerdictAnnouncement*>(widget) == nullptr) {
                control(QStringLiteral("c%1").arg(index++), widget, window->focusWidget());
            }
        }
        m_out << "    return w;\n}\n\n";
    }

    void applicationFont(const QFont& f) {
        m_out << "QFont floorApplicationFont() {\n    return " << font(f) << ";\n}\n";
    }

private:
    QString font(const QFont& f) {
        const QString key = f.toString();
        auto found = m_fonts.find(key);
        if (found == m_fonts.end()) {
            found = m_fonts.emplace(key, QStringLiteral("font%1").arg(m_fonts.size())).first;
            m_fontDefinitions << "const QFont& " << found->second << "() {\n"
                              << "    static const QFont font = [] {\n"
                              << "        QFont f(" << literal(f.family()) << ");\n"
                              << "        f.setStyleHint(QFont::StyleHint(" << int(f.styleHint())
                              << "));\n"
                              << "        f.setPointSizeF(" << f.pointSizeF() << ");\n"
                              << "        f.setBold(" << (f.bold() ? "true" : "false") << ");\n"
                              << "        return f;\n    }();\n    return font;\n}\n\n";
        }
        return found->second + QStringLiteral("()");
    }

    // What a widget shows differently from its parent: its face, its colours, its own background.
    // What it would inherit anyway is not set again, as a bare program would not set it.
    void common(const QString& name, QWidget* widget) {
        QWidget* parent = widget->parentWidget();
        if (widget->testAttribute(Qt::WA_SetFont) &&
            (parent == nullptr || widget->font() != parent->font())) {
            m_out << "    " << name << "->setFont(" << font(widget->font()) << ");\n";
        }
        const QPalette inherited = parent != nullptr ? parent->palette() : QApplication::palette();
        const QPalette palette = widget->palette();
        QString colours;
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            // The disabled colours show only on a disabled control.
            if (group == QPalette::Disabled && widget->isEnabled()) {
                continue;
            }
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const QColor colour =
                    palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role));
                if (colour !=
                    inherited.color(QPalette::ColorGroup(group), QPalette::ColorRole(role))) {
                    colours +=
                        QStringLiteral("        p.setColor(QPalette::ColorGroup(%1), "
                                       "QPalette::ColorRole(%2), QColor::fromRgba(0x%3u));\n")
                            .arg(group)
                            .arg(role)
                            .arg(colour.rgba(), 0, 16);
                }
            }
        }
        if (!colours.isEmpty()) {
            m_out << "    {\n        QPalette p = " << name << "->palette();\n"
                  << colours << "        " << name << "->setPalette(p);\n    }\n";
        }
        // Also where it is the colour behind it: it covers what a sibling drew below it.
        if (widget->autoFillBackground()) {
            m_out << "    " << name << "->setAutoFillBackground(true);\n";
        }
    }

    void place(const QString& name, QWidget* widget) {
        const QRect r = widget->geometry();
        m_out << "    " << name << "->setGeometry(" << r.x() << ", " << r.y() << ", " << r.width()
              << ", " << r.height() << ");\n";
    }

    void frame(const QString& name, const QFrame* widget) {
        if (widget->frameShape() != QFrame::NoFrame) {
            m_out << "    " << name << "->setFrameStyle(" << widget->frameStyle() << ");\n";
            m_out << "    " << name << "->setLineWidth(" << widget->lineWidth() << ");\n";
        }
    }

    void control(const QString& name, QWidget* widget, QWidget* focus) {
        if (auto* label = qobject_cast<Label*>(widget)) {
            m_out << "    auto* " << name << " = new QLabel(w);\n";
            m_out << "    " << name << "->setTextFormat(Qt::PlainText);\n";
            m_out << "    " << name << "->setWordWrap(" << (label->wordWrap() ? "true" : "false")
                  << ");\n";
            m_out << "    " << name << "->setAlignment(Qt::Alignment(" << int(label->alignment())
                  << "));\n";
            frame(name, label);
            // Where the text stands inside the frame.
            if (label->indent() >= 0) {
                m_out << "    " << name << "->setIndent(" << label->indent() << ");\n";
            }
            if (const QMargins m = label->contentsMargins(); !m.isNull()) {
                m_out << "    " << name << "->setContentsMargins(" << m.left() << ", " << m.top()
                      << ", " << m.right() << ", " << m.bottom() << ");\n";
            }
            m_out << "    " << name << "->setText(" << literal(label->text()) << ");\n";
        } else if (auto* pictureBox = qobject_cast<PictureBox*>(widget)) {
            m_out << "    auto* " << name << " = new QLabel(w);\n";
            m_out << "    " << name << "->setFocusPolicy(Qt::StrongFocus);\n";
            m_out << "    " << name << "->setAlignment(Qt::Alignment("
                  << int(pictureBox->alignment()) << "));\n";
            frame(name, pictureBox);
            m_out << "    " << name << "->setPixmap(pixmap("
                  << pictureOf(pictureBox->pixmap().toImage()) << "));\n";
        } else if (auto* box = qobject_cast<TextBox*>(widget)) {
            m_out << "    auto* " << name << " = new QLineEdit(w);\n";
            if (!box->text().isEmpty()) {
                m_out << "    " << name << "->setText(" << literal(box->text()) << ");\n";
            }
        } else if (auto* button = qobject_cast<CommandButton*>(widget)) {
            m_out << "    auto* " << name << " = new QToolButton(w);\n";
            m_out << "    " << name << "->setFocusPolicy(Qt::StrongFocus);\n";
            m_out << "    " << name << "->setToolButtonStyle(Qt::ToolButtonStyle("
                  << int(button->toolButtonStyle()) << "));\n";
            if (!button->icon().isNull()) {
                const QSize size = button->iconSize();
                m_out << "    " << name << "->setIconSize(QSize(" << size.width() << ", "
                      << size.height() << "));\n";
                m_out << "    " << name << "->setIcon("
                      << iconOf(button->icon().pixmap(size).toImage()) << ");\n";
            }
            m_out << "    " << name << "->setText(" << literal(button->text()) << ");\n";
            if (!button->isEnabled()) {
                m_out << "    " << name << "->setEnabled(false);\n";
            }
        } else {
            fail(QStringLiteral("no floor for a %1").arg(widget->metaObject()->className()));
        }
        place(name, widget);
        common(name, widget);
        if (widget->isHidden()) {
            m_out << "    " << name << "->hide();\n";
        }
        if (widget == focus) {
            m_out << "    " << name << "->setFocus();\n";
        }
    }

    QTextStream& m_out;

public:
    std::map<QString, QString> m_fonts;
    QString m_fontText;
    QTextStream m_fontDefinitions{&m_fontText};
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        fail(QStringLiteral("usage: bench_describewindows OUT.cpp"));
    }
    test::TestPlatform fakes;
    fakes.facts.name = QStringLiteral("vardelin"); // as the installed program is called
    Program program(fakes.platform);
    program.start();
    QCoreApplication::processEvents();

    QString body;
    QTextStream out(&body);
    Writer writer(out);
    writer.window("fahrzeugtypeingabeFloor", program.fahrzeugtypeingabe().controls());
    test::nameVehicles(program.fahrzeugtypeingabe());
    QCoreApplication::processEvents();
    writer.window("vardelinFloor", program.vardelin().controls());
    writer.applicationFont(program.vardelin().controls()->font());
    out.flush();
    writer.m_fontDefinitions.flush();

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QStringLiteral("cannot write ") + file.fileName());
    }
    QTextStream text(&file);
    text << "// Written by bench_describewindows at build time; do not edit.\n"
         << "#include \"floorwindows.h\"\n\n"
         << "#include <QLabel>\n#include <QLineEdit>\n#include <QToolButton>\n\n"
         << "namespace {\n\n"
         << writer.m_fontText << "} // namespace\n\n"
         << body;
    return 0;
}
