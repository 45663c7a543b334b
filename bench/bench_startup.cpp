// Start-up: from process start to the first front screen shown offscreen, against a bare Qt window
// shown the same way. Each measured run is a fresh process (this program, started as a child).
#include "TestEnvironment.h"
#include "app/drawer/PVRevealViewController.h"
#include "app/startup/AppLaunch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int exitShown = 0;
constexpr int exitWebEngineRunning = 2;

// Whether a web engine helper process runs below this one: the children of this process's
// threads, read from /proc without walking every process of the machine.
bool webEngineProcessRunning()
{
    for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : children.readAll().split(' ')) {
            QFile name(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(pid.trimmed())));
            if (!pid.trimmed().isEmpty() && name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QtWebEngine"))
                return true;
        }
    }
    return false;
}

// Quits once check answers true, looking again on every turn of the main loop.
void quitWhen(std::function<bool()> check, std::function<int()> exitCode)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [check, exitCode] {
        if (check())
            QCoreApplication::exit(exitCode());
    });
    poll->start(0);
}

int runBareWindow(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(390, 844);
    window.show();
    quitWhen([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, [] { return exitShown; });
    return application.exec();
}

int runApp(int argc, char **argv)
{
    QApplication application(argc, argv);
    TestEnvironment::prepareApplication();
    QSettings().setValue(QStringLiteral("hasAgreed"), QStringLiteral("Yes"));
    AppLaunch launch;
    PVRevealViewController *reveal = launch.revealViewController();
    launch.start();
    quitWhen(
        [&] {
            platform::ViewController *front = reveal->frontViewController();
            QWindow *window = launch.window().windowHandle();
            return window && window->isExposed() && front && front->isVisible();
        },
        [] { return webEngineProcessRunning() ? exitWebEngineRunning : exitShown; });
    return application.exec();
}

// Each run's scratch files (settings, data folder, temporary folders) live in memory where the
// system has a memory file system: the runs then measure start-up, not how long this machine's disk
// takes to flush the few files the test environment writes and removes around each run.
// The first list asks its host on the internet, which answers long after the first frame; without
// a network that request failed at once and put an error alert on the first frame. The runs go
// through a proxy that takes connections and never answers, as a slow network would.
QProcessEnvironment childEnvironment(const QTemporaryDir &scratch, const QTcpServer &silentProxy)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (scratch.isValid()) {
        environment.insert(u"HOME"_s, scratch.path());
        environment.insert(u"TMPDIR"_s, scratch.path());
    }
    const QString proxy = u"http://127.0.0.1:%1"_s.arg(silentProxy.serverPort());
    environment.insert(u"http_proxy"_s, proxy);
    environment.insert(u"https_proxy"_s, proxy);
    environment.remove(u"no_proxy"_s);
    return environment;
}

double runChild(const QString &mode, const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child=") + mode});
    if (!child.waitForFinished(60000))
        return -1;
    const double seconds = clock.nsecsElapsed() / 1e9;
    return child.exitCode() == exitShown ? seconds : -child.exitCode();
}

void startUpToFirstFrontScreen(benchmark::State &state)
{
    const QTemporaryDir scratch(QDir(u"/dev/shm"_s).exists() ? u"/dev/shm/bench_startup-XXXXXX"_s : QString());
    QTcpServer silentProxy;
    if (!silentProxy.listen(QHostAddress::LocalHost)) {
        state.SkipWithError("no local port for the proxy");
        return;
    }
    const QProcessEnvironment environment = childEnvironment(scratch, silentProxy);
    double app = 0;
    double bare = 0;
    for (auto _ : state) {
        const double bareSeconds = runChild(QStringLiteral("bare"), environment);
        const double appSeconds = runChild(QStringLiteral("app"), environment);
        if (appSeconds == -exitWebEngineRunning) {
            state.SkipWithError("a web engine process was started at start-up");
            return;
        }
        if (appSeconds < 0 || bareSeconds < 0) {
            state.SkipWithError("a start-up run failed");
            return;
        }
        // The connections the run left behind, never answered.
        while (silentProxy.waitForNewConnection(0))
            delete silentProxy.nextPendingConnection();
        state.SetIterationTime(appSeconds);
        app += appSeconds;
        bare += bareSeconds;
    }
    state.counters["bare_window_ms"] = benchmark::Counter(bare * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_bare_window"] = app / bare;
}
BENCHMARK(startUpToFirstFrontScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    TestEnvironment::prepareProcess();
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--child=bare") == 0)
            return runBareWindow(argc, argv);
        if (qstrcmp(argv[i], "--child=app") == 0)
            return runApp(argc, argv);
    }
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
