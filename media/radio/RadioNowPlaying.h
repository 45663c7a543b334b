#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// What the radio last announced, kept for the whole run so that a radio screen shown again on the
// playing stream shows it at once. Main thread only.
struct RadioNowPlaying
{
    std::optional<QUrl> artwork;
    std::optional<QString> artist;
    std::optional<QString> track;
};

// None until the first announcement; replaced afterwards, never cleared (tests reset it).
std::optional<RadioNowPlaying> &radioNowPlaying();
