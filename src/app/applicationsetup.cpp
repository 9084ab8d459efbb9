// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/applicationsetup.h"

#include "core/version.h"
#include "gui/toolkit/design.h"
#include "gui/toolkit/pictures.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vardelin {

namespace {

// Qt's own texts (a box's context menu, the buttons Qt names) in German, as every other word of
// the program, whatever the regional settings.
void loadQtTranslation() {
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

} // namespace

void setUpApplication() {
    loadQtTranslation();
    QApplication::setApplicationName(QStringLiteral("Vardelin"));
    QApplication::setApplicationVersion(QString::fromLatin1(version::text));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(picture(QStringLiteral(":/pictures/vardelin.svg")));
    useDesignFaceForApplication();
}

} // namespace vardelin
