// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/toolkit/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vardelin {

void loadQtTranslation() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The Windows program carries the translation of the Qt it is linked with (no Qt is installed
    // there); on Linux it is the one of the system's Qt.
    const QString name = QStringLiteral("qtbase_de");
    if (translator->load(name, QStringLiteral(":/translations")) ||
        translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace vardelin
