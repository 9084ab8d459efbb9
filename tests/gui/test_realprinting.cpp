// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through the real printer service: to the private print server that scripts/test.sh
// starts (a PDF queue as the default printer), to that server while it refuses the job, and with
// no print server at all. The printed PDF is read back with poppler's tools.
#include "gui/services/qtprinter.h"
#include "windowfixture.h"

#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace vardelin;

namespace {

const QString Queue = QStringLiteral("VardelinPDF");

// Two vehicles whose sixteen figures all differ from each other and from the inputs.
void evaluateForPrinting(test::ProgramFixture& f) {
    f.nameVehicles(QStringLiteral("Kombi Diesel"), QStringLiteral("Kompakt Benzin"));
    f.fill(test::WorkedExample + test::Compact);
    f.evaluate();
}

// The sixteen figures as the window shows them.
QStringList figures(VardelinWindow* w) {
    QStringList shown;
    for (const Label* label :
         {w->m_litresPerMonthVehicle1, w->m_litresPerMonthVehicle2, w->m_litresInAllVehicle1,
          w->m_litresInAllVehicle2, w->m_fuelCostPerMonthVehicle1, w->m_fuelCostPerMonthVehicle2,
          w->m_fuelCostVehicle1, w->m_fuelCostVehicle2, w->m_leaseRatePerMonthVehicle1,
          w->m_leaseRatePerMonthVehicle2, w->m_leaseRateInAllVehicle1, w->m_leaseRateInAllVehicle2,
          w->m_costPerMonthVehicle1, w->m_costPerMonthVehicle2, w->m_totalCostVehicle1,
          w->m_totalCostVehicle2}) {
        shown << label->caption();
    }
    return shown;
}

QString server() {
    return qEnvironmentVariable("CUPS_SERVER");
}

bool havePrivateServer() {
    return !qEnvironmentVariable("VARDELIN_PRINT_OUTPUT").isEmpty() &&
           !server().startsWith(QStringLiteral("/nonexistent"));
}

// Runs a tool to its end and gives its standard output; fails the test when the tool fails.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The jobs the private server knows of, finished ones included.
int jobCount() {
    return int(run(QStringLiteral("lpstat"), {QStringLiteral("-h"), server(), QStringLiteral("-W"),
                                              QStringLiteral("all"), QStringLiteral("-o"), Queue})
                   .count(QLatin1Char('\n')));
}

// A family as a PDF names its faces: "Liberation Sans" gives "LiberationSans",
// "LiberationSans-Bold"; "Nimbus Sans Narrow [urw]" gives "NimbusSansNarrow-Regular" and so on.
QString pdfFamily(const QWidget* widget) {
    QString family = QFontInfo(widget->font()).family();
    family.remove(QRegularExpression(QStringLiteral(" \\[.*\\]$")));
    return family.remove(QLatin1Char(' '));
}

// The faces the window draws its texts in: every control's, and those of the captions shown.
void drawnFamilies(const QWidget* window, QSet<QString>& any, QSet<QString>& captions) {
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible()) {
            continue;
        }
        any << pdfFamily(widget);
        if (const auto* label = qobject_cast<const QLabel*>(widget);
            label && !label->text().isEmpty()) {
            captions << pdfFamily(widget);
        }
    }
}

bool isWhite(QRgb pixel) {
    return qGray(pixel) >= 250;
}

} // namespace

class TestRealPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
#ifndef VARDELIN_BUILT_PRINT_MODULE_FOUND
        QSKIP("built without VARDELIN_RUN_FROM_BUILD: the print module is found only where "
              "installed (test_install prints from there)");
#endif
        test::installModalWatchdog();
        // The diagnostics on, as QT_LOGGING_RULES="vardelin.*=true" turns them on.
        QLoggingCategory::setFilterRules(QStringLiteral("vardelin.*=true"));
    }
    void printsThePdfOfTheWindow();
    void refusedPrintSaysSo_data();
    void refusedPrintSaysSo();
    void noPrinterSaysSo();
};

void TestRealPrinting::printsThePdfOfTheWindow() {
    if (!havePrivateServer()) {
        QSKIP("no private print server: scripts/test.sh starts one");
    }
    const QString output = qEnvironmentVariable("VARDELIN_PRINT_OUTPUT");
    QFile::remove(output);
    QtPrinter printer;
    test::ProgramFixture f(printer);
    evaluateForPrinting(f);
    QVERIFY(f.w()->m_printButton->isEnabled());
    f.w()->m_printButton->click();
    QVERIFY(f.fakes.messages.shown.isEmpty());
    QVERIFY(f.programLog().endsWith(" wurde das Formular ausgedruckt\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 30000);

    // The text is text, in the embedded faces that the window draws (Liberation's, and a narrow
    // face where a caption needs it), and no face is a bitmap one.
    const QStringList fonts =
        run(QStringLiteral("pdffonts"), {output}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(fonts.size() > 2, "pdffonts lists no font");
    QSet<QString> drawn;
    QSet<QString> captions;
    drawnFamilies(f.w(), drawn, captions);
    QStringList faces;
    QSet<QString> embedded;
    for (const QString& row : fonts.mid(2)) {
        const QStringList columns = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString face = columns.first().section(QLatin1Char('+'), -1); // less the subset's tag
        const QString family = face.section(QLatin1Char('-'), 0, 0);
        QVERIFY2(drawn.contains(family), qPrintable(row));
        embedded << family;
        QVERIFY2(!row.contains(QStringLiteral("Type 3")), qPrintable(row));
        QVERIFY2(row.contains(QRegularExpression(QStringLiteral(" yes +(yes|no) +yes "))),
                 qPrintable(row)); // embedded, with a Unicode map
        faces << columns.first();
    }
    for (const QString& family : captions) {
        QVERIFY2(embedded.contains(family), qPrintable(family + QStringLiteral(" not embedded")));
    }
    QVERIFY(faces.contains(QStringLiteral("LiberationSans")));
    QVERIFY(faces.contains(QStringLiteral("LiberationSans-Bold")));

    // The first line is the heading: the window's title and the date and time of printing.
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), output, QStringLiteral("-")});
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first().simplified(),
             f.w()->windowTitle().simplified() + QStringLiteral(" 05.06.2002 14:03:07"));
    QCOMPARE(f.w()->windowTitle(), QStringLiteral("Vardelin    Kombi Diesel ist rentabler !!!"));
    QVERIFY(text.contains(QStringLiteral("Kombi Diesel")));
    QVERIFY(text.contains(QStringLiteral("Kompakt Benzin")));
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")));
    for (const QString& figure : figures(f.w())) {
        QVERIFY(!figure.isEmpty());
        QVERIFY2(words.contains(figure), qPrintable(figure));
    }

    // The page as a picture: margins of at least 10 mm, the heading, a gap, then the window with
    // its proportions and its colours.
    const int dpi = 150;
    QTemporaryDir pages;
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
         QStringLiteral("-singlefile"), output, pages.path() + QStringLiteral("/page")});
    const QImage page =
        QImage(pages.path() + QStringLiteral("/page.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());
    QList<bool> rowInked(page.height(), false);
    QRect content;
    int red = 0;
    int green = 0;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = line[x];
            if (!isWhite(pixel)) {
                rowInked[y] = true;
                content |= QRect(x, y, 1, 1);
            }
            red += qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80 ? 1 : 0;
            green += qGreen(pixel) > 120 && qRed(pixel) < 80 && qBlue(pixel) < 80 ? 1 : 0;
        }
    }
    QVERIFY2(red > 100 && green > 100, "the page is not in colour");
    const double pixelsPerMm = dpi / 25.4;
    const double margin = 10 * pixelsPerMm - 1; // one pixel for the edges' antialiasing
    QVERIFY2(content.left() >= margin && content.top() >= margin &&
                 page.width() - 1 - content.right() >= margin &&
                 page.height() - 1 - content.bottom() >= margin,
             qPrintable(QStringLiteral("content %1,%2 %3x%4 on %5x%6")
                            .arg(content.x())
                            .arg(content.y())
                            .arg(content.width())
                            .arg(content.height())
                            .arg(page.width())
                            .arg(page.height())));
    int y = content.top();
    while (y <= content.bottom() && rowInked[y]) {
        ++y; // the heading line
    }
    while (y <= content.bottom() && !rowInked[y]) {
        ++y; // the gap under it
    }
    QRect image;
    for (; y <= content.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = content.left(); x <= content.right(); ++x) {
            if (!isWhite(line[x])) {
                image |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY2(image.height() > 100 * pixelsPerMm, "no picture of the window under the heading");
    const double aspect = double(image.width()) / image.height();
    const double window = double(f.w()->width()) / f.w()->height();
    QVERIFY2(qAbs(aspect - window) / window < 0.01,
             qPrintable(QStringLiteral("aspect %1, window %2").arg(aspect).arg(window)));
    QVERIFY(image.width() > page.width() - 2 * (10 * pixelsPerMm + 2)); // as wide as allowed
}

void TestRealPrinting::refusedPrintSaysSo_data() {
    QTest::addColumn<bool>("reject");
    QTest::addColumn<QByteArray>("userDefault");
    QTest::addColumn<QString>(
        "reason"); // the diagnostic's beginning; the print server's words follow
    QTest::newRow("default queue rejects jobs")
        << true << QByteArray() << QStringLiteral("print refused: error 482, VardelinPDF: ");
    QTest::newRow("user's default queue is gone")
        << false << QByteArray("VardelinGone")
        << QStringLiteral("print refused: error 482, no default printer: ");
}

// A print counts only when the print system has taken the job: otherwise the user is told, and
// the log says nothing of a print. Whoever turns the diagnostics on reads why.
void TestRealPrinting::refusedPrintSaysSo() {
    if (!havePrivateServer()) {
        QSKIP("no private print server: scripts/test.sh starts one");
    }
    QFETCH(bool, reject);
    QFETCH(QByteArray, userDefault);
    QFETCH(QString, reason);
    if (reject) {
        run(QStringLiteral("cupsreject"), {QStringLiteral("-h"), server(), Queue});
    }
    const QByteArray oldDefault = qgetenv("LPDEST");
    if (!userDefault.isEmpty()) {
        qputenv("LPDEST", userDefault);
    }
    const auto restore = qScopeGuard([&] {
        run(QStringLiteral("cupsaccept"), {QStringLiteral("-h"), server(), Queue});
        if (oldDefault.isEmpty()) {
            qunsetenv("LPDEST");
        } else {
            qputenv("LPDEST", oldDefault);
        }
    });
    QtPrinter printer;
    test::ProgramFixture f(printer);
    evaluateForPrinting(f);
    const QByteArray before = f.programLog();
    const int jobs = jobCount();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(reason) +
                                            QStringLiteral(".+$")));
    f.w()->m_printButton->click();
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(f.fakes.messages.shown.at(0).text,
             QStringLiteral("Das Formular kann nicht gedruckt werden."));
    QCOMPARE(f.programLog(), before);
    QCOMPARE(jobCount(), jobs);
}

void TestRealPrinting::noPrinterSaysSo() {
    if (!server().startsWith(QStringLiteral("/nonexistent"))) {
        QSKIP("runs as its own test entry, with no print server");
    }
    QtPrinter printer;
    test::ProgramFixture f(printer);
    evaluateForPrinting(f);
    const QByteArray before = f.programLog();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^print refused: error 482, no default printer: .+$")));
    f.w()->m_printButton->click();
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(f.fakes.messages.shown.at(0).text,
             QStringLiteral("Das Formular kann nicht gedruckt werden."));
    QCOMPARE(f.programLog(), before);
}

QTEST_MAIN(TestRealPrinting)
#include "test_realprinting.moc"
