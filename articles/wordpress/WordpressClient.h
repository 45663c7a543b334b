#pragma once

#include "articles/wordpress/RecordType.h"
#include "listkit/records/RequestParams.h"
#include "listkit/records/WPAbstract.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

// The one way the app fetches WordPress content. It picks the back end from the site text (a
// site's own REST API or the hosted service) and fetches the page through the JSON page request,
// which maps the answer on a background thread and hands the records back on the main thread.
class WordpressClient
{
public:
    // success with a (possibly empty) list of records of the asked type, or failure and no list.
    using Completion = std::function<void(bool success, const std::optional<WPRecordList> &records)>;

    // Completes exactly once, on the main thread, in a later turn; dropped when context is gone.
    void getContent(const QString &site, const RequestParams &params, RecordType type, QObject *context,
                    Completion completion) const;
};
