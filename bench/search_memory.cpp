// A free search left running in the search window, on the real history's database, with loose
// bounds (most candidates qualify), for a number of minutes (the first argument, default 30).
// Once a minute it prints the minute, the formulas found, the candidates tested, whether the
// search still runs, and the process's resident memory. The found list holds at most as many
// formulas as the library can take: the search stops when it is full and the memory stays flat
// from then on.
//
//   build/bin/bench_search_memory [minutes]
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "app/databases.h"
#include "common/sql_way.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "search/frmgsgl.h"
#include "search/search_engine.h"

namespace {

// VmRSS of /proc/self/status, in MB; -1 when it cannot be read.
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))   // a /proc file has no size: read it whole
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const fixture::RealHistory* rh = bench::realHistory();
    if (!rh) {
        std::printf("real history not loaded\n");
        return 1;
    }
    bench::prepareState(300);
    platform::setProgramFolder(rh->dir.path());
    app::openDatabases();
    platform::ScriptedUi ui;   // the message at a full list is recorded, not waited for
    platform::setUi(&ui);

    search::frmGSGL w;
    w.show();
    QApplication::processEvents();
    const char* bounds[10] = {"95", "100", "0", "3", "0", "32768", "0", "32768", "0", "32768"};
    for (int i = 0; i < 10; ++i) w.Text1[static_cast<size_t>(i)]->setText(bounds[i]);
    w.Command1->click();

    std::printf("free search, loose bounds, %d draws, %d minutes\n", rh->history.rowCount(), minutes);
    std::printf("minute      found       tested  running  RSS MB\n");
    int minute = 0;
    int messagesShown = 0;
    auto report = [&] {
        std::printf("%6d %10d %12s %8s %7.1f\n", minute, w.state().found.intHegeCount, qPrintable(w.Text3->text()),
                    w.engine().isRunning(search::Activity::FreeSearch) ? "yes" : "no", residentMb());
        for (; messagesShown < ui.calls().size(); ++messagesShown)
            std::printf("       message: %s\n", qPrintable(ui.calls()[messagesShown].text.simplified()));
        std::fflush(stdout);
    };
    report();
    QTimer everyMinute;
    everyMinute.setInterval(60 * 1000);
    QObject::connect(&everyMinute, &QTimer::timeout, &app, [&] {
        ++minute;
        report();
        if (minute >= minutes) app.quit();
    });
    everyMinute.start();
    app.exec();

    w.Command2->click();
    w.close();
    w.state().found.clear();
    platform::setUi(nullptr);
    app::closeDatabases();
    platform::setProgramFolder(QString());
    return 0;
}
