// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' face is the application's font from the start (main() sets it before any window);
// what the program shows outside its windows keeps the desktop's font: message boxes, menus and
// tool tips look as they always have, but never in a typewriter face (a desktop whose sans-serif
// is Liberation Mono, having no other fonts, gets the design's face there).
#include "fakes.h"
#include "gui/services/qtmessagebox.h"
#include "gui/toolkit/design.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

using namespace vardelin;

class TestApplicationFont : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void controlsStartInTheDesignFace();
    void messageBoxKeepsTheDesktopFont();
    void menuKeepsTheDesktopFont();
    void toolTipKeepsTheDesktopFont();

private:
    void compareToDesktop(const QWidget* widget) const;
    QFont m_desktop;
    bool m_typewriter = false;
};

void TestApplicationFont::initTestCase() {
    m_desktop = QApplication::font();
    m_typewriter = QFontInfo(m_desktop).fixedPitch();
    qInfo("the desktop's face: %s", qPrintable(QFontInfo(m_desktop).family()));
    QVERIFY2(m_desktop.family() != freeFamily(QStringLiteral("MS Sans Serif")),
             "the desktop's font must differ from the design face for this test to tell");
    useDesignFaceForApplication();
}

void TestApplicationFont::compareToDesktop(const QWidget* widget) const {
    QVERIFY(widget != nullptr);
    QVERIFY2(!QFontInfo(widget->font()).fixedPitch(),
             qPrintable(QFontInfo(widget->font()).family()));
    QCOMPARE(widget->font().family(),
             m_typewriter ? freeFamily(QStringLiteral("MS Sans Serif")) : m_desktop.family());
    QCOMPARE(widget->font().pointSizeF(), m_desktop.pointSizeF());
    QCOMPARE(widget->font().bold(), m_desktop.bold());
}

void TestApplicationFont::controlsStartInTheDesignFace() {
    const QLineEdit box; // a control being built, before it has a window
    // Liberation Sans on Linux, Microsoft Sans Serif on Windows.
    QCOMPARE(QFontInfo(box.font()).family(), freeFamily(QStringLiteral("MS Sans Serif")));
    QCOMPARE(box.font().pointSizeF(), 8.25);
    QVERIFY(!box.font().bold());
}

void TestApplicationFont::messageBoxKeepsTheDesktopFont() {
    test::FakeFacts facts;
    QtMessageBox messages(facts);
    bool seen = false;
    // Queued before show(), because the check has to run while the box is open, from the event
    // loop that runs meanwhile.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        const auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(text != nullptr);
        QCOMPARE(text->text(), QStringLiteral("Beide Eingaben erforderlich !!"));
        compareToDesktop(text);
        compareToDesktop(box->button(QMessageBox::Ok));
        seen = true;
        box->accept();
    });
    messages.show(QStringLiteral("Beide Eingaben erforderlich !!"), 0, QString());
    // Fails the test if the queued check did not run to its end.
    QVERIFY(seen);
}

void TestApplicationFont::menuKeepsTheDesktopFont() {
    QMenu menu;
    menu.addAction(QStringLiteral("Kopieren"));
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    compareToDesktop(&menu);
}

void TestApplicationFont::toolTipKeepsTheDesktopFont() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolTip::showText(window.mapToGlobal(QPoint(10, 10)), QStringLiteral("Startet den Rechner"),
                       &window);
    // Qt's tip widget is of a private class, so it is looked up by class name among the top-level
    // widgets. The cast on the null pointer gives both returns the same type.
    const auto shownTip = [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->inherits("QTipLabel") && top->isVisible()) {
                return top;
            }
        }
        return static_cast<QWidget*>(nullptr);
    };
    QTRY_VERIFY(shownTip() != nullptr);
    QWidget* tip = shownTip();
    QVERIFY(tip->inherits("QTipLabel"));
    QCOMPARE(qobject_cast<QLabel*>(tip)->text(), QStringLiteral("Startet den Rechner"));
    compareToDesktop(tip);
}

QTEST_MAIN(TestApplicationFont)
#include "test_applicationfont.moc"
