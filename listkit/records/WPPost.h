#pragma once

#include "listkit/records/WPAbstract.h"
#include "listkit/records/WPAttachment.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A WordPress post as the providers read it. Posts are shared (std::shared_ptr): a list, a cell,
// a detail screen and a pending attachment request may hold the same one. After delivery they are
// read and written on the main thread only.
class WPPost : public WPAbstract
{
public:
    struct Author
    {
        std::optional<QString> name;
        std::optional<qint64> id;
    };

    std::optional<qint64> id;
    std::optional<QString> date; // display text, already formatted by dateText
    std::optional<QString> date_gmt;
    std::optional<QString> modified;
    std::optional<QString> modified_gmt;
    std::optional<QString> slug;
    std::optional<QString> status;
    std::optional<QString> type;
    std::optional<QString> link;
    std::optional<QString> title;
    std::optional<QString> content; // HTML
    Author author;
    WPAttachment featured_media; // its url is the full-size image
    WPAttachment thumbnail;      // a smaller picture of the featured image
    QList<WPAttachment> attachments;
    std::optional<qint64> comment_count;
    std::optional<bool> comment_open;
    std::optional<QString> ping_status;
    std::optional<bool> sticky;
    std::optional<QString> template_; // "template" is a C++ keyword
    std::optional<QString> format;
    std::optional<QStringList> categories; // in the form the same provider takes as its category filter
    std::optional<QStringList> tags;
    // True while a second request is still fetching the attachments; completedAction runs once
    // when it has ended (its argument is a fixed text receivers ignore).
    bool attachmentsIncomplete = false;
    std::function<void(const QString &)> completedAction;
};

// The test every list, cell and detail screen uses to choose its layout.
inline bool hasFeaturedImage(const WPPost &post)
{
    return post.featured_media.url && !post.featured_media.url->isEmpty();
}
