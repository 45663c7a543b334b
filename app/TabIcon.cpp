/*
 * Turns a tab's optional icon name into a packaged image; an absent or empty name gives a null
 * icon without a lookup.
 */
#include "app/TabIcon.h"

#include "platform/foundation/Resources.h"

QIcon tabIcon(const Tab &tab)
{
    const QString icon = tab.icon.value_or(QString());
    return icon.isEmpty() ? QIcon() : platform::Resources::image(icon);
}
