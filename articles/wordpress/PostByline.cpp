/*
 * Builds the line shown under a post's title from its trimmed author name and date, picking a
 * localized format by which of the two is present.
 */
#include "articles/wordpress/PostByline.h"

#include "platform/foundation/Strings.h"

using namespace Qt::StringLiterals;

QString postByline(const WPPost &post)
{
    const QString author = post.author.name.value_or(QString()).trimmed();
    const QString date = post.date.value_or(QString()).trimmed();
    // Whitespace-only values count as missing, so a blank author gives just the date, which may
    // itself be empty.
    if (author.isEmpty())
        return date;
    if (date.isEmpty())
        return platform::Strings::format(platform::Strings::localized(u"by_author"_s), {author});
    return platform::Strings::format(platform::Strings::localized(u"date_author"_s), {author, date});
}
