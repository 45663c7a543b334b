#pragma once

#include "listkit/Video.h"

#include <QStringList>
#include <memory>
#include <optional>

// What a screen that shows one video takes from the screen that opens it, before its view loads:
// the video, and the arguments of the tab it was listed in (a YouTube tab's third is its key).
class VideoArguments
{
public:
    virtual ~VideoArguments() = default;

    std::shared_ptr<Video> video;
    std::optional<QStringList> params;
};
