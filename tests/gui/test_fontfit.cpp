// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of both windows fits its control in the fonts installed with the program: labels,
// buttons, the information block, the separator hint, "Ausgaben identisch" and the longest results
// that plausible inputs give.
#include "gui/toolkit/design.h"
#include "missingpiece.h"
#include "windowfixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QtTest>
#include <cmath>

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
    const QString face = freeFamily(QStringLiteral("MS Sans Serif"));
    if (narrowFamily(face) == face) {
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
    void narrowFaceHasArialNarrowsWidths_data();
    void narrowFaceHasArialNarrowsWidths();
    void fahrzeugtypeingabeWindow();
    void comparisonWindow();
    void longestResults_data();
    void longestResults();
    void clippingIsFound();
};

void TestFontFit::initTestCase() {
    test::installModalWatchdog();
#ifdef Q_OS_WIN
    const QStringList families{QStringLiteral("Arial"), QStringLiteral("Microsoft Sans Serif")};
#else
    // The narrow face is whichever has the widths; a run can hide one (VARDELIN_HIDDEN_FACE, with
    // a fontconfig set-up that leaves it out) to see the windows in another.
    const QString narrow = narrowFamily(QStringLiteral("Liberation Sans"));
    qInfo("narrow face: %s", qPrintable(narrow));
    const QString hidden = qEnvironmentVariable("VARDELIN_HIDDEN_FACE");
    if (!hidden.isEmpty()) {
        QVERIFY2(!QFontDatabase::hasFamily(hidden), qPrintable(hidden + " is not hidden"));
        // The other face with its widths is a test dependency only; a build root lacks it.
        if (narrow == QStringLiteral("Liberation Sans")) {
            VARDELIN_MISSING("Another narrow face with Arial Narrow's widths", "fonts-urw-base35");
        }
    }
    QVERIFY2(narrow != QStringLiteral("Liberation Sans"), "no narrow face installed");
    const QStringList families{QStringLiteral("Liberation Sans"), narrow};
#endif
    for (const QString& family : families) {
        QCOMPARE(QFontInfo(QFont(family)).family(), family); // installed, not a stand-in
    }
}

// Arial Narrow's widths, in thousandths of the size: the narrow face's figures and letters take the
// room that the design's captions were made for.
void TestFontFit::narrowFaceHasArialNarrowsWidths_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::newRow("figure") << QStringLiteral("0") << 456.0;
    QTest::newRow("comma") << QStringLiteral(",") << 228.0;
    QTest::newRow("blank") << QStringLiteral(" ") << 228.0;
    QTest::newRow("a") << QStringLiteral("a") << 456.0;
    QTest::newRow("m") << QStringLiteral("m") << 683.0;
    QTest::newRow("i") << QStringLiteral("i") << 182.0;
    QTest::newRow("W") << QStringLiteral("W") << 774.0;
    QTest::newRow("figures") << QStringLiteral("4094,92") << 6 * 456.0 + 228.0;
}

void TestFontFit::narrowFaceHasArialNarrowsWidths() {
#ifdef Q_OS_WIN
    QSKIP("Windows has no narrow face of the design's face");
#endif
    QFETCH(QString, text);
    QFETCH(double, width);
    QFont font(narrowFamily(freeFamily(QStringLiteral("MS Sans Serif"))));
    font.setPixelSize(1000);
    font.setHintingPreference(QFont::PreferNoHinting);
    const double measured = QFontMetricsF(font).horizontalAdvance(text);
    QVERIFY2(
        std::abs(measured - width) <= 0.01 * width,
        qPrintable(QStringLiteral("%1: %2 wide in %3").arg(text).arg(measured).arg(font.family())));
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
    QVERIFY(f.w()->m_sameCost->isShown());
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
    f.w()->m_newCalculationButton->resize(30, f.w()->m_newCalculationButton->height());
    QVERIFY(clipped(f.w()).contains(QStringLiteral("Command2")));
}

QTEST_MAIN(TestFontFit)
#include "test_fontfit.moc"
