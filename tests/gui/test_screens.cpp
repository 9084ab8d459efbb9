// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen: on the screen this run is given (VARDELIN_TEST_SCREEN, e.g. 1366x768, with the
// run's QT_SCALE_FACTOR), both windows lie wholly inside the available area with every control,
// a design larger than that area is drawn smaller, its proportions kept, and framed captions are
// drawn whole.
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

// The lowest row of the label's contents that holds ink of its text, in device pixels of its
// rendering, or -1: a row with a pixel that differs clearly from the label's background.
int bottomInkRow(Label* label) {
    const QImage image = label->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QRect contents = label->contentsRect();
    const QColor background = label->palette().color(label->backgroundRole());
    const int left = qCeil(contents.left() * ratio);
    const int right = qFloor((contents.right() + 1) * ratio) - 1;
    const int bottom = qFloor((contents.bottom() + 1) * ratio) - 1;
    for (int y = bottom; y >= qCeil(contents.top() * ratio); --y) {
        for (int x = left; x <= right; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - background.red()) + qAbs(pixel.green() - background.green()) +
                    qAbs(pixel.blue() - background.blue()) >
                96) {
                return y;
            }
        }
    }
    return -1;
}

// The caption's lowest ink lies inside the label: drawn once more in a label as tall again, it
// reaches no further down than in the label as it is (the text starts at the top either way).
// The caption is set as an evaluation sets it.
void checkWhole(Label* label, const QString& caption) {
    QVERIFY2(label->isVisible(), qPrintable(label->objectName()));
    label->setCaption(caption);
    const int shown = bottomInkRow(label);
    QVERIFY2(shown >= 0, qPrintable(label->objectName()));
    const QSize size = label->size();
    label->resize(size.width(), size.height() * 2);
    const int whole = bottomInkRow(label);
    label->resize(size);
    const QString lines = label->text().replace(QLatin1Char('\n'), QLatin1Char('|'));
    QVERIFY2(whole == shown,
             qPrintable(QStringLiteral("%1 \"%2\": its text reaches row %3, the label shows it "
                                       "down to row %4")
                            .arg(label->objectName(), lines)
                            .arg(whole)
                            .arg(shown)));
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
    checkWhole(f.fahrzeugtypeingabe().controls()->findChild<Label*>(QStringLiteral("Label1")),
               QStringLiteral("1. Fahrzeug"));
    f.nameVehicles();
    f.fill(test::WorkedExample + test::Cheaper);
    f.evaluate();
    QVERIFY(f.fakes.messages.shown.isEmpty());
    checkInside(f.w(), QSize(504, 519), room);
    QList<Label*> figures = {f.w()->m_differenceUnderVehicle1, f.w()->m_differenceUnderVehicle2};
    for (const VardelinWindow::ResultPair& pair : f.w()->resultPairs()) {
        figures << pair.vehicle1 << pair.vehicle2;
    }
    for (Label* figure : figures) {
        if (figure->isVisible()) {
            QVERIFY2(room.contains(onScreen(figure)), qPrintable(figure->objectName()));
            QVERIFY(!figure->caption().isEmpty());
        }
    }
    // A figure of the grid, the difference, the information block and a name, whole.
    checkWhole(f.w()->m_leaseRatePerMonthVehicle1, QStringLiteral("46,66"));
    checkWhole(f.w()->m_differenceUnderVehicle1, QStringLiteral("4094,92"));
    checkWhole(f.w()->m_programInformation, f.w()->m_programInformation->caption());
    checkWhole(f.w()->m_headVehicle1, QStringLiteral("Peugeot 308 SW"));
}

QTEST_MAIN(TestScreens)
#include "test_screens.moc"
