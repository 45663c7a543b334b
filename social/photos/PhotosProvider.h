#pragma once

#include "social/photos/Photo.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <optional>

// A photo source that serves a page at an address: builds the address of a page and reads the
// answer. Implementations keep no state, so the answer may be read on any thread.
class PhotosProvider
{
public:
    static constexpr int pageSize = 20;

    virtual ~PhotosProvider() = default;

    // The address of page (counted from 1) of the source the tab's arguments name; none when the
    // arguments it needs are missing.
    virtual std::optional<QUrl> requestUrl(const QStringList &params, qint64 page) const = 0;
    // The photos of one answer, in its order; an answer that is not the expected JSON has none.
    virtual QList<Photo> parseRequest(const QStringList &params, const QString &body) const = 0;
};
