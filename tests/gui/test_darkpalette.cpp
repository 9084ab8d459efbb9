// SPDX-License-Identifier: GPL-3.0-or-later
// Under a dark or high-contrast desktop palette every caption and every box's text stands out
// from its background (contrast ratio at least 4.5:1), except the red, green and blue of the
// figures on their fixed light grey; and every colour that the design fixes stays as designed.
// A palette whose button face differs from its window shows one surface, the focus mark of the
// log picture stands out from what it covers (3:1) under every palette, but not in print, and
// every box's outline stands out from the window (3:1) under Fusion.
#include "palettes.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QPicture>
#include <QScopeGuard>
#include <QStyle>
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
    void oneSurface_data();
    void oneSurface();
    void focusMark_data();
    void focusMark();
    void noFocusMarkInPrint();
    void boxOutline_data();
    void boxOutline();
    void captionsKeepColourInInactiveWindow();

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
    QList<Label*> figures = {w->m_differenceUnderVehicle1, w->m_differenceUnderVehicle2};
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
    QCOMPARE(w->m_separatorHint->foreColor(), colorRef(255, 0, 0));
    QCOMPARE(w->m_programInformation->foreColor(), colorRef(0, 0, 255));
    QCOMPARE(w->m_sameCost->foreColor(), colorRef(0, 0, 255));
    QCOMPARE(w->m_differenceUnderVehicle1->foreColor(), colorRef(255, 0, 0));
    QCOMPARE(w->m_totalCostVehicle1->foreColor(), colorRef(255, 0, 0));
    QCOMPARE(w->m_fuelCostVehicle1->foreColor(), colorRef(0, 0, 255));
    for (Label* figure : figures) {
        QCOMPARE(figure->palette().color(QPalette::Window), LightGrey);
    }
    QCOMPARE(w->text(1)->palette().color(QPalette::Base), QColor(Qt::white));
    // The rest follows the desktop.
    QCOMPARE(w->text(2)->palette().color(QPalette::Base), palette.color(QPalette::Base));
    QCOMPARE(w->findChild<Label*>(QStringLiteral("Label1"))->palette().color(QPalette::Window),
             palette.color(QPalette::Button));
}

namespace {

// A dark palette as the desktop's theme tools give it: the button face lighter than the window.
QPalette darkWithButtonFace() {
    QPalette palette = test::darkPalette();
    palette.setColor(QPalette::Button, QColor(75, 75, 80));
    return palette;
}

} // namespace

void TestDarkPalette::oneSurface_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << m_light;
    QTest::newRow("dark, button face apart") << darkWithButtonFace();
}

// Where the design fixes no background, a caption sits on the window's own surface: the pixels
// in a label's corner, where no caption reaches, are those of the window around it.
void TestDarkPalette::oneSurface() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    test::ProgramFixture f;
    const auto check = [&palette](QWidget* window, const QList<Label*>& figures) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage shown = window->grab().toImage();
        const qreal ratio = window->devicePixelRatioF();
        const QColor surface = shown.pixelColor(1, qRound((window->height() - 2) * ratio));
        QCOMPARE(surface, palette.color(QPalette::Window));
        for (Label* label : window->findChildren<Label*>()) {
            // A caption in a colour of the design may take a surface that reads under it (see
            // readable above).
            const QColor fore = label->palette().color(QPalette::WindowText);
            if (figures.contains(label) || !label->isVisible() || label->width() < 4 ||
                label->height() < 4 ||
                std::find(std::begin(FigureColours), std::end(FigureColours), fore) !=
                    std::end(FigureColours)) {
                continue;
            }
            // A corner of the label where no caption reaches and no other control lies on it.
            QPoint corner(-1, -1);
            for (const QPoint inside : {QPoint(label->width() - 3, label->height() - 3),
                                        QPoint(2, label->height() - 3)}) {
                const QPoint there = label->mapTo(window, inside);
                if (corner.x() < 0 && window->childAt(there) == label) {
                    corner = there;
                }
            }
            if (corner.x() < 0) {
                continue;
            }
            const QColor seen =
                shown.pixelColor(qRound(corner.x() * ratio), qRound(corner.y() * ratio));
            QCOMPARE(seen.name() + QLatin1Char(' ') + label->objectName(),
                     surface.name() + QLatin1Char(' ') + label->objectName());
        }
    };
    check(f.fahrzeugtypeingabe().controls(), {});
    if (QTest::currentTestFailed()) {
        return;
    }
    f.nameVehicles();
    f.fill(test::WorkedExample + test::Cheaper);
    f.evaluate();
    QList<Label*> figures = {f.w()->m_differenceUnderVehicle1, f.w()->m_differenceUnderVehicle2};
    for (const VardelinWindow::ResultPair& pair : f.w()->resultPairs()) {
        figures << pair.vehicle1 << pair.vehicle2;
    }
    check(f.w(), figures);
}

void TestDarkPalette::focusMark_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << m_light;
    QTest::newRow("dark") << test::darkPalette();
    QTest::newRow("dark, button face apart") << darkWithButtonFace();
    QTest::newRow("high contrast") << test::highContrastPalette();
}

// The mark is every pixel that focus changes; each differs from what it covers by at least 3:1,
// and together they go all the way round the picture.
void TestDarkPalette::focusMark() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    test::ProgramFixture f;
    f.nameVehicles();
    PictureBox* picture = f.w()->m_logPicture;
    f.w()->text(2)->setFocus();
    QTRY_VERIFY(!picture->hasFocus());
    const QImage before = picture->grab().toImage();
    picture->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picture->hasFocus());
    const QImage after = picture->grab().toImage();
    QCOMPARE(after.size(), before.size());
    int marked = 0;
    double weakest = 21;
    QRect reach;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) != before.pixel(x, y)) {
                ++marked;
                weakest =
                    std::min(weakest, contrast(after.pixelColor(x, y), before.pixelColor(x, y)));
                reach |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY2(weakest >= 3, qPrintable(QStringLiteral("weakest %1:1").arg(weakest, 0, 'f', 2)));
    QCOMPARE(reach, after.rect());
    QVERIFY(marked >= 2 * (after.width() + after.height()) - 4);
}

// A print is made from a recording of the window, which shows no focus: the focused log picture
// records as the unfocused one does.
void TestDarkPalette::noFocusMarkInPrint() {
    test::ProgramFixture f;
    f.nameVehicles();
    PictureBox* picture = f.w()->m_logPicture;
    const auto recorded = [picture] {
        QPicture recording;
        {
            QPainter recorder(&recording);
            picture->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        }
        QImage played(picture->size(), QImage::Format_ARGB32);
        played.fill(Qt::transparent);
        QPainter player(&played);
        player.drawPicture(0, 0, recording);
        return played;
    };
    f.w()->text(2)->setFocus();
    QTRY_VERIFY(!picture->hasFocus());
    const QImage unfocused = recorded();
    picture->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picture->hasFocus());
    QCOMPARE(recorded(), unfocused);
}

void TestDarkPalette::boxOutline_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << m_light;
    QTest::newRow("dark") << test::darkPalette();
    QTest::newRow("high contrast") << test::highContrastPalette();
}

namespace {

// Every box of the window has an outline all the way along each side, past the rounded corners:
// at each point of a side one of its two outermost pixels differs from the window by 3:1.
void checkOutlines(QWidget* window) {
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage shown = window->grab().toImage();
    const QColor surface = window->palette().color(QPalette::Window);
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        const QRect r(box->mapTo(window, QPoint()), box->size());
        double weakest = 21;
        const auto strongest = [&](QPoint a, QPoint b) {
            return std::max(contrast(shown.pixelColor(a), surface),
                            contrast(shown.pixelColor(b), surface));
        };
        for (int x = r.left() + 3; x <= r.right() - 3; ++x) {
            weakest = std::min({weakest, strongest({x, r.top()}, {x, r.top() + 1}),
                                strongest({x, r.bottom()}, {x, r.bottom() - 1})});
        }
        for (int y = r.top() + 3; y <= r.bottom() - 3; ++y) {
            weakest = std::min({weakest, strongest({r.left(), y}, {r.left() + 1, y}),
                                strongest({r.right(), y}, {r.right() - 1, y})});
        }
        QVERIFY2(weakest >= 3,
                 qPrintable(QStringLiteral("%1%2: %3:1")
                                .arg(box->objectName(),
                                     box->hasFocus() ? QStringLiteral(" (focus)") : QString())
                                .arg(weakest, 0, 'f', 2)));
    }
}

} // namespace

// Under Fusion, the style Qt gives a desktop without a theme of its own.
void TestDarkPalette::boxOutline() {
    QFETCH(QPalette, palette);
    const QString style = QApplication::style()->name();
    const auto restore = qScopeGuard([&style] { QApplication::setStyle(style); });
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(palette);
    test::ProgramFixture f;
    QCOMPARE(f.fahrzeugtypeingabe().controls()->findChildren<QLineEdit*>().size(), 2);
    checkOutlines(f.fahrzeugtypeingabe().controls());
    if (QTest::currentTestFailed()) {
        return;
    }
    f.nameVehicles();
    QCOMPARE(f.w()->findChildren<QLineEdit*>().size(), 12);
    checkOutlines(f.w());
}

// A desktop that greys the text of inactive windows: the captions keep the colours they have in
// the active window, as the window's own colours do.
void TestDarkPalette::captionsKeepColourInInactiveWindow() {
    QPalette greying = m_light;
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
        greying.setColor(QPalette::Inactive, role, QColor(128, 128, 128));
    }
    QApplication::setPalette(greying);
    test::ProgramFixture f;
    f.nameVehicles();
    for (const char* name : {"Label1", "Label30_1", "Label21"}) {
        const Label* caption = f.w()->findChild<Label*>(QString::fromLatin1(name));
        QVERIFY(caption);
        QCOMPARE(caption->palette().color(QPalette::Inactive, QPalette::WindowText),
                 greying.color(QPalette::Active, QPalette::ButtonText));
    }
}

QTEST_MAIN(TestDarkPalette)
#include "test_darkpalette.moc"
