// SPDX-License-Identifier: GPL-3.0-or-later
// Under a dark or high-contrast desktop palette every caption and every box's text stands out
// from its background (contrast ratio at least 4.5:1), except the red, green and blue of the
// figures on their fixed light grey; and every colour that the design fixes stays as designed.
#include "palettes.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>
#include <cmath>

using namespace vardelin;

namespace {

constexpr double Readable = 4.5;
const QColor LightGrey(224, 224, 224);
const QColor FigureColours[] = {QColor(255, 0, 0), QColor(0, 192, 0), QColor(0, 0, 255)};

// The contrast ratio of the accessibility guidelines, written out here so that the test does not
// take the program's word for it.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every label, box and button of the window, hidden ones included, with the colours it is drawn
// in; a disabled button is left out, as its greyed caption is meant to recede.
void checkReadable(QWidget* window, const QList<Label*>& figures) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool text = (qobject_cast<QLabel*>(control) && !qobject_cast<PictureBox*>(control)) ||
                          qobject_cast<QLineEdit*>(control) ||
                          qobject_cast<QAbstractButton*>(control);
        if (!text || !control->isEnabled()) {
            continue;
        }
        const QColor fore = control->palette().color(control->foregroundRole());
        const QColor back = control->palette().color(control->backgroundRole());
        const auto* label = qobject_cast<Label*>(control);
        if (label && figures.contains(label) && back == LightGrey &&
            std::find(std::begin(FigureColours), std::end(FigureColours), fore) !=
                std::end(FigureColours)) {
            continue;
        }
        const double ratio = contrast(fore, back);
        QVERIFY2(ratio >= Readable,
                 qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                .arg(control->objectName(), fore.name(), back.name())
                                .arg(ratio, 0, 'f', 2)));
    }
}

} // namespace

class TestDarkPalette : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        test::installModalWatchdog();
        m_light = QApplication::palette();
    }
    void cleanup() { QApplication::setPalette(m_light); }
    void readable_data();
    void readable();

private:
    QPalette m_light;
};

void TestDarkPalette::readable_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("whileOpen"); // the desktop changes its palette while the window is open
    QTest::newRow("dark") << test::darkPalette() << false;
    QTest::newRow("high contrast") << test::highContrastPalette() << false;
    QTest::newRow("dark, changed while open") << test::darkPalette() << true;
}

void TestDarkPalette::readable() {
    QFETCH(QPalette, palette);
    QFETCH(bool, whileOpen);
    if (!whileOpen) {
        QApplication::setPalette(palette);
    }
    test::ProgramFixture f;
    if (!whileOpen) {
        checkReadable(f.fahrzeugtypeingabe().controls(), {});
        if (QTest::currentTestFailed()) {
            return;
        }
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    f.nameVehicles();
    VardelinWindow* w = f.w();
    if (whileOpen) {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();
    }
    QList<Label*> figures = {w->Label22, w->Label37};
    for (const VardelinWindow::ResultPair& pair : w->resultPairs()) {
        figures << pair.vehicle1 << pair.vehicle2;
    }
    checkReadable(w, figures);
    if (QTest::currentTestFailed()) {
        return;
    }
    f.fill(test::WorkedExample + test::Cheaper); // red, green and blue figures
    f.evaluate();
    checkReadable(w, figures);
    if (QTest::currentTestFailed()) {
        return;
    }

    // The colours the design fixes stay as designed.
    QCOMPARE(w->Label23->foreColor(), colorRef(255, 0, 0));
    QCOMPARE(w->Label39->foreColor(), colorRef(0, 0, 255));
    QCOMPARE(w->Label38->foreColor(), colorRef(0, 0, 255));
    QCOMPARE(w->Label22->foreColor(), colorRef(255, 0, 0));
    QCOMPARE(w->Label9->foreColor(), colorRef(255, 0, 0));
    QCOMPARE(w->Label8->foreColor(), colorRef(0, 0, 255));
    for (Label* figure : figures) {
        QCOMPARE(figure->palette().color(QPalette::Window), LightGrey);
    }
    QCOMPARE(w->text(1)->palette().color(QPalette::Base), QColor(Qt::white));
    // The rest follows the desktop.
    QCOMPARE(w->text(2)->palette().color(QPalette::Base), palette.color(QPalette::Base));
    QCOMPARE(w->findChild<Label*>(QStringLiteral("Label1"))->palette().color(QPalette::Window),
             palette.color(QPalette::Button));
}

QTEST_MAIN(TestDarkPalette)
#include "test_darkpalette.moc"
