#pragma once

#include <QString>
#include <optional>

// The pictures a video source offers for one video. high is the large one the cells show.
class Thumbnails
{
public:
    struct Default
    {
        std::optional<QString> url;
        std::optional<qint64> height; // pixels
        std::optional<qint64> width;  // pixels
    };

    Default high;
    Default default_; // the source's default picture ("default" is a C++ keyword)
    Default medium;
};
