/*
 * A share-sheet activity titled "open" that opens the prepared address through LinkOpener on the
 * stored navigation controller.
 */
#include "articles/web/ShareToWebView.h"

#include "app/LinkOpener.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/NavigationController.h"

QString ShareToWebView::activityTitle() const
{
    return platform::Strings::localized(QStringLiteral("open"));
}

QIcon ShareToWebView::activityImage() const
{
    return platform::Resources::image(QStringLiteral("btn_post"));
}

void ShareToWebView::prepare(const QStringList &items)
{
    // Each item overwrites url, so the last one wins; an empty list leaves url as it was.
    for (const QString &item : items)
        url = item;
}

void ShareToWebView::perform()
{
    if (url)
        LinkOpener::openLink(*url, navController);
    activityDidFinish(false);
}
