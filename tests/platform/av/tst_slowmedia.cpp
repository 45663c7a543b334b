#include "FixtureServer.h"
#include "MainThreadWatch.h"
#include "MediaOpening.h"
#include "SlowMedia.h"
#include "TestEnvironment.h"

class SlowMediaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // However late a medium's server answers, the window goes on answering while the player or
    // the thumbnailer opens it, until the player plays or fails, or the thumbnailer answers.
    void theWindowAnswersWhileAMediumOpens_data()
    {
        QTest::addColumn<int>("opener");
        QTest::addColumn<int>("slow");
        for (const auto opener : {MediaOpening::Opener::Player, MediaOpening::Opener::Thumbnailer}) {
            for (const auto slow : {SlowMedia::Case::Playlist, SlowMedia::Case::File, SlowMedia::Case::Segment})
                QTest::addRow("%s, %s", MediaOpening::name(opener), SlowMedia::name(slow)) << int(opener) << int(slow);
        }
    }
    void theWindowAnswersWhileAMediumOpens()
    {
        QFETCH(int, opener);
        QFETCH(int, slow);
        FixtureServer server;
        const QUrl address = SlowMedia::route(server, SlowMedia::Case(slow));
        MainThreadWatch watch;
        MediaOpening opening(MediaOpening::Opener(opener), address);
        QTRY_VERIFY(opening.ended());
        QVERIFY2(watch.keptAnswering(), qPrintable(watch.verdict()));
    }
};

APP_TEST_MAIN(SlowMediaTest)
#include "tst_slowmedia.moc"
