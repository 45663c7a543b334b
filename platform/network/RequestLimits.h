#pragma once

namespace platform {

// What may end one request before its answer has ended, as its sender asks: NetworkAccess says what
// the app's own limits are (and a ceiling over every limit), ReplyLimits ends a reply that breaks one.
struct RequestLimits
{
    // No limit of that kind.
    static constexpr int none = -1;

    int idleMs = 0;     // without any data moving; 0: the app's
    int deadlineMs = 0; // from sending to the last byte; 0: the app's, none for a stream that lasts as it plays
    // An answer held whole in memory has the app's size limit; one passed on as it arrives has none.
    bool heldWhole = true;
};

} // namespace platform
