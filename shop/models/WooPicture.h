#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

class WooJsonReader;

// What the pictures of products, categories and variations share: the file, its alternative text
// and its dates.
struct WooPicture
{
    std::optional<qint64> id;
    std::optional<QDateTime> dateCreated;
    std::optional<QDateTime> dateCreatedGMT;
    std::optional<QDateTime> dateModified;
    std::optional<QDateTime> dateModifiedGMT;
    std::optional<QUrl> src;
    std::optional<QString> alt;

protected:
    void readPicture(const WooJsonReader &read);
};
