#include "FixtureServer.h"
#include "HostsFile.h"
#include "PngBytes.h"
#include "ProcessUsage.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/foundation/DescriptorLimit.h"
#include "platform/network/ImageLoader.h"

#include <sys/resource.h>

using namespace Qt::StringLiterals;

// A list whose every item shows a picture from a host of its own, as a feed with avatars from many
// sites does, or a hostile one: the network's threads and descriptors stay within their bounds
// however many origins there are, under the descriptor limit desktops give a program.
class ManyOriginsTest : public QObject
{
    Q_OBJECT

    static constexpr int origins = 2000;
    // Desktops give a program this soft limit; the app raises it, but only as a margin.
    static constexpr rlim_t desktopDescriptorLimit = 1024;
    // The transfer thread, with room for whatever else the process starts meanwhile.
    static constexpr int maxNewThreads = 16;
    static constexpr int maxDescriptors = 300;

    FixtureServer server;
    const HostsFile hosts{u"picture%1.test"_s, origins};

private Q_SLOTS:
    void initTestCase()
    {
        rlimit descriptors{};
        getrlimit(RLIMIT_NOFILE, &descriptors);
        descriptors.rlim_cur = std::min(desktopDescriptorLimit, descriptors.rlim_max);
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &descriptors), 0);
        server.route(u"/avatar.png"_s, pngBytes(Qt::darkGreen), 200, "image/png");
    }

    void picturesFromManyOriginsKeepToTheBounds()
    {
        const int threadsBefore = ProcessUsage::threads();
        const UsagePeak peak;
        QObject context;
        int shown = 0;
        int failed = 0;
        for (int origin = 0; origin < origins; ++origin) {
            const QUrl address(u"http://picture%1.test:%2/avatar.png"_s.arg(origin).arg(server.url({}).port()));
            platform::ImageLoader::load(address, &context,
                                        [&](const QImage &image) { ++(image.isNull() ? failed : shown); });
        }
        QTRY_COMPARE(shown + failed, origins);
        QVERIFY(waitUntilQuiet());

        QCOMPARE(shown, origins);
        QVERIFY2(peak.threads() - threadsBefore <= maxNewThreads,
                 qPrintable(u"%1 threads more at the peak"_s.arg(peak.threads() - threadsBefore)));
        QVERIFY2(peak.descriptors() < maxDescriptors,
                 qPrintable(u"%1 descriptors at the peak"_s.arg(peak.descriptors())));
    }

    // The app starts with the hard limit as its margin.
    void theSoftLimitRisesToTheHardOne()
    {
        platform::raiseDescriptorLimit();
        rlimit descriptors{};
        getrlimit(RLIMIT_NOFILE, &descriptors);
        QCOMPARE(descriptors.rlim_cur, descriptors.rlim_max);
    }
};

APP_TEST_MAIN(ManyOriginsTest)
#include "tst_manyorigins.moc"
