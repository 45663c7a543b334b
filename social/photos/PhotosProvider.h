#pragma once

#include "social/photos/Photo.h"
#include "social/photos/PhotosCompletion.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

class QObject;

// A photo source: the address of a page, the photos of its answer, and the fetch that joins them.
// Implementations keep no state, so an answer may be read on any thread; a provider is held in a
// shared pointer (a fetch keeps it until the answer is read).
class PhotosProvider : public std::enable_shared_from_this<PhotosProvider>
{
public:
    static constexpr int pageSize = 20;

    virtual ~PhotosProvider() = default;

    // The address of page (counted from 1) of the source the tab's arguments name; none when the
    // arguments it needs are missing.
    virtual std::optional<QUrl> requestUrl(const QStringList &params, qint64 page) const = 0;
    // The photos of one answer, in its order; an answer that is not the expected JSON has none.
    virtual QList<Photo> parseRequest(const QStringList &params, const QString &body) const = 0;
    // One page, completed exactly once, on the main thread, in a later turn; dropped when context
    // is gone. By default one GET of the page's address, whose answer counts whatever its status
    // as long as it has a body; the body is read on the background pool.
    virtual void fetch(const QStringList &params, qint64 page, QObject *context, PhotosCompletion completion) const;
};
