// Start-up: from process start to the first front screen shown offscreen, against a bare Qt window
// shown the same way, and on to the first list filled with the first tab's posts. The app loads its
// configuration and the posts from a local fixture server. Each measured run is a fresh process
// (this program, started as a child).
#include "FixtureServer.h"
#include "ScopedConfig.h"
#include "TestEnvironment.h"
#include "app/drawer/PVRevealViewController.h"
#include "app/startup/AppLaunch.h"
#include "platform/ui/CollectionView.h"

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
// What a run writes when its window (the app's: its front screen) shows, and the app's run when
// its first list is filled, before it ends.
constexpr char windowShown[] = "window shown\n";
constexpr char listFilled[] = "list filled\n";
const QString serverOption = u"--server="_s;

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

void tell(const char *event)
{
    std::fputs(event, stdout);
    std::fflush(stdout);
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
    quitWhen(
        [&] {
            const bool shown = window.windowHandle() && window.windowHandle()->isExposed();
            if (shown)
                tell(windowShown);
            return shown;
        },
        [] { return exitShown; });
    return application.exec();
}

bool showsFilledList(const QWidget &window)
{
    const QList<platform::CollectionView *> lists = window.findChildren<platform::CollectionView *>();
    return std::ranges::any_of(lists, [](const platform::CollectionView *list) {
        return list->isVisible() && !list->visibleCells().isEmpty();
    });
}

int runApp(int argc, char **argv, const QString &server)
{
    QApplication application(argc, argv);
    TestEnvironment::prepareApplication();
    ScopedConfig config([&server](Config::Settings &settings) { settings.configUrl = server + u"/config.json"_s; });
    QSettings().setValue(QStringLiteral("hasAgreed"), QStringLiteral("Yes"));
    AppLaunch launch;
    PVRevealViewController *reveal = launch.revealViewController();
    launch.start();
    bool frontShown = false;
    quitWhen(
        [&] {
            platform::ViewController *front = reveal->frontViewController();
            QWindow *window = launch.window().windowHandle();
            if (!frontShown && window && window->isExposed() && front && front->isVisible()) {
                frontShown = true;
                tell(windowShown);
            }
            const bool filled = frontShown && showsFilledList(launch.window());
            if (filled)
                tell(listFilled);
            return filled;
        },
        [] { return webEngineProcessRunning() ? exitWebEngineRunning : exitShown; });
    return application.exec();
}

// The app's configuration and first list, from the fixtures of the tests.
void serveFirstTab(FixtureServer &server)
{
    server.routeFile(u"/config.json"_s, u"articles/wordpress/config.json"_s);
    server.routeFile(u"/wp-json/wp/v2/posts?_embed=1&page=1"_s, u"articles/wordpress/list_page1.json"_s);
}

// Each run's scratch files (settings, data folder, temporary folders) live in memory where the
// system has a memory file system: the runs then measure start-up, not how long this machine's disk
// takes to flush the few files the test environment writes and removes around each run.
// Anything asked of a host other than the local server (pictures in the posts) goes to a proxy
// that takes connections and never answers, as a slow network would.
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
    environment.insert(u"no_proxy"_s, u"127.0.0.1"_s);
    return environment;
}

// Seconds from the start of a run to its window shown and to its list filled (if it tells);
// negative: the run failed with that exit code.
struct RunTimes
{
    double shown = -1;
    double filled = -1;
};

RunTimes runChild(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    RunTimes times;
    QByteArray told;
    while (child.waitForReadyRead(60000)) {
        told += child.readAll();
        const double now = clock.nsecsElapsed() / 1e9;
        if (times.shown < 0 && told.contains(windowShown))
            times.shown = now;
        if (times.filled < 0 && told.contains(listFilled))
            times.filled = now;
    }
    if (child.state() != QProcess::NotRunning && !child.waitForFinished(60000))
        return {};
    if (child.exitCode() != exitShown)
        return {-double(child.exitCode()), -double(child.exitCode())};
    return times.shown < 0 ? RunTimes() : times;
}

void startUpToFirstFrontScreen(benchmark::State &state)
{
    const QTemporaryDir scratch(QDir(u"/dev/shm"_s).exists() ? u"/dev/shm/bench_startup-XXXXXX"_s : QString());
    QTcpServer silentProxy;
    if (!silentProxy.listen(QHostAddress::LocalHost)) {
        state.SkipWithError("no local port for the proxy");
        return;
    }
    FixtureServer server;
    serveFirstTab(server);
    const QProcessEnvironment environment = childEnvironment(scratch, silentProxy);
    double app = 0;
    double bare = 0;
    double list = 0;
    for (auto _ : state) {
        const RunTimes bareRun = runChild({u"--child=bare"_s}, environment);
        const RunTimes appRun = runChild({u"--child=app"_s, serverOption + server.base()}, environment);
        if (appRun.shown == -exitWebEngineRunning) {
            state.SkipWithError("a web engine process was started at start-up");
            return;
        }
        if (appRun.filled < 0 || bareRun.shown < 0) {
            state.SkipWithError("a start-up run failed");
            return;
        }
        // The connections the run left behind, never answered.
        while (silentProxy.waitForNewConnection(0))
            delete silentProxy.nextPendingConnection();
        state.SetIterationTime(appRun.shown);
        app += appRun.shown;
        bare += bareRun.shown;
        list += appRun.filled;
    }
    state.counters["bare_window_ms"] = benchmark::Counter(bare * 1000, benchmark::Counter::kAvgIterations);
    state.counters["first_list_ms"] = benchmark::Counter(list * 1000, benchmark::Counter::kAvgIterations);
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
        if (qstrcmp(argv[i], "--child=app") == 0 && i + 1 < argc)
            return runApp(argc, argv, QString::fromLocal8Bit(argv[i + 1]).mid(serverOption.size()));
    }
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
