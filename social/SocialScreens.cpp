/*
 * Registers each social screen class under its storyboard name. It then maps every tab provider
 * type to the screen that serves it, optionally with a member of that screen to set and the value
 * to set it to.
 */
#include "social/SocialScreens.h"

#include "app/ProviderScreens.h"
#include "platform/ui/Storyboard.h"
#include "social/feed/SocialViewController.h"
#include "social/map/MapsViewController.h"
#include "social/photos/PhotosViewController.h"

using namespace Qt::StringLiterals;

void registerSocialScreens()
{
    platform::Storyboard &main = platform::Storyboard::main();
    ProviderScreens &providers = ProviderScreens::main();

    main.registerScreen<SocialViewController>(u"SocialViewController"_s);
    // Each feed type sets SocialViewController::provider to its own number; for example,
    // "pinterest" sets it to 3.
    for (const auto &[type, provider] :
         {std::pair{u"facebook"_s, 1}, {u"instagram"_s, 2}, {u"pinterest"_s, 3}, {u"twitter"_s, 4}})
        providers.registerProvider(type, u"SocialViewController"_s, &SocialViewController::provider, provider);

    main.registerScreen<PhotosViewController>(u"PhotosViewController"_s);
    // Flickr sets no flag, and with isTumblr and isWordpress both false the photo screen treats
    // the source as Flickr.
    providers.registerProvider(u"flickr"_s, u"PhotosViewController"_s);
    providers.registerProvider(u"tumblr"_s, u"PhotosViewController"_s, &PhotosViewController::isTumblr, true);
    providers.registerProvider(u"wordpress_images"_s, u"PhotosViewController"_s, &PhotosViewController::isWordpress,
                               true);

    main.registerScreen<MapsViewController>(u"MapsViewController"_s);
    providers.registerProvider(u"maps"_s, u"MapsViewController"_s);
}
