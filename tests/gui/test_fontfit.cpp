// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of both windows fits its control in the fonts installed with the program: labels,
// buttons, the information block, the separator hint, "Ausgaben identisch" and the longest results
// that plausible inputs give.
#include "gui/toolkit/design.h"
#include "windowfixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

using namespace vardelin;

namespace {

// The room a text takes, broken at words where it is wider than the given width.
QSize needed(const QFont& font, const QString& text, int width = 1 << 20) {
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, width, 1 << 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      text)
        .size();
}

// The names of the controls whose caption would be clipped.
QStringList clipped(QWidget* window) {
    QStringList found;
    for (Label* label : window->findChildren<Label*>()) {
        const QSize room = label->contentsRect().size();
        const QSize text = needed(label->font(), label->text(), room.width());
        if (text.width() > room.width() || text.height() > room.height()) {
            found << label->objectName();
        }
    }
    for (CommandButton* button : window->findChildren<CommandButton*>()) {
        const QSize text =
            button->text().isEmpty() ? QSize() : needed(button->font(), button->text());
        const int iconHeight = button->icon().isNull() ? 0 : button->iconSize().height();
        if (text.width() + 6 > button->width() ||
            iconHeight + text.height() + 6 > button->height()) {
            found << button->objectName();
        }
    }
    return found;
}

// Captions of the design keep the design's size; only results may be made smaller. That needs the
// narrow face of the design's face, which Windows lacks (and Wine, which measures Liberation Sans
// for Microsoft Sans Serif): there a caption too wide is drawn smaller, and this is not checked.
QStringList shrunk(QWidget* window) {
    QStringList found;
    if (!QFontDatabase::hasFamily(narrowFamily(freeFamily(QStringLiteral("MS Sans Serif"))))) {
        qInfo("no narrow face of the design's face here: smaller captions not checked");
        return found;
    }
    for (Label* label : window->findChildren<Label*>()) {
        if (label->font().pointSizeF() != label->designFont().pointSizeF()) {
            found << label->objectName();
        }
    }
    return found;
}

} // namespace

class TestFontFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fahrzeugtypeingabeWindow();
    void comparisonWindow();
    void longestResults_data();
    void longestResults();
    void clippingIsFound();
};

void TestFontFit::initTestCase() {
    test::installModalWatchdog();
#ifdef Q_OS_WIN
    const auto families = {"Arial", "Microsoft Sans Serif"};
#else
    const auto families = {"Liberation Sans", "Liberation Sans Narrow"};
#endif
    for (const char* family : families) {
        QFont font(QString::fromLatin1(family));
        QCOMPARE(QFontInfo(font).family(),
                 QString::fromLatin1(family)); // installed, not a stand-in
    }
}

void TestFontFit::fahrzeugtypeingabeWindow() {
    test::ProgramFixture f;
    QVERIFY2(clipped(f.fahrzeugtypeingabe().controls()).isEmpty(),
             qPrintable(clipped(f.fahrzeugtypeingabe().controls()).join(QStringLiteral(", "))));
    QVERIFY2(shrunk(f.fahrzeugtypeingabe().controls()).isEmpty(),
             qPrintable(shrunk(f.fahrzeugtypeingabe().controls()).join(QStringLiteral(", "))));
}

void TestFontFit::comparisonWindow() {
    test::ProgramFixture f;
    f.nameVehicles(QStringLiteral("Kompaktwagen Diesel"), QStringLiteral("Mittelklasse Benzin"));
    QVERIFY2(clipped(f.w()).isEmpty(), qPrintable(clipped(f.w()).join(QStringLiteral(", "))));
    QVERIFY2(shrunk(f.w()).isEmpty(), qPrintable(shrunk(f.w()).join(QStringLiteral(", "))));
    f.fill(test::WorkedExample + test::WorkedExample);
    f.evaluate();
    QVERIFY(f.w()->Label38->isShown());
    QVERIFY2(clipped(f.w()).isEmpty(), qPrintable(clipped(f.w()).join(QStringLiteral(", "))));
    QVERIFY2(shrunk(f.w()).isEmpty(), qPrintable(shrunk(f.w()).join(QStringLiteral(", "))));
}

void TestFontFit::longestResults_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("large negative figures")
        << QStringList{"-1234567,89", "100", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
    QTest::newRow("large difference")
        << QStringList{"9999999", "10", "999999", "9,9", "9,99", "1", "1", "1", "1", "1", "1", "1"};
    QTest::newRow("exponents") << QStringList{"1e200", "1", "1", "1", "1", "1",
                                              "1",     "1", "1", "1", "1", "1"};
}

void TestFontFit::longestResults() {
    QFETCH(QStringList, texts);
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(texts);
    f.evaluate();
    QVERIFY(f.fakes.messages.shown.isEmpty());
    QVERIFY2(clipped(f.w()).isEmpty(), qPrintable(clipped(f.w()).join(QStringLiteral(", "))));
    for (Label* label : f.w()->findChildren<Label*>()) {
        QVERIFY2(label->font().pointSizeF() >= 6.0, qPrintable(label->objectName()));
    }
}

// The check finds a caption that does not fit: a label made too small for its text.
void TestFontFit::clippingIsFound() {
    test::ProgramFixture f;
    f.nameVehicles();
    Label* row = f.w()->findChild<Label*>(QStringLiteral("Label12"));
    row->resize(40, row->height());
    QCOMPARE(clipped(f.w()), QStringList{QStringLiteral("Label12")});
    f.w()->Command2->resize(30, f.w()->Command2->height());
    QVERIFY(clipped(f.w()).contains(QStringLiteral("Command2")));
}

QTEST_MAIN(TestFontFit)
#include "test_fontfit.moc"
