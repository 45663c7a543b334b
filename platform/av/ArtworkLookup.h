#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace platform {

// Finds the artwork of the track a radio station announces. None ships with the platform: the radio
// player asks one only when the app installs it.
class ArtworkLookup
{
public:
    using Completion = std::function<void(const std::optional<QUrl> &artwork)>;

    virtual ~ArtworkLookup() = default;

    // Calls done once, on the main thread, with the address of an image about size pixels wide, or none.
    virtual void find(const std::optional<QString> &artist, const std::optional<QString> &track, int size,
                      Completion done) = 0;
};

} // namespace platform
