/*
 * Tests PlaybackSession on its own NowPlayingCenter and RemoteCommandCenter, which init() rebuilds
 * before every test. The objects track and radio act only as player identities: each one is added
 * as a play-command target that appends its name to played. The tests check which player's info
 * and playing state show, and that perform() reaches only the current player, whether that player
 * was chosen by makeCurrent or by starting to play.
 */
#include "TestEnvironment.h"
#include "platform/av/NowPlayingCenter.h"
#include "platform/av/PlaybackSession.h"
#include "platform/av/RemoteCommandCenter.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using platform::NowPlayingCenter;
using platform::PlaybackSession;
using platform::RemoteCommand;

namespace {

// Builds an info map that carries only a title.
QVariantMap titled(const QString &title)
{
    return {{NowPlayingCenter::titleKey, title}};
}

} // namespace

// The session on centres of its own: what the controls show and whom their commands reach.
class PlaybackSessionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<NowPlayingCenter> shown;
    std::unique_ptr<platform::RemoteCommandCenter> commands;
    std::unique_ptr<PlaybackSession> session;
    QObject track;
    QObject radio;
    QStringList played;

    // The title now shown, or an empty string when nothing is shown.
    QString shownTitle() const { return shown->nowPlayingInfo().value(NowPlayingCenter::titleKey).toString(); }

private Q_SLOTS:
    void init()
    {
        shown = std::make_unique<NowPlayingCenter>();
        commands = std::make_unique<platform::RemoteCommandCenter>();
        session = std::make_unique<PlaybackSession>(*shown, *commands);
        played.clear();
        commands->playCommand().setEnabled(true);
        // Both players register as targets; which one perform() reaches depends on the session's
        // current player, not on the order they were added.
        for (auto [player, name] : {std::pair{&track, u"track"_s}, std::pair{&radio, u"radio"_s}}) {
            commands->playCommand().addTarget(player, [this, name] {
                played << name;
                return RemoteCommand::Status::Success;
            });
        }
    }

    void nothingIsShownOrReachedBeforeAPlayerIsCurrent()
    {
        session->setNowPlayingInfo(&radio, titled(u"Harbour Hour"_s));
        QVERIFY(shown->nowPlayingInfo().isEmpty());
        // With no current player, perform() fails even though the command is enabled and has two
        // targets.
        QCOMPARE(commands->playCommand().perform(), RemoteCommand::Status::Failed);
        QVERIFY(played.isEmpty());
    }

    void theLastToBeginPlayingIsCurrent()
    {
        session->setNowPlayingInfo(&track, titled(u"Gull Chorus"_s));
        session->makeCurrent(&track);
        session->setPlaying(&track, true);
        QCOMPARE(shownTitle(), u"Gull Chorus"_s);
        QVERIFY(shown->isPlaying());

        session->setNowPlayingInfo(&radio, titled(u"Harbour Hour"_s));
        QCOMPARE(shownTitle(), u"Gull Chorus"_s); // the radio is not current yet
        // The radio starting to play makes it current and shows the info it set earlier.
        session->setPlaying(&radio, true);
        QCOMPARE(session->currentPlayer(), &radio);
        QCOMPARE(shownTitle(), u"Harbour Hour"_s);

        // What the other player says no longer shows; that it still plays is no news.
        session->setNowPlayingInfo(&track, titled(u"Low Tide"_s));
        // The track was already playing, so setting it playing again is not a new start and does
        // not make it current.
        session->setPlaying(&track, true);
        QCOMPARE(session->currentPlayer(), &radio);
        QCOMPARE(shownTitle(), u"Harbour Hour"_s);
        session->setPlaying(&track, false);
        // The track stopping changes nothing shown, because the radio is current and still plays.
        QVERIFY(shown->isPlaying());
        session->setPlaying(&radio, false);
        QVERIFY(!shown->isPlaying());

        // perform() reaches only the current player, the radio.
        QCOMPARE(commands->playCommand().perform(), RemoteCommand::Status::Success);
        QCOMPARE(played, QStringList{u"radio"_s});
    }

    void aChosenPlayerShowsWhatItLastSaid()
    {
        session->setNowPlayingInfo(&track, titled(u"Gull Chorus"_s));
        session->setPlaying(&track, true);
        session->setNowPlayingInfo(&radio, titled(u"Harbour Hour"_s));
        session->setPlaying(&radio, true);
        session->setPlaying(&track, false);

        // makeCurrent shows the track's last stored info and its own playing state (false), even
        // though the radio was current and playing.
        session->makeCurrent(&track);
        QCOMPARE(shownTitle(), u"Gull Chorus"_s);
        QVERIFY(!shown->isPlaying());
        commands->playCommand().perform();
        QCOMPARE(played, QStringList{u"track"_s});
    }
};

APP_TEST_MAIN(PlaybackSessionTest)
#include "tst_playbacksession.moc"
