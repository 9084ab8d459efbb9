// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <QtTest>

// What a test does where a piece from another Debian package is missing. A distribution's build
// root holds the build's dependencies only, so there the test skips and names the package; in CI
// (CI=true), whose set-up installs every such package, a missing piece is a fault of the set-up,
// and the test fails rather than pass unseen. QSKIP and QFAIL return from the calling test
// function, hence a macro. A skip in initTestCase shows in ctest as a skipped test.
#define VARDELIN_MISSING(what, package)                                                            \
    do {                                                                                           \
        const QByteArray vardelinMissing = QByteArray(what) + " is missing (Debian package " +     \
                                           QByteArray(package) +                                   \
                                           "; scripts/setup.sh test installs it)";                 \
        if (vardelin::test::inContinuousIntegration()) {                                           \
            QFAIL(vardelinMissing.constData());                                                    \
        }                                                                                          \
        QSKIP(vardelinMissing.constData());                                                        \
    } while (false)

// The same for a program looked up on the PATH.
#define VARDELIN_NEED_PROGRAM(program, package)                                                    \
    do {                                                                                           \
        if (QStandardPaths::findExecutable(QStringLiteral(program)).isEmpty()) {                   \
            VARDELIN_MISSING(program, package);                                                    \
        }                                                                                          \
    } while (false)

namespace vardelin::test {

inline bool inContinuousIntegration() {
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

} // namespace vardelin::test
