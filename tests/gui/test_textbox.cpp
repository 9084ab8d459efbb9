// SPDX-License-Identifier: GPL-3.0-or-later
// Every box of both windows takes as much as a user pastes and types, beyond Qt's default limit
// of 32 767 characters, gives a screen reader its whole text, and its context menu speaks German,
// with Qt's translation as the program loads it at start (on Windows the one it carries).
#include "windowfixture.h"

#include "gui/toolkit/qttranslation.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QtTest>

using namespace vardelin;

class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void noLengthLimit_data();
    void noLengthLimit();
    void textReadWhole_data();
    void textReadWhole();
    void contextMenuInGerman();
};

void TestTextBox::noLengthLimit_data() {
    QTest::addColumn<bool>("naming"); // a box of the naming window, else of the comparison window
    QTest::addColumn<QString>("box");
    QTest::newRow("Fahrzeugtypeingabe Text1") << true << QStringLiteral("Text1");
    QTest::newRow("Fahrzeugtypeingabe Text2") << true << QStringLiteral("Text2");
    for (const int box : VardelinWindow::InputOrder) {
        QTest::addRow("Vardelin Text%d", box) << false << QStringLiteral("Text%1").arg(box);
    }
}

void TestTextBox::noLengthLimit() {
    QFETCH(bool, naming);
    QFETCH(QString, box);
    test::ProgramFixture f;
    if (!naming) {
        f.nameVehicles();
    }
    QWidget* window = naming ? static_cast<QWidget*>(f.fahrzeugtypeingabe().controls()) : f.w();
    auto* text = window->findChild<TextBox*>(box);
    QVERIFY(text != nullptr);
    const QString pasted(100000, QLatin1Char('9'));
    QGuiApplication::clipboard()->setText(pasted);
    text->clear();
    text->setFocus();
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_1);
    QCOMPARE(text->text(), pasted + QLatin1Char('1'));
}

void TestTextBox::textReadWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::newRow("a figure, at its start") << QStringLiteral("1,79") << 0;
    QTest::newRow("a figure, at its last character") << QStringLiteral("1,79") << 3;
    QTest::newRow("a name, at its end") << QStringLiteral("VW Golf 8 Life") << 14;
    QTest::newRow("empty") << QString() << 0;
}

// A screen reader joins the box's runs of text attributes into what it speaks: one run over the
// whole text, wherever it asks.
void TestTextBox::textReadWhole() {
    QFETCH(QString, text);
    QFETCH(int, offset);
    test::ProgramFixture f;
    TextBox* box = f.fahrzeugtypeingabe().controls()->m_vehicle1NameBox;
    box->setText(text);
    box->selectAll();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface* readable = accessible->textInterface();
    QVERIFY(readable != nullptr);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("1. Fahrzeug"));
    QCOMPARE(readable->characterCount(), int(text.size()));
    int start = -1;
    int end = -1;
    QCOMPARE(readable->attributes(offset, &start, &end), QString());
    QCOMPARE(start, 0);
    QCOMPARE(end, int(text.size()));
    QCOMPARE(readable->text(start, end), text);
    readable->selection(0, &start, &end);
    QCOMPARE(readable->selectionCount(), text.isEmpty() ? 0 : 1);
    QCOMPARE(end - start, int(text.size()));
}

void TestTextBox::contextMenuInGerman() {
    loadQtTranslation();
    test::ProgramFixture f;
    f.nameVehicles();
    auto* text = f.w()->findChild<TextBox*>(QStringLiteral("Text1"));
    QVERIFY(text != nullptr);
    text->setText(QStringLiteral("1,79"));
    QStringList entries;
    // The menu runs its own loop: read and closed from inside it.
    QTimer::singleShot(0, [&entries] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    entries << action->text().section(QLatin1Char('\t'), 0, 0);
                }
            }
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            text->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(text, &event);
    const QStringList german = {
        QStringLiteral("&Rückgängig"),    QStringLiteral("Wieder&herstellen"),
        QStringLiteral("&Ausschneiden"),  QStringLiteral("&Kopieren"),
        QStringLiteral("Einf&ügen"),      QStringLiteral("Löschen"),
        QStringLiteral("Alles auswählen")};
    QCOMPARE(entries, german);
}

QTEST_MAIN(TestTextBox)
#include "test_textbox.moc"
