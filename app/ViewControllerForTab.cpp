// The provider-screen factory of the front tab bar: the one place where provider types are read.
#include "app/FrontNavigationController.h"
#include "app/OverviewController.h"
#include "app/PlaceholderScreen.h"
#include "articles/rss/RssViewController.h"
#include "articles/web/WebViewController.h"
#include "articles/wordpress/WordpressViewController.h"
#include "media/AudioViewController.h"
#include "media/RadioViewController.h"
#include "media/TvViewController.h"
#include "media/VideoViewController.h"
#include "platform/foundation/Log.h"
#include "shop/WooCommerceViewController.h"
#include "social/MapsViewController.h"
#include "social/PhotosViewController.h"
#include "social/SocialViewController.h"

namespace {

struct ProviderRow
{
    QStringList types;
    QString identifier;
};

// In this order; the first row naming the type decides.
const QList<ProviderRow> &providerRows()
{
    static const QList<ProviderRow> rows{
        {{QStringLiteral("youtube"), QStringLiteral("wordpress_video"), QStringLiteral("vimeo")}, QStringLiteral("VideoViewController")},
        {{QStringLiteral("maps")}, QStringLiteral("MapsViewController")},
        {{QStringLiteral("radio")}, QStringLiteral("RadioViewController")},
        {{QStringLiteral("stream")}, QStringLiteral("TvViewController")},
        {{QStringLiteral("webview")}, QStringLiteral("WebViewController")},
        {{QStringLiteral("rss")}, QStringLiteral("RssViewController")},
        {{QStringLiteral("twitter")}, QStringLiteral("SocialViewController")},
        {{QStringLiteral("facebook")}, QStringLiteral("SocialViewController")},
        {{QStringLiteral("instagram")}, QStringLiteral("SocialViewController")},
        {{QStringLiteral("pinterest")}, QStringLiteral("SocialViewController")},
        {{QStringLiteral("soundcloud"), QStringLiteral("wordpress_audio")}, QStringLiteral("AudioViewController")},
        {{QStringLiteral("tumblr"), QStringLiteral("flickr"), QStringLiteral("wordpress_images")}, QStringLiteral("PhotosViewController")},
        {{QStringLiteral("overview")}, QStringLiteral("OverviewController")},
        {{QStringLiteral("woocommerce")}, QStringLiteral("WooCommerceViewController")},
        {{QStringLiteral("wordpress")}, QStringLiteral("WordpressViewController")},
    };
    return rows;
}

bool is(const QString &type, const QString &name)
{
    return type.compare(name, Qt::CaseInsensitive) == 0;
}

std::optional<int> socialProvider(const QString &type)
{
    for (const auto &[name, number] : {std::pair{"facebook", 1}, {"instagram", 2}, {"pinterest", 3}, {"twitter", 4}}) {
        if (is(type, QLatin1String(name)))
            return number;
    }
    return std::nullopt;
}

template <typename Screen>
bool assignParams(platform::ViewController *screen, const QStringList &params)
{
    auto *typed = qobject_cast<Screen *>(screen);
    if (typed)
        typed->params = params;
    return typed != nullptr;
}

// Every screen the factory makes takes the tab's arguments; the flags come after them.
bool setFields(platform::ViewController *screen, const QString &type, const QStringList &params)
{
    if (auto *social = qobject_cast<SocialViewController *>(screen)) {
        social->provider = socialProvider(type);
        social->params = params;
        return true;
    }
    if (auto *video = qobject_cast<VideoViewController *>(screen)) {
        video->params = params;
        video->isWordpress = is(type, QStringLiteral("wordpress_video"));
        video->isVimeo = is(type, QStringLiteral("vimeo"));
        return true;
    }
    if (auto *audio = qobject_cast<AudioViewController *>(screen)) {
        audio->params = params;
        audio->isWordpress = is(type, QStringLiteral("wordpress_audio"));
        return true;
    }
    if (auto *photos = qobject_cast<PhotosViewController *>(screen)) {
        photos->params = params;
        photos->isTumblr = is(type, QStringLiteral("tumblr"));
        photos->isWordpress = is(type, QStringLiteral("wordpress_images"));
        return true;
    }
    return assignParams<MapsViewController>(screen, params) || assignParams<RadioViewController>(screen, params)
           || assignParams<TvViewController>(screen, params) || assignParams<WebViewController>(screen, params)
           || assignParams<RssViewController>(screen, params) || assignParams<OverviewController>(screen, params)
           || assignParams<WooCommerceViewController>(screen, params)
           || assignParams<WordpressViewController>(screen, params);
}

} // namespace

platform::ViewController *FrontNavigationController::viewControllerForTab(const Tab &tab,
                                                                         const platform::Storyboard &storyboard)
{
    const QString type = tab.type.value_or(QString());
    const QStringList params = tab.params.value_or(QStringList());
    platform::ViewController *screen = nullptr;
    for (const ProviderRow &row : providerRows()) {
        if (std::any_of(row.types.begin(), row.types.end(), [&](const QString &name) { return is(type, name); })) {
            screen = storyboard.instantiate(row.identifier);
            break;
        }
    }
    if (!screen || !setFields(screen, type, params)) {
        delete screen;
        // The app never fails on an unknown type: the tab shows its title on a plain screen.
        platform::log(QStringLiteral("Invalid Content Provider: %1").arg(type));
        auto *placeholder = new PlaceholderScreen;
        placeholder->params = params;
        screen = placeholder;
    }
    screen->setTitle(tab.name.value_or(QString()));
    return screen;
}
