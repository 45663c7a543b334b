#pragma once

#include <QUrl>
#include <optional>

// The packaged "Local" HTML pages as file addresses the web view can load. The packaged folder is
// copied once to the app's cache folder; file navigations are allowed only inside that copy.
class LocalPages
{
public:
    // The page "<name>.html" of the packaged folder; nullopt for a name that is not bare or a page
    // that is not packaged.
    static std::optional<QUrl> url(const QString &name);

    // Whether a file address lies inside the folder the pages are served from.
    static bool contains(const QUrl &url);
};
