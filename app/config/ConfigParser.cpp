/*
 * Builds drawer sections from configuration JSON and overview tab lists from their own JSON, and
 * reports each outcome to the delegate. parseConfig picks the source: a fresh cache or a fetch for
 * web addresses, or a packaged file otherwise. Every source ends in parseConfigData, which groups
 * entries into sections, checks them, queues a cache write and reports. Fetches finish
 * asynchronously through fetch's callback. Every failure goes through fail. Cache reading and
 * writing are static and use one file in the documents folder.
 */
#include "app/config/ConfigParser.h"

#include "app/config/ConfigCacheWriter.h"
#include "app/config/ConfigCodec.h"
#include "app/config/ConfigJsonReader.h"
#include "platform/foundation/AppDataFolder.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/StoredFile.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/network/HttpClient.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// Joined to the documents folder by cacheFilePath.
const QString kCacheFileName = QStringLiteral("cache.json");

bool isWebAddress(const QString &path)
{
    // Matches http and https addresses by their prefix alone.
    return path.startsWith(QLatin1String("http"));
}

Tab tabFromJson(ConfigJsonReader &json, ConfigJsonReader::Value object)
{
    Tab tab;
    // The source keys title, provider, arguments and image map onto the tab's name, type, params
    // and icon. A missing title or provider becomes the empty text, not absent.
    tab.name = json.text(ConfigJsonReader::member(object, "title")).value_or(QString());
    tab.type = json.text(ConfigJsonReader::member(object, "provider")).value_or(QString());
    QStringList params;
    if (const auto arguments = ConfigJsonReader::elements(ConfigJsonReader::member(object, "arguments"))) {
        for (const ConfigJsonReader::Value argument : *arguments)
            params.append(json.looseText(argument));
    }
    tab.params = params;
    // The icon stays absent when "image" is missing or is not a string.
    tab.icon = json.text(ConfigJsonReader::member(object, "image"));
    return tab;
}

// Whether element is an object; anything else would become a blank record, so it is skipped
// with a line naming what it would have been.
bool isRecord(ConfigJsonReader::Value element, QLatin1StringView what)
{
    if (element.is_object())
        return true;
    platform::log(QStringLiteral("Skipped a %1 that is not a JSON object").arg(what));
    return false;
}

// The tabs of an entry or an overview: every object of a list, as a tab.
QList<Tab> tabsFromJson(ConfigJsonReader &json, std::optional<ConfigJsonReader::Value> list)
{
    QList<Tab> tabs;
    // A missing or non-array list gives no tabs, still returned as a present empty list.
    if (const auto elements = ConfigJsonReader::elements(list)) {
        for (const ConfigJsonReader::Value tab : *elements) {
            if (isRecord(tab, "tab"_L1))
                tabs.append(tabFromJson(json, tab));
        }
    }
    return tabs;
}

Item itemFromJson(ConfigJsonReader &json, ConfigJsonReader::Value entry)
{
    Item item;
    item.name = json.text(ConfigJsonReader::member(entry, "title")).value_or(QString());
    const auto drawable = json.text(ConfigJsonReader::member(entry, "drawable"));
    // An empty drawable or "0" both mean no icon, so item.icon stays absent.
    if (drawable && !drawable->isEmpty() && *drawable != QLatin1String("0"))
        item.icon = drawable;
    item.tabs = tabsFromJson(json, ConfigJsonReader::member(entry, "tabs"));
    return item;
}

// Why sections cannot serve as the menu, or nothing when they can. A parse never makes a section
// without entries; a cache may hold one.
std::optional<QString> unusableReason(const QList<Section> &sections)
{
    if (sections.isEmpty())
        return QStringLiteral("The configuration has no menu entries");
    // Items that are absent count the same as an empty list.
    const bool everySectionHasEntries = std::all_of(sections.begin(), sections.end(), [](const Section &section) {
        return section.items && !section.items->isEmpty();
    });
    if (!everySectionHasEntries)
        return QStringLiteral("The configuration has a section without menu entries");
    return std::nullopt;
}

} // namespace

ConfigParser::ConfigParser(QObject *parent)
    : QObject(parent)
{
}

void ConfigParser::fail(const QString &error)
{
    // With no delegate set, a failure goes nowhere.
    if (m_delegate)
        m_delegate->configParserDidFail(error);
}

template <typename Parse>
void ConfigParser::fetch(const QString &address, Parse parse)
{
    platform::HttpClient::get(QUrl(address), this, [this, parse](const platform::HttpResponse &response) {
        // A body is parsed whenever it is non-empty or the transport worked. An HTTP error page
        // therefore still reaches the JSON parse and fails there with its message. Only a
        // transport failure with no body reports errorText.
        if (!response.body.isEmpty() || !response.isTransportFailure())
            (this->*parse)(response.body);
        else
            fail(response.errorText);
    });
}

void ConfigParser::parseConfig(const QString &path)
{
    if (isWebAddress(path)) {
        // A cache younger than a day answers at once, and no request is made.
        if (const auto cached = loadCachedSections()) {
            if (m_delegate)
                m_delegate->configParserDidParseSections(*cached);
            return;
        }
        platform::log(
            QStringLiteral("Retrieving configuration from url: %1").arg(platform::UrlPolicy::redacted(QUrl(path))));
        fetch(path, &ConfigParser::parseConfigData);
        return;
    }
    // An empty path means the packaged "config", read as config.json.
    const QString name = path.isEmpty() ? QStringLiteral("config") : path;
    if (!platform::Resources::isBareName(name)) {
        fail(QStringLiteral("The configuration name \"%1\" is not a plain file name").arg(name));
        return;
    }
    const auto bytes = platform::Resources::readLocalFile(name, QStringLiteral("json"));
    if (!bytes) {
        fail(QStringLiteral("The configuration file \"%1.json\" is not packaged with the app").arg(name));
        return;
    }
    parseConfigData(*bytes);
}

void ConfigParser::parseConfigData(const QByteArray &data)
{
    ConfigJsonReader json;
    QString error;
    const auto document = json.parse(data, &error);
    if (!document) {
        fail(QStringLiteral("The configuration is not valid JSON: %1").arg(error));
        return;
    }
    const auto entries = ConfigJsonReader::elements(document);
    if (!entries) {
        fail(QStringLiteral("The configuration is not a list of menu entries"));
        return;
    }

    QList<Section> sections;
    std::optional<Section> current;
    // Consecutive entries with the same "submenu" share a section. For example, submenus A, A, B,
    // A give three sections: A with 2 items, B with 1, A with 1. A missing submenu is the empty
    // name.
    for (const ConfigJsonReader::Value entry : *entries) {
        if (!isRecord(entry, "menu entry"_L1))
            continue;
        const QString sectionName = json.text(ConfigJsonReader::member(entry, "submenu")).value_or(QString());
        if (!current || current->name != sectionName) {
            if (current)
                sections.append(*current);
            // items starts as a present empty list, so the append below always has a list to add
            // to.
            current = Section{sectionName, QList<Item>()};
        }
        current->items->append(itemFromJson(json, entry));
    }
    // The last open section is only added after the loop.
    if (current)
        sections.append(*current);

    // An array holding only non-objects, or no entries at all, ends here as a failure.
    if (const auto reason = unusableReason(sections)) {
        fail(*reason);
        return;
    }
    // Every parse that passes the checks queues a cache write, whether the data came from a
    // packaged file or from a fetch.
    ConfigCacheWriter::write(sections);
    if (m_delegate)
        m_delegate->configParserDidParseSections(sections);
}

void ConfigParser::parseOverview(const QString &path)
{
    if (isWebAddress(path)) {
        platform::log(
            QStringLiteral("Retrieving overview from url: %1").arg(platform::UrlPolicy::redacted(QUrl(path))));
        fetch(path, &ConfigParser::parseOverviewData);
        return;
    }
    QString name = path;
    // For example, "news.json" becomes "news", because readLocalFile adds the extension itself.
    if (name.endsWith(QLatin1String(".json")))
        name.remove(QLatin1String(".json"));
    if (!platform::Resources::isBareName(name)) {
        // The message quotes the path as given, not the stripped name.
        fail(QStringLiteral("The overview name \"%1\" is not a plain file name").arg(path));
        return;
    }
    const auto bytes = platform::Resources::readLocalFile(name, QStringLiteral("json"));
    if (!bytes) {
        fail(QStringLiteral("The overview file \"%1.json\" is not packaged with the app").arg(name));
        return;
    }
    parseOverviewData(*bytes);
}

void ConfigParser::parseOverviewData(const QByteArray &data)
{
    ConfigJsonReader json;
    QString error;
    const auto document = json.parse(data, &error);
    if (!document) {
        fail(QStringLiteral("The overview is not valid JSON: %1").arg(error));
        return;
    }
    // There is no list check here: a root such as {"a": 1} reports an empty tab list as success.
    const QList<Tab> tabs = tabsFromJson(json, document);
    if (m_delegate)
        m_delegate->configParserDidParseOverview(tabs);
}

QString ConfigParser::cacheFilePath()
{
    const QString folder = platform::documentsDirectory();
    // Without a documents folder the path is empty, which turns off both cache reading and cache
    // writing.
    return folder.isEmpty() ? QString() : folder + u'/' + kCacheFileName;
}

std::optional<QList<Section>> ConfigParser::loadCachedSections()
{
    const QString path = cacheFilePath();
    if (path.isEmpty())
        return std::nullopt;
    QString error;
    const auto stored = platform::StoredFile::read(path, &error);
    // A missing or unreadable file simply means no cache; it is not logged.
    if (!stored)
        return std::nullopt;
    const QDateTime now = QDateTime::currentDateTime();
    // A date ahead of now was written while the clock was wrong: how old the cache is, is unknown.
    if (stored->modified > now || stored->modified.addSecs(CACHE_TIME) <= now)
        return std::nullopt;

    const auto sections = ConfigCodec::decode(stored->bytes, &error);
    if (!sections) {
        platform::log(QStringLiteral("Could not decode the configuration cache: %1").arg(error));
        return std::nullopt;
    }
    // A cache must pass the same checks as a fresh parse, so an empty list or a section without
    // entries falls back to a fetch.
    if (const auto reason = unusableReason(*sections)) {
        platform::log(QStringLiteral("The configuration cache is not used: %1").arg(*reason));
        return std::nullopt;
    }
    return sections;
}

void ConfigParser::saveCachedSections(const QList<Section> &sections)
{
    const QString path = cacheFilePath();
    if (path.isEmpty())
        return;
    // A failed write leaves the older cache in place.
    if (const auto error = platform::StoredFile::replace(path, ConfigCodec::encode(sections)))
        platform::log(QStringLiteral("Could not write the configuration cache: %1").arg(*error));
}
