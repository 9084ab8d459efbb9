// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/programoptions.h"

#include "app/apptexts.h"
#include "core/version.h"

namespace vardelin {

namespace {

// Qt's own options, which QApplication takes out of the arguments itself.
const char* const QtOptionsWithValue[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "geometry",
                                          "qwindowicon",
                                          "icon",
                                          "qwindowtitle",
                                          "title",
                                          "session",
                                          "display",
                                          "name",
                                          "visual",
                                          "style",
                                          "stylesheet"};
// These stand alone: no next argument is consumed for them, and one written with "=" is passed
// over.
const char* const QtFlags[] = {"reverse", "widgetcount", "sync", "nograb", "dograb"};

bool oneOf(const QString& name, const auto& names) {
    for (const char* known : names) {
        if (name == QLatin1String(known)) {
            return true;
        }
    }
    return false;
}

// An argument as it can stand in one line: a control character (a line break in a file's
// name) becomes "?".
QString oneLine(QString argument) {
    for (QChar& c : argument) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char('?');
        }
    }
    return QLatin1Char('"') + argument + QLatin1Char('"');
}

} // namespace

// Sorts each argument into one of three groups: a request answered here, an option left to Qt, or
// something passed over and named in the notice. Counting starts at 1 because the first entry is
// the program's name.
ProgramOptions parseProgramOptions(const QStringList& arguments) {
    ProgramOptions options;
    bool help = false;
    bool version = false;
    bool endOfOptions = false;
    QStringList passedOver;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Options are written with one dash or two ("-platform offscreen", "--help"), a value
        // after "=" or as the next argument, as Qt reads its own; "--" ends them.
        endOfOptions = endOfOptions || argument == QStringLiteral("--");
        // A lone "-" and an empty argument are no options either. The "--" itself and everything
        // after it end up in the notice.
        if (endOfOptions || argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) {
            passedOver << oneLine(argument);
            continue;
        }
        // "--platform=xcb" becomes the word "platform=xcb" and the name "platform"; "-platform"
        // gives the same name.
        const QString word = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        // Without "=" the index is -1, and left() then returns the whole word.
        const QString name = word.left(equals);
        // Help and version take no value: "--help=x" fails this test and the ones after it, and is
        // passed over.
        if (equals < 0 && (name == QStringLiteral("h") || name == QStringLiteral("help"))) {
            help = true;
        } else if (equals < 0 &&
                   (name == QStringLiteral("v") || name == QStringLiteral("version"))) {
            version = true;
        } else if (oneOf(name, QtOptionsWithValue)) {
            QString value = word.mid(equals + 1);
            if (equals < 0) {
                // Moving i on keeps the value from being read as an argument of its own: in
                // "-style fusion", "fusion" must not reach the notice. The next argument is taken
                // even if it begins with a dash, and at the end of the line the value is empty.
                value = i + 1 < arguments.size() ? arguments.at(++i) : QString();
            }
            // Only these two values are kept, because the display check needs them before
            // QApplication exists; the other options are just recognised, so that they are not
            // reported.
            if (name == QStringLiteral("platform")) {
                options.platform = value;
            } else if (name == QStringLiteral("display")) {
                options.display = value;
            }
        } else if (equals >= 0 || !oneOf(name, QtFlags)) {
            passedOver << oneLine(argument);
        }
    }
    // Help wins when both are asked for, in whichever order they were given.
    if (help) {
        options.action = ProgramOptions::Action::Help;
        options.output = texts::HelpText;
    } else if (version) {
        options.action = ProgramOptions::Action::Version;
        options.output = texts::VersionText.arg(QString::fromLatin1(version::text));
    }
    if (!passedOver.isEmpty()) {
        options.notice = texts::ArgumentsPassedOver.arg(passedOver.join(QStringLiteral(", ")));
    }
    return options;
}

// Runs before QApplication is created, so it works without a display. The notice is printed for
// every action, the output only when the program is not going to start; the caller then ends it.
ProgramOptions answerCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const ProgramOptions options = parseProgramOptions(arguments);
    printText(options.notice, stderr);
    if (options.action != ProgramOptions::Action::Start) {
        printText(options.output, stdout);
    }
    return options;
}

void printText(const QString& text, std::FILE* stream) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace vardelin
