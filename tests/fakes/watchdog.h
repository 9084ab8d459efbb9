// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace vardelin::test {

// Fails the running test when a real modal dialog shows up: every box must go to the fake.
inline void installModalWatchdog() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            const QString name = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
            QFAIL(qPrintable(QStringLiteral("a real modal dialog appeared: ") + name));
        }
    });
    timer->start(50);
}

} // namespace vardelin::test
