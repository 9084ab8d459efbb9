// SPDX-License-Identifier: GPL-3.0-or-later
// Every box of both windows takes as much as a user pastes and types, beyond Qt's default limit
// of 32 767 characters.
#include "windowfixture.h"

#include <QClipboard>
#include <QtTest>

using namespace vardelin;

class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void noLengthLimit_data();
    void noLengthLimit();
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

QTEST_MAIN(TestTextBox)
#include "test_textbox.moc"
