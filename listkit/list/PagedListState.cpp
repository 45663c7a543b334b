/*
 * One request at a time, a generation number that reset moves on so late answers are dropped, and
 * a cursor that only advance moves.
 */
#include "listkit/list/PagedListState.h"

PagedListState::PagedListState(Cursor cursor, qint64 firstPage)
    : m_cursor(cursor)
    , m_firstPage(firstPage)
    , m_page(firstPage)
{
}

std::optional<int> PagedListState::beginRequest()
{
    if (m_inFlight || !m_canLoadMore)
        return std::nullopt;
    m_inFlight = true;
    return m_generation;
}

bool PagedListState::finishRequest(int generation)
{
    // A stale answer leaves m_inFlight alone, since reset already cleared it.
    if (!isCurrent(generation))
        return false;
    m_inFlight = false;
    return true;
}

void PagedListState::advance(qint64 count, const std::optional<QString> &nextToken)
{
    ++m_page;
    m_offset += count;
    m_token = nextToken;
    // With Offset, 10 items at offset 20 give offset 30. A Token list ends on a missing or empty
    // next token; the others end on 0 items.
    const bool ended = m_cursor == Cursor::Token ? !nextToken || nextToken->isEmpty() : count == 0;
    if (ended)
        m_canLoadMore = false;
}

void PagedListState::reset()
{
    m_page = m_firstPage;
    m_offset = 0;
    m_token.reset();
    m_canLoadMore = true;
    m_inFlight = false;
    ++m_generation;
}
