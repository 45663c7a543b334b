#pragma once

#include "app/config/Section.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The keyed JSON form of the configuration records, as stored in the cache. Encoding leaves absent
// fields out; decoding is strict: a member of the wrong JSON type fails the whole decode.
class ConfigCodec
{
public:
    static QByteArray encode(const QList<Section> &sections);

    // The sections, or nothing with the reason in error.
    static std::optional<QList<Section>> decode(const QByteArray &json, QString *error);
};
