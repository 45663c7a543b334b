#pragma once

#include <QString>
#include <optional>

// Where a list that loads page by page stands: the position of the next request (a page number,
// an offset or a token, as the back end counts), at most one request in flight, and a generation
// that refresh, search and cancel move on, so that a late answer of an earlier generation is
// dropped. The position advances only on a successful answer; an empty page of pages or offsets
// ends the list, and so does an answer without a next token (the back end's word that no more
// come: a page it filtered down to nothing may still have one).
class PagedListState
{
public:
    enum class Cursor { Page, Offset, Token };

    explicit PagedListState(Cursor cursor = Cursor::Page, qint64 firstPage = 1);

    // The page to ask for next (counted from firstPage), the number of items before it, and the
    // token that names it (none for the first page).
    qint64 page() const { return m_page; }
    qint64 offset() const { return m_offset; }
    const std::optional<QString> &token() const { return m_token; }
    bool canLoadMore() const { return m_canLoadMore; }
    bool isRequestInFlight() const { return m_inFlight; }

    // Starts a request, unless one is in flight or the list has ended; the answer hands the
    // returned generation to finishRequest.
    std::optional<int> beginRequest();
    // Ends the request of generation; false when the answer belongs to an earlier generation and
    // must be dropped.
    bool finishRequest(int generation);
    // The generation work started now belongs to, and whether what belongs to one (an answer, or
    // work it left behind) still counts.
    int generation() const { return m_generation; }
    bool isCurrent(int generation) const { return generation == m_generation; }
    // After a successful answer of count items: moves to the next page, offset or token. For pages
    // and offsets no items end the list; for tokens no next token does.
    void advance(qint64 count, const std::optional<QString> &nextToken = std::nullopt);
    // The back end said that no page follows.
    void end() { m_canLoadMore = false; }
    // Back to the first page in a new generation; an answer still on its way is dropped.
    void reset();

private:
    Cursor m_cursor;
    qint64 m_firstPage;
    qint64 m_page;
    qint64 m_offset = 0;
    std::optional<QString> m_token;
    bool m_canLoadMore = true;
    bool m_inFlight = false;
    int m_generation = 0;
};
