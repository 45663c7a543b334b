#pragma once

#include "platform/geo/GeoJsonFeature.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// Reads a GeoJSON layer: a FeatureCollection, a single Feature or a bare geometry (which becomes
// one feature without properties). Properties are kept as text: strings as they are, numbers in
// their shortest form, booleans as "true"/"false"; null, objects and arrays are dropped.
// Safe to run off the main thread.
class GeoJsonParser
{
public:
    explicit GeoJsonParser(QByteArray data);

    // Answers whether the bytes were a GeoJSON document; if not, there are no features and
    // errorReason() says why.
    bool parse();

    const QList<GeoJsonFeature> &features() const { return m_features; }
    QString errorReason() const { return m_errorReason; }

private:
    QByteArray m_data;
    QList<GeoJsonFeature> m_features;
    QString m_errorReason;
};

} // namespace platform
