#include "app/quitonsignal.h"
#include "core/version.h"
#include "windows/program/linuxplatform.h"
#include "windows/program/program.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>

namespace {

// Qt's own message for a missing display helps no user of this program.
bool displayAvailable() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[]) {
    if (!displayAvailable()) {
        std::fputs("Vardelin braucht eine grafische Anzeige, es ist aber keine da: starten Sie es "
                   "auf dem Desktop oder ohne Anzeige mit \"xvfb-run -a vardelin\".\n",
                   stderr);
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardelin"));
    QApplication::setApplicationVersion(QString::fromLatin1(vardelin::version::text));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/vardelin.svg")));

    vardelin::quitOnTerminationSignals();

    vardelin::LinuxPlatform services;
    vardelin::Program program(services.platform());
    program.start();
    return QApplication::exec();
}
