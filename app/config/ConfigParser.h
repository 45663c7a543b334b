#pragma once

#include "app/config/ConfigParserDelegate.h"

#include <QByteArray>
#include <QObject>
#include <optional>

// Loads the configuration (drawer entries grouped into sections) and overview lists, from the
// packaged folder "Local" or from a web address. A web configuration is cached for a day in
// "cache.json". The parser is owned by the screen that asks (make it that screen's child): a reply
// that arrives after the screen is gone is dropped.
class ConfigParser : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 CACHE_TIME = 86400;

    explicit ConfigParser(QObject *parent = nullptr);

    void setDelegate(ConfigParserDelegate *delegate) { m_delegate = delegate; }
    ConfigParserDelegate *delegate() const { return m_delegate; }

    void parseConfig(const QString &path);
    void parseConfigData(const QByteArray &data);
    void parseOverview(const QString &path);
    void parseOverviewData(const QByteArray &data);

    // The cached sections while the cache is younger than a day (a date ahead of now counts as
    // expired) and passes the checks a fetched configuration passes.
    static std::optional<QList<Section>> loadCachedSections();
    // Writes the cache at once, owner-only like the secrets (it may carry the configuration's
    // keys); a parse hands this to ConfigCacheWriter.
    static void saveCachedSections(const QList<Section> &sections);
    static QString cacheFilePath();

private:
    template <typename Parse>
    void fetch(const QString &address, Parse parse);
    void fail(const QString &error);

    ConfigParserDelegate *m_delegate = nullptr;
};
