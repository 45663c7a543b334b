#include "social/graph/GraphProvider.h"

#include "platform/foundation/PercentDecoded.h"
#include "platform/json/JsonRead.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// The query items of a "next" address, read loosely as the Graph API writes them: split at "&",
// each piece at "=" (name the first part, value the last), both percent-decoded; a later name
// wins, a value that does not decode removes its name, and a name that does not decode is skipped.
QHash<QString, QString> nextAddressItems(QStringView next)
{
    QHash<QString, QString> items;
    for (const QStringView piece : next.split(u'&')) {
        const QList<QStringView> parts = piece.split(u'=');
        const auto name = platform::percentDecoded(parts.first());
        if (!name)
            continue;
        if (const auto value = platform::percentDecoded(parts.last()))
            items.insert(*name, *value);
        else
            items.remove(*name);
    }
    return items;
}

} // namespace

std::optional<QString> GraphProvider::requestUrl(const QString &identifier, const std::optional<QString> &key,
                                                 const SocialRequestParams &params) const
{
    QString address = hosts.graphApiRoot + "/v4.0/"_L1 + encodedValue(identifier) + u'/' + m_edge.path
                      + "?access_token="_L1 + encodedValue(key.value_or(QString())) + "&date_format=U&fields="_L1
                      + m_edge.fields;
    if (!params.nextPageToken)
        return address;
    // Later pages repeat the paging items of the previous answer's "next" address.
    const QHash<QString, QString> items = nextAddressItems(*params.nextPageToken);
    const auto append = [&](QLatin1StringView name) {
        address += u'&' + name + u'=' + encodedValue(items.value(name));
    };
    append("__paging_token"_L1);
    append("limit"_L1);
    append("until"_L1);
    if (m_edge.pagesByCursor && items.contains(u"after"_s))
        append("after"_L1);
    return address;
}

SocialPage GraphProvider::parseRequest(const QJsonValue &json) const
{
    SocialPage page;
    page.items = itemsOf(json["data"_L1], [this](const QJsonValue &element) { return itemFrom(element); });
    page.nextPageToken = JsonRead::text(json["paging"_L1]["next"_L1]);
    return page;
}
