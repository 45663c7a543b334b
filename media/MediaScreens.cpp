/*
 * Registers each media screen type under a name in the main storyboard. It then maps provider type
 * names to those screen names. Several provider types share one screen; those registrations also
 * name a member flag of the screen and the value true. Segues pair a name with a destination
 * screen and the push kind.
 */
#include "media/MediaScreens.h"

#include "app/ProviderScreens.h"
#include "media/audio/AudioViewController.h"
#include "media/audio/PlayerViewController.h"
#include "media/radio/RadioViewController.h"
#include "media/tv/TvViewController.h"
#include "media/video/VideoDetailViewController.h"
#include "media/video/VideoViewController.h"
#include "media/video/YoutubePlayerViewController.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"

using namespace Qt::StringLiterals;

void registerMediaScreens()
{
    platform::Storyboard &main = platform::Storyboard::main();
    ProviderScreens &providers = ProviderScreens::main();

    main.registerScreen<VideoViewController>(u"VideoViewController"_s);
    providers.registerProvider(u"youtube"_s, u"VideoViewController"_s);
    // "wordpress_video" and "vimeo" reuse the video list with isWordpress or isVimeo. "youtube"
    // names no flag, which the screen reads as YouTube.
    providers.registerProvider(u"wordpress_video"_s, u"VideoViewController"_s, &VideoViewController::isWordpress, true);
    providers.registerProvider(u"vimeo"_s, u"VideoViewController"_s, &VideoViewController::isVimeo, true);
    main.registerScreen<VideoDetailViewController>(u"VideoDetailViewController"_s);
    // From the video list and from the detail's own related strip.
    main.registerSegue(u"showVideo"_s, u"VideoDetailViewController"_s,
                       platform::Storyboard::kind<platform::PushSegue>());
    main.registerScreen<YoutubePlayerViewController>(u"YoutubePlayerViewController"_s);

    main.registerScreen<AudioViewController>(u"AudioViewController"_s);
    main.registerScreen<PlayerViewController>(u"PlayerViewController"_s);
    // "playAudio" is the one segue into the player, used both by a chosen track and by the list's
    // play button.
    main.registerSegue(u"playAudio"_s, u"PlayerViewController"_s, platform::Storyboard::kind<platform::PushSegue>());
    providers.registerProvider(u"soundcloud"_s, u"AudioViewController"_s);
    // "wordpress_audio" shares the audio list with "soundcloud" and is told apart by isWordpress.
    providers.registerProvider(u"wordpress_audio"_s, u"AudioViewController"_s, &AudioViewController::isWordpress, true);

    main.registerScreen<RadioViewController>(u"RadioViewController"_s);
    providers.registerProvider(u"radio"_s, u"RadioViewController"_s);

    main.registerScreen<TvViewController>(u"TvViewController"_s);
    providers.registerProvider(u"stream"_s, u"TvViewController"_s);
}
