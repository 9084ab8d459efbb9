// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever a user types or pastes, the window ends in the sixteen figures or in one of its two
// German messages, never in a crash or a half-updated result area; names of any kind stay plain
// text and one log line.
#include "core/activitylog/windows1252.h"
#include "core/comparison/verdict.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QtTest>
#include <array>

using namespace vardelin;

namespace {

// The messages inputs() accepts as a proper refusal. The shown text is looked up here as a whole,
// so a change of wording in the program, down to an umlaut or a blank, has to be made here too.
const QStringList Messages = {
    QString::fromUtf8("Alle Felder müssen ausgefüllt werden !!"),
    QString::fromUtf8("Es ist ein Fehler aufgetreten. Überprüfen Sie bitte ihre Eingaben !!")};

// Every result label shows its stored figure, cut as the window cuts it.
void checkShowsFigures(test::ProgramFixture& f) {
    const Figures& g = f.vardelin().figures();
    VardelinWindow* w = f.w();
    // Each pair holds two labels and two pointers to members of Figures, so g.*pair.figure1 reads
    // the stored figure that belongs to the label pair.vehicle1.
    for (const VardelinWindow::ResultPair& pair : w->resultPairs()) {
        for (const auto& [label, figure] : {std::pair{pair.vehicle1, g.*pair.figure1},
                                            std::pair{pair.vehicle2, g.*pair.figure2}}) {
            QVERIFY(std::isfinite(figure));
            // The expected caption is built anew from the stored figure, so a label left over from
            // the earlier evaluation fails as soon as its figure has changed.
            QCOMPARE(label->caption(), cutToTwoDecimals(f.fakes.regional.doubleToText(figure)));
        }
    }
    // The four blanks separate the program name from the verdict. The bare title "Vardelin", as it
    // stands without a verdict, does not pass.
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("Vardelin    ")));
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void inputs_data();
    void inputs();
    void names_data();
    void names();
};

// Crosses the boxes with the ten hostile texts and adds one row of its own: 12 * 10 + 1 = 121
// rows, or 10 + 1 = 11 on Windows, where one box is used.
void TestHostile::inputs_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("price1"); // Text1, when the row needs another than the first fill
    struct Hostile {
        const char* name;
        QString text;
        // True for a text that has to arrive through the clipboard and Ctrl+V; the others are put
        // in with setText().
        bool paste = false;
    };
    // The texts probe different limits: 100000 nines exceed the range of a double, 1e308 just
    // fits, 1e-320 lies below the smallest normal double of about 2.2e-308, and the Arabic digits
    // are digits in Unicode but not in ASCII.
    const QList<Hostile> texts = {
        {"100000 digits", QString(100000, QLatin1Char('9'))},
        {"1e308", QStringLiteral("1e308")},
        {"NaN", QStringLiteral("NaN")},
        {"-0", QStringLiteral("-0")},
        {"tiny", QStringLiteral("0,0000001")},
        {"subnormal", QStringLiteral("1e-320")},
        {"arabic digits", QString::fromUtf8("١٢")},
        {"control characters", QStringLiteral("1\x01\x7f")},
        {"10000 blanks", QString(10000, QLatin1Char(' '))},
        {"multi-line paste", QStringLiteral("12,5\r\n99\nx"), true},
    };
#ifdef Q_OS_WIN
    // Under Wine each row costs a second or more: the first box meets every hostile text there,
    // the other boxes go the same way.
    const std::array boxes = {VardelinWindow::InputOrder.front()};
#else
    const auto& boxes = VardelinWindow::InputOrder;
#endif
    for (const int box : boxes) {
        for (const Hostile& hostile : texts) {
            QTest::addRow("Text%d %s", box, hostile.name)
                << box << hostile.text << hostile.paste << QString();
        }
    }
    // Needs two boxes changed at once, so it cannot come from the loop. 1e300 and 1e308 each fit a
    // double, but their product is far beyond its limit of about 1.8e308.
    QTest::newRow("huge rate with 1e308 price")
        << 2 << QStringLiteral("1e300") << false << QStringLiteral("1e308");
}

void TestHostile::inputs() {
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(bool, paste);
    QFETCH(QString, price1);
    test::ProgramFixture f;
    f.nameVehicles();
    // A valid evaluation comes first, so that the result area and the log already hold something
    // that a refused input could damage.
    f.fill(test::WorkedExample + test::Cheaper);
    f.evaluate();
    if (!price1.isEmpty()) {
        f.w()->text(1)->setText(price1);
    }
    const QByteArray logBefore = f.programLog();
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        f.w()->text(box)->clear();
        f.w()->text(box)->setFocus();
        QTest::keyClick(f.w()->text(box), Qt::Key_V, Qt::ControlModifier);
        // The expected text is fixed, so another row with paste set must also have 12,5 as its
        // first line.
        QCOMPARE(f.w()->text(box)->text(), QStringLiteral("12,5"));
    } else {
        f.w()->text(box)->setText(text);
    }
    // Taken after the hostile text is in its box and right before the evaluation, so that a
    // difference found later comes from the evaluation alone.
    const QStringList before = f.resultArea();
    f.evaluate();
    if (f.fakes.messages.shown.isEmpty()) {
        checkShowsFigures(f);
        QCOMPARE(f.programLog().count('\n'), logBefore.count('\n') + 1);
    } else {
        QCOMPARE(f.fakes.messages.shown.size(), 1);
        QVERIFY(Messages.contains(f.fakes.messages.shown.at(0).text));
        // A refused input leaves the earlier figures in place. The verdict is the one part that
        // goes, so it is taken out of the expected state as well.
        QCOMPARE(f.resultArea(), test::ProgramFixture::withVerdictHidden(before));
        QCOMPARE(f.programLog(), logBefore);
    }
}

void TestHostile::names_data() {
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");
    QTest::newRow("10000 characters")
        << QString(10000, QLatin1Char('A')) << QString(10000, QLatin1Char('B'));
    QTest::newRow("markup") << QStringLiteral("<img src=x>") << QStringLiteral("<b>fett</b>");
    QTest::newRow("format directives") << QStringLiteral("%s%n%x") << QStringLiteral("%1 %2");
    QTest::newRow("outside the code page")
        << QString::fromUtf8("日本車 🚗") << QString::fromUtf8("Škoda Łada");
    QTest::newRow("line breaks pasted")
        << QStringLiteral("Zeile 1\r\nZeile 2") << QStringLiteral("Erste\nZweite");
    // What Qt would read as a modified-document mark, a mnemonic or an entity.
    QTest::newRow("title placeholder")
        << QStringLiteral("Polo [*][*]") << QStringLiteral("Golf [*]");
    QTest::newRow("ampersands") << QStringLiteral("&&") << QStringLiteral("A&B");
    QTest::newRow("entities") << QStringLiteral("&lt;b&gt;") << QStringLiteral("&amp; &#42;");
}

void TestHostile::names() {
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    test::ProgramFixture f;
    QString typed[2] = {name1, name2};
    TextBox* boxes[2] = {f.fahrzeugtypeingabe().controls()->m_vehicle1NameBox,
                         f.fahrzeugtypeingabe().controls()->m_vehicle2NameBox};
    for (int at = 0; at < 2; ++at) {
        QGuiApplication::clipboard()->setText(typed[at]);
        boxes[at]->setFocus();
        QTest::keyClick(boxes[at], Qt::Key_V, Qt::ControlModifier);
        // Turns the pasted text into the expected one by cutting at the first line break: "Zeile
        // 1\r\nZeile 2" has it at 7 and becomes "Zeile 1". Without a break indexOf() gives -1, and
        // left() then returns the whole text.
        typed[at] = typed[at].left(typed[at].indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
        QCOMPARE(boxes[at]->text(), typed[at]);
    }
    QTest::mouseClick(f.fahrzeugtypeingabe().controls()->m_onwardButton, Qt::LeftButton);
    QVERIFY(f.vardelin().isShown());
    // Shown and read out as typed: the column heads, and below the title.
    const auto read = [](QWidget* widget) {
        // Asks for the accessible name, which is what a screen reader gets. It can differ from
        // text(), for example where an ampersand is taken for a mnemonic.
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(f.w()->m_headVehicle1->text(), typed[0]);
    QCOMPARE(f.w()->m_headVehicle2->text(), typed[1]);
    QCOMPARE(f.w()->m_headVehicle1->textFormat(), Qt::PlainText);
    QCOMPARE(read(f.w()->m_headVehicle1), typed[0]);
    QCOMPARE(read(f.w()->m_headVehicle2), typed[1]);
    // With these figures vehicle 2 wins, so the second name of each row is the one that ends up in
    // the title.
    f.fill(test::WorkedExample + test::Cheaper);
    f.evaluate();
    const QString title = "Vardelin    " + typed[1] + " ist rentabler !!!";
    // windowTitle() would return the text as it was set. The native window has the title after Qt
    // has dealt with a [*] in it, so only here would a swallowed mark be seen.
    QCOMPARE(f.w()->windowHandle()->title(), title); // as the desktop shows it
    QCOMPARE(read(f.w()), title);
    const QByteArray line = f.programLog();
    QCOMPARE(line.count('\n'), 1);
    QCOMPARE(line.count('\r'), 1);
    // The names are joined with + and not inserted with arg(), since a name such as "%1 %2" would
    // itself be taken for placeholders.
    QCOMPARE(line, "Am 05.06.2002 um 14:03:07" +
                       toWindows1252(" wurde eine Berechnung ausgeführt. Fahrzeug 1 = " + typed[0] +
                                     " Fahrzeug 2 = " + typed[1] + " >>> " + title) +
                       "\r\n");
}

QTEST_MAIN(TestHostile)
#include "test_hostile.moc"
