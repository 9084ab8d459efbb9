// Printing through the real printer service: to the private print server that scripts/test.sh
// starts (a PDF queue as the default printer), and with no print server at all.
#include "windowfixture.h"
#include "windows/services/qtprinter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace vardelin;

namespace {

// Equal totals, so that the page shows the blue "Ausgaben identisch".
void evaluateForPrinting(test::ProgramFixture& f) {
    f.nameVehicles();
    f.fill(test::WorkedExample + test::WorkedExample);
    f.evaluate();
}

} // namespace

class TestRealPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void printsThePdfOfTheWindow();
    void noPrinterSaysSo();
};

void TestRealPrinting::printsThePdfOfTheWindow() {
    const QString output = qEnvironmentVariable("VARDELIN_PRINT_OUTPUT");
    if (output.isEmpty() ||
        qEnvironmentVariable("CUPS_SERVER").startsWith(QStringLiteral("/nonexistent"))) {
        QSKIP("no private print server: scripts/test.sh starts one");
    }
    QFile::remove(output);
    QtPrinter printer;
    test::ProgramFixture f(printer);
    evaluateForPrinting(f);
    QVERIFY(f.w()->Command3->isEnabled());
    f.w()->Command3->click();
    QVERIFY(f.fakes.messages.shown.isEmpty());
    QVERIFY(f.fakes.read(f.fakes.programLog()).endsWith(" wurde das Formular ausgedruckt\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 30000);
    QFile pdf(output);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");

    // The page as a picture: it shows the window, with the window's proportions.
    QTemporaryDir pages;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                  QStringLiteral("-singlefile"), output, pages.path() + QStringLiteral("/page")});
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(render.exitCode(), 0);
    QImage page(pages.path() + QStringLiteral("/page.png"));
    QVERIFY(!page.isNull());
    page = page.convertToFormat(QImage::Format_RGB32);
    QRect content;
    int dark = 0;
    int blue = 0; // "Ausgaben identisch" is blue: the page is printed in colour
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (qGray(pixel) < 250) {
                content |= QRect(x, y, 1, 1);
            }
            dark += qGray(pixel) < 128 ? 1 : 0;
            blue += qBlue(pixel) > 150 && qRed(pixel) < 100 && qGreen(pixel) < 100 ? 1 : 0;
        }
    }
    QVERIFY2(dark > 500, "the page is blank");
    QVERIFY2(blue > 50, "the page has no colour");
    const double aspect = double(content.width()) / content.height();
    const double window = double(f.w()->width()) / f.w()->height();
    QVERIFY2(qAbs(aspect - window) / window < 0.03,
             qPrintable(QStringLiteral("aspect %1, window %2").arg(aspect).arg(window)));
    QVERIFY(content.width() > page.width() * 0.8); // scaled to fill the page's width
}

void TestRealPrinting::noPrinterSaysSo() {
    if (!qEnvironmentVariable("CUPS_SERVER").startsWith(QStringLiteral("/nonexistent"))) {
        QSKIP("runs as its own test entry, with no print server");
    }
    QtPrinter printer;
    test::ProgramFixture f(printer);
    evaluateForPrinting(f);
    const QByteArray before = f.fakes.read(f.fakes.programLog());
    f.w()->Command3->click();
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(f.fakes.messages.shown.at(0).text,
             QStringLiteral("Das Formular kann nicht gedruckt werden."));
    QCOMPARE(f.fakes.read(f.fakes.programLog()), before);
}

QTEST_MAIN(TestRealPrinting)
#include "test_realprinting.moc"
