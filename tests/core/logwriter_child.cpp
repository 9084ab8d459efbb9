// Writes log entries in a loop until it is killed; the crash test kills it at random moments.
#include "core/activitylog/activitylog.h"
#include "core/activitylog/logcontent.h"
#include "core/linux/linuxfiles.h"
#include "fakes.h"

#include <QCoreApplication>

using namespace vardelin;

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        return 2;
    }
    const QString path = args.at(1);
    const bool rewrite = args.at(2) == QStringLiteral("replace");
    LinuxFiles files{PathMapping(QStringLiteral("/nonexistent"))};
    const test::FakeRegional regional;
    const test::FakeClock clock;
    ActivityLog log(files, regional, clock);
    const QString message =
        QStringLiteral(" wurde eine Berechnung ausgeführt.") + QString(200, QLatin1Char('x'));
    for (;;) {
        if (rewrite) {
            files.replace(path, contentWithEntry(files.readAll(path),
                                                 entryLine(regional, clock, message).toLatin1()));
        } else {
            log.write(path, message);
        }
    }
}
