// SPDX-License-Identifier: GPL-3.0-or-later
// Captions whose width comes within a few pixels of their label's room, either side: each is shown
// whole, in the design font wherever that font holds it. The quick one-line check must never let
// a caption through that the laid-out text would overrun.
#include "windowfixture.h"

#include <QFontMetrics>
#include <QtTest>

using namespace vardelin;

namespace {

// The room a text takes, broken at words where it is wider than the given width.
QSize needed(const QFont& font, const QString& text, int width) {
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, width, 1 << 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      text)
        .size();
}

bool fitsIn(const QFont& font, const QString& text, QSize room) {
    const QSize taken = needed(font, text, room.width());
    return taken.width() <= room.width() && taken.height() <= room.height();
}

// Figures made of digits, commas and minus signs whose width in the design font lies within four
// pixels of the room, on both sides.
QStringList nearTheEdge(const QFont& font, int roomWidth) {
    QStringList found;
    for (int digits = 1; digits <= 24; ++digits) {
        for (int commas = 0; commas <= 3; ++commas) {
            for (int minus = 0; minus <= 1; ++minus) {
                const QString text = QString(minus, QLatin1Char('-')) +
                                     QString(digits, QLatin1Char('7')) +
                                     QString(commas, QLatin1Char(','));
                const int width = needed(font, text, 1 << 20).width();
                if (std::abs(width - roomWidth) <= 4) {
                    found << text;
                }
            }
        }
    }
    return found;
}

} // namespace

class TestCaptionFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void nearTheRoomsEdge_data();
    void nearTheRoomsEdge();
    void figuresAreNotKernedApart();
    void sameCaptionOtherRoom();
};

void TestCaptionFit::nearTheRoomsEdge_data() {
    QTest::addColumn<QString>("label");
    QTest::newRow("figure, 8.25 bold") << QStringLiteral("Label13");
    QTest::newRow("narrower figure, 8.25 bold") << QStringLiteral("Label28_1");
    QTest::newRow("difference, 18 bold") << QStringLiteral("Label22");
    QTest::newRow("column head, 8.25 bold") << QStringLiteral("Label6");
}

void TestCaptionFit::nearTheRoomsEdge() {
    QFETCH(QString, label);
    test::ProgramFixture f;
    f.nameVehicles();
    Label* shown = f.w()->findChild<Label*>(label);
    QVERIFY(shown && shown->isVisible());
    const QSize room = shown->contentsRect().size();
    const QStringList texts = nearTheEdge(shown->designFont(), room.width());
    QVERIFY2(texts.size() >= 4, qPrintable(texts.join(QLatin1Char(' '))));
    for (const QString& text : texts) {
        shown->setCaption(text);
        QVERIFY2(fitsIn(shown->font(), shown->text(), room), qPrintable(text));
        if (fitsIn(shown->designFont(), text, room)) {
            QVERIFY2(shown->font() == shown->designFont(), qPrintable(text));
        }
    }
}

// The fit adds up the advances of a figure's characters instead of laying the figure out; that
// holds only while no pair of them is set wider apart than its two advances, in any design face.
void TestCaptionFit::figuresAreNotKernedApart() {
    test::ProgramFixture f;
    QList<QFont> faces;
    const auto collect = [&faces](const QWidget* window) {
        for (const Label* label : window->findChildren<Label*>()) {
            if (!faces.contains(label->designFont())) {
                faces << label->designFont();
            }
        }
    };
    collect(f.fahrzeugtypeingabe().controls());
    f.nameVehicles();
    collect(f.w());
    QString figureCharacters;
    for (char16_t code = 0x20; code < 0x7F; ++code) {
        if (Label::isFigureCharacter(QChar(code))) {
            figureCharacters += QChar(code);
        }
    }
    QCOMPARE(figureCharacters, QStringLiteral("+,-.0123456789E"));
    QVERIFY(faces.size() >= 5);
    for (const QFont& face : faces) {
        const QFontMetricsF metrics(face);
        for (const QChar first : figureCharacters) {
            for (const QChar second : figureCharacters) {
                const QString pair = QString(first) + second;
                QVERIFY2(metrics.horizontalAdvance(pair) <=
                             metrics.horizontalAdvance(first) + metrics.horizontalAdvance(second),
                         qPrintable(face.toString() + QStringLiteral(": ") + pair));
            }
        }
    }
}

// A caption of one label put into a narrower one of the same design font is fitted to its own
// room, and back in the first it takes the design font again.
void TestCaptionFit::sameCaptionOtherRoom() {
    test::ProgramFixture f;
    f.nameVehicles();
    Label* wide = f.w()->findChild<Label*>(QStringLiteral("Label2"));
    Label* narrow = f.w()->m_leaseRatePerMonthVehicle1;
    QVERIFY(wide && wide->designFont() == narrow->designFont());
    const QString caption = wide->caption();
    QVERIFY(!fitsIn(narrow->designFont(), caption, narrow->contentsRect().size()));
    for (int round = 0; round < 2; ++round) {
        narrow->setCaption(caption);
        QVERIFY(fitsIn(narrow->font(), caption, narrow->contentsRect().size()));
        QVERIFY(narrow->font() != narrow->designFont());
        wide->setCaption(QStringLiteral("0"));
        wide->setCaption(caption);
        QCOMPARE(wide->font(), wide->designFont());
        narrow->setCaption(QStringLiteral("0"));
    }
}

QTEST_MAIN(TestCaptionFit)
#include "test_captionfit.moc"
