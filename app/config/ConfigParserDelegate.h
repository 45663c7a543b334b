#pragma once

#include "app/config/Section.h"
#include "app/config/Tab.h"

#include <QList>
#include <QString>

// How a screen learns that the configuration or an overview has loaded, or that loading failed.
class ConfigParserDelegate
{
public:
    virtual ~ConfigParserDelegate() = default;

    virtual void configParserDidFail(const QString &error) = 0;
    virtual void configParserDidParseSections(const QList<Section> &sections) { Q_UNUSED(sections) }
    virtual void configParserDidParseOverview(const QList<Tab> &tabs) { Q_UNUSED(tabs) }
};
