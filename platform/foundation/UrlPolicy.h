#pragma once

#include <QUrl>

namespace platform {

// The schemes the app lets through. Fetching is http and https only; opening outside the app
// adds mailto and tel. Never file, data, javascript or qrc.
class UrlPolicy
{
public:
    static bool isWebUrl(const QUrl &url);
    // Whether credentials may travel to url: https, or http to this machine (a loopback address
    // or "localhost"), where nothing crosses a network.
    static bool isSecureWebUrl(const QUrl &url);
    static bool canOpenExternally(const QUrl &url);
    // The address as it is handed to the system. A mail address keeps its recipients and the
    // header fields a mail link is for (to, cc, bcc, subject, body; their names in any case), each
    // as written; every other field goes (several mail programs attach the file that an "attach"
    // field names), and so do an authority and a fragment. Any other address is kept as it is.
    static QUrl externalForm(const QUrl &url);
    // Whether both are valid addresses of one origin: scheme, host and port, an absent port
    // counting as its scheme's default.
    static bool isSameOrigin(const QUrl &a, const QUrl &b);

    // The address as it may appear in a log or an error text: its query and fragment removed,
    // since they can carry keys and tokens.
    static QString redacted(const QUrl &url);
};

} // namespace platform
