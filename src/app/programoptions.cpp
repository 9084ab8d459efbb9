// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/programoptions.h"

#include "core/version.h"

#include <QCommandLineParser>

namespace vardelin {

namespace {

const char* const HelpText =
    "Aufruf: vardelin [Option]\n"
    "Vergleicht die Leasingkosten zweier Fahrzeuge.\n"
    "\n"
    "Ohne Option öffnet sich das Fenster \"Fahrzeugtypeingabe\".\n"
    "\n"
    "Optionen:\n"
    "  -h, --help     zeigt diese Hilfe an und endet\n"
    "  -v, --version  zeigt die Version an und endet\n"
    "\n"
    "Dazu versteht Vardelin die Optionen von Qt, zum Beispiel -platform, -display und -style.\n";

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
const char* const QtFlags[] = {"reverse", "widgetcount", "sync", "nograb", "dograb"};

QString refusal(const QString& sentence) {
    return sentence + QStringLiteral("\n");
}

// The unknown option as the user typed it ("--farbe=rot" for the name "farbe").
QString asTyped(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments.mid(1)) {
        QString bare = argument.section(QLatin1Char('='), 0, 0);
        while (bare.startsWith(QLatin1Char('-'))) {
            bare.remove(0, 1);
        }
        if (argument.startsWith(QLatin1Char('-')) && bare == name) {
            return argument;
        }
    }
    return name;
}

} // namespace

ProgramOptions parseProgramOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are written with one dash ("-platform offscreen"), so are read as words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : QtOptionsWithValue) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("x")));
    }
    for (const char* name : QtFlags) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    }

    ProgramOptions options;
    const bool parsed = parser.parse(arguments);
    if (!parser.unknownOptionNames().isEmpty()) {
        options.action = ProgramOptions::Action::Refuse;
        options.error =
            refusal(QStringLiteral("Vardelin kennt die Option \"%1\" nicht; "
                                   "\"vardelin --help\" zeigt, welche es gibt.")
                        .arg(asTyped(arguments, parser.unknownOptionNames().constFirst())));
    } else if (!parsed) { // a value missing or one too many
        options.action = ProgramOptions::Action::Refuse;
        options.error = refusal(QStringLiteral("Vardelin versteht den Aufruf \"%1\" nicht; "
                                               "\"vardelin --help\" zeigt, wie er lautet.")
                                    .arg(arguments.mid(1).join(QLatin1Char(' '))));
    } else if (!parser.positionalArguments().isEmpty()) {
        options.action = ProgramOptions::Action::Refuse;
        options.error =
            refusal(QStringLiteral("Vardelin nimmt keine Argumente an, auch nicht \"%1\"; "
                                   "\"vardelin --help\" zeigt, welche Optionen es gibt.")
                        .arg(parser.positionalArguments().constFirst()));
    } else if (parser.isSet(help)) {
        options.action = ProgramOptions::Action::Help;
        options.output = QString::fromUtf8(HelpText);
    } else if (parser.isSet(version)) {
        options.action = ProgramOptions::Action::Version;
        options.output = QStringLiteral("Vardelin %1\n").arg(QString::fromLatin1(version::text));
    }
    options.platform = parser.value(QStringLiteral("platform"));
    options.display = parser.value(QStringLiteral("display"));
    return options;
}

} // namespace vardelin
