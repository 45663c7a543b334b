/*
 * Writes GeoJSON text by hand from generators with fixed seeds, so a given count yields the same
 * bytes on every run of the same build. Every coordinate is clamped into the fixed box that box()
 * also returns. Each coordinate is written by appendPosition with four decimals.
 */
#include "LargeLayers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

namespace LargeLayers {
namespace {

constexpr double west = 1.5;
constexpr double east = 4.5;
constexpr double south = 5.5;
constexpr double north = 8.5;

void appendPosition(QByteArray &json, double longitude, double latitude)
{
    // 48 bytes leave room for "[d.dddd,d.dddd]". snprintf returns the length written, without the
    // NUL.
    char text[48];
    const int length = std::snprintf(text, sizeof text, "[%.4f,%.4f]", longitude, latitude);
    json.append(text, length);
}

} // namespace

platform::CoordinateBounds box()
{
    platform::CoordinateBounds bounds;
    // The bounds grow to span the box's south-west and north-east corners.
    bounds.include({south, west});
    bounds.include({north, east});
    return bounds;
}

QByteArray surveyLine(int count)
{
    QByteArray json = R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"name":"Survey"},)"
                      R"("geometry":{"type":"LineString","coordinates":[)";
    // A point such as "[3.0000,7.0000]," takes 16 bytes, so 17 per point reserves enough.
    json.reserve(qsizetype(count) * 17);
    std::mt19937 random(7);
    std::normal_distribution<double> turn(0, 0.08);
    constexpr double step = 0.00015;
    double longitude = (west + east) / 2;
    double latitude = (south + north) / 2;
    double heading = 0;
    for (int point = 0; point < count; ++point) {
        heading += turn(random);
        longitude += std::cos(heading) * step;
        latitude += std::sin(heading) * step;
        // A step out of the box turns the heading half round and clamps the position to the edge,
        // so the track walks back inward.
        if (longitude < west || longitude > east || latitude < south || latitude > north) {
            heading += std::numbers::pi;
            longitude = std::clamp(longitude, west, east);
            latitude = std::clamp(latitude, south, north);
        }
        // A comma goes before every position except the first.
        if (point)
            json += ',';
        appendPosition(json, longitude, latitude);
    }
    // The suffix closes the coordinates, the geometry, the feature, the features array and the
    // collection.
    return json + "]}}]}";
}

QByteArray namedPoints(int count)
{
    QByteArray json = R"({"type":"FeatureCollection","features":[)";
    json.reserve(qsizetype(count) * 100);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> across(0, 1);
    std::normal_distribution<double> spread(0, 0.08);
    std::vector<std::pair<double, double>> towns;
    // The 40 towns lie at least 0.3 degrees inside each edge, so most scattered points need no
    // clamping.
    for (int town = 0; town < 40; ++town)
        towns.emplace_back(west + 0.3 + across(random) * (east - west - 0.6),
                           south + 0.3 + across(random) * (north - south - 0.6));
    for (int point = 0; point < count; ++point) {
        // Points go round the towns in turn: point 41 lies around town 1.
        const auto &[longitude, latitude] = towns[size_t(point) % towns.size()];
        if (point)
            json += ',';
        json += R"({"type":"Feature","properties":{"name":"Stop )" + QByteArray::number(point)
                + R"("},"geometry":{"type":"Point","coordinates":)";
        appendPosition(json, std::clamp(longitude + spread(random), west, east),
                       std::clamp(latitude + spread(random), south, north));
        json += "}}";
    }
    return json + "]}";
}

} // namespace LargeLayers
