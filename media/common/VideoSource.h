#pragma once

#include "listkit/list/PagedListState.h"
#include "listkit/records/Video.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QObject;

// Where the videos of a video tab come from: one back end's way of counting its pages, of telling
// what the tab lacks for a request, and of fetching a page. The video screen holds one, chosen by
// the tab's flags, and keeps the grid and the paging itself.
class VideoSource
{
public:
    // The page the list asks for.
    struct PageQuery
    {
        std::optional<QString> search; // the user's search text
        qint64 page = 1;               // for sources that count pages
        std::optional<QString> token;  // for sources that name pages by token; none for the first
    };

    // One page as the list takes it.
    struct Page
    {
        QList<std::shared_ptr<Video>> videos; // listed at once, in order
        qint64 entries = 0;                   // what the page counts towards the paging
        std::optional<QString> nextPageToken;
        bool isLast = false; // the service said that no page follows
        int lateVideos = 0;  // entries whose video is still on its way
    };

    // The page, or none when it failed.
    using PageDone = std::function<void(const std::optional<Page> &page)>;
    // The video of one of the entries a page counted as late, null when that entry has none; once
    // for each such entry, after the page.
    using LateVideo = std::function<void(const std::shared_ptr<Video> &video)>;
    // Sends a request: done runs once, on the main thread, in a later turn; done and late are
    // dropped when context is gone.
    using Fetch = std::function<void(QObject *context, PageDone done, LateVideo late)>;

    // Why no page can be asked for.
    enum class Refusal {
        NoApiKey, // the tab carries no key for a service that needs one
        NoSource, // the tab names nothing that can be listed
    };

    virtual ~VideoSource() = default;

    // How the pages are counted: from 1, unless a source names them otherwise.
    virtual PagedListState::Cursor cursor() const { return PagedListState::Cursor::Page; }
    // The request of the page query names, or why there is none.
    virtual std::variant<Fetch, Refusal> request(const PageQuery &query) const = 0;
};
