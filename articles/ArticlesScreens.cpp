/*
 * Registers each article screen under its class name, the push segues that lead from lists to
 * details and between lists, and the screen that serves each of three provider types. A provider
 * and a segue name their screen by its registered identifier.
 */
#include "articles/ArticlesScreens.h"

#include "app/ProviderScreens.h"
#include "articles/rss/ItemDetailViewController.h"
#include "articles/rss/RssViewController.h"
#include "articles/web/WebViewController.h"
#include "articles/wordpress/PostDetailViewController.h"
#include "articles/wordpress/WordpressViewController.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"

using namespace Qt::StringLiterals;

void registerArticlesScreens()
{
    using platform::Storyboard;
    Storyboard &main = Storyboard::main();
    ProviderScreens &providers = ProviderScreens::main();

    main.registerScreen<WebViewController>(u"WebViewController"_s);
    // Provider type "webview" is served by the screen registered just above as
    // "WebViewController".
    providers.registerProvider(u"webview"_s, u"WebViewController"_s);

    main.registerScreen<RssViewController>(u"RssViewController"_s);
    main.registerScreen<ItemDetailViewController>(u"ItemDetailViewController"_s);
    // "showItem" pushes an item detail screen from the RSS list.
    main.registerSegue(u"showItem"_s, u"ItemDetailViewController"_s, Storyboard::kind<platform::PushSegue>());
    providers.registerProvider(u"rss"_s, u"RssViewController"_s);

    main.registerScreen<WordpressViewController>(u"WordpressViewController"_s);
    // "showCategory" pushes another Wordpress list, so a category opens as a nested list of the
    // same kind.
    main.registerSegue(u"showCategory"_s, u"WordpressViewController"_s, Storyboard::kind<platform::PushSegue>());
    main.registerScreen<PostDetailViewController>(u"PostDetailViewController"_s);
    main.registerSegue(u"showPost"_s, u"PostDetailViewController"_s, Storyboard::kind<platform::PushSegue>());
    providers.registerProvider(u"wordpress"_s, u"WordpressViewController"_s);
}
