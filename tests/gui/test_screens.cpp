// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen: on the screen this run is given (VARDELIN_TEST_SCREEN, e.g. 1366x768, with the
// run's QT_SCALE_FACTOR), both windows lie wholly inside the available area with every control,
// and a design larger than that area is drawn smaller, its proportions kept.
#include "windowfixture.h"

#include <QScreen>
#include <QtTest>

using namespace vardelin;

namespace {

QRect onScreen(const QWidget* control) {
    return QRect(control->mapToGlobal(QPoint()), control->size());
}

// The window and every control it shows inside the room; the window's proportions as designed.
void checkInside(QWidget* window, QSize design, const QRect& room) {
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY2(room.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1: %2,%3 %4x%5")
                            .arg(window->objectName())
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->isVisible()) {
            QVERIFY2(room.contains(onScreen(control)), qPrintable(control->objectName()));
        }
    }
    const qreal designed = qreal(design.width()) / design.height();
    const qreal shown = qreal(window->width()) / window->height();
    QVERIFY2(qAbs(shown - designed) < 0.01, qPrintable(QString::number(shown)));
    // Drawn smaller only where the design does not fit.
    if (room.width() >= design.width() + 16 && room.height() >= design.height() + 48) {
        QCOMPARE(window->size(), design);
    } else {
        QVERIFY(window->width() < design.width());
    }
}

} // namespace

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void everyControlOnScreen();
};

void TestScreens::everyControlOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen != nullptr);
    // The run's screen is the one it was given (in logical pixels at the run's scale).
    const QStringList given = qEnvironmentVariable("VARDELIN_TEST_SCREEN").split(QLatin1Char('x'));
    QCOMPARE(given.size(), 2);
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QVERIFY(scale >= 1);
    QCOMPARE(screen->geometry().width(), qRound(given.at(0).toInt() / scale));
    QCOMPARE(screen->geometry().height(), qRound(given.at(1).toInt() / scale));
    const QRect room = screen->availableGeometry();

    test::ProgramFixture f;
    checkInside(f.fahrzeugtypeingabe().controls(), QSize(312, 131), room);
    if (QTest::currentTestFailed()) {
        return;
    }
    f.nameVehicles();
    f.fill(test::WorkedExample + test::Cheaper);
    f.evaluate();
    QVERIFY(f.fakes.messages.shown.isEmpty());
    checkInside(f.w(), QSize(504, 519), room);
    QList<Label*> figures = {f.w()->Label22, f.w()->Label37};
    for (const VardelinWindow::ResultPair& pair : f.w()->resultPairs()) {
        figures << pair.vehicle1 << pair.vehicle2;
    }
    for (Label* figure : figures) {
        if (figure->isVisible()) {
            QVERIFY2(room.contains(onScreen(figure)), qPrintable(figure->objectName()));
            QVERIFY(!figure->caption().isEmpty());
        }
    }
}

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
