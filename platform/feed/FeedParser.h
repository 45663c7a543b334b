#pragma once

#include "platform/feed/FeedResult.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <functional>

namespace platform {

// Reads one feed address: fetches it (http and https only) and parses the document on the
// background pool. A parser can be asked again (a refresh); each request reports exactly once.
class FeedParser
{
public:
    using Completion = std::function<void(const FeedResult &result)>;

    explicit FeedParser(QUrl url);

    const QUrl &url() const { return m_url; }

    // completion runs once on the main thread, and not at all when context is gone by then.
    void parse(QObject *context, Completion completion) const;

    // Parses a whole document as it came over the wire: RSS 2.0, Atom or JSON Feed, told apart by
    // their content. XML is read in the character set its prolog names, else in httpCharset (the
    // answer's Content-Type charset), else in UTF-8; external entities and DTDs are never
    // fetched. Safe to call on any thread.
    static FeedResult parseDocument(const QByteArray &document, const QByteArray &httpCharset = {});

private:
    QUrl m_url;
};

} // namespace platform
