#pragma once

#include <algorithm>
#include <optional>

namespace platform {

// A place on the globe in degrees (WGS 84).
struct Coordinate
{
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const Coordinate &, const Coordinate &) = default;
};

// The smallest latitude/longitude box holding the coordinates added so far; empty at first.
class CoordinateBounds
{
public:
    bool isEmpty() const { return !m_southWest; }
    std::optional<Coordinate> southWest() const { return m_southWest; }
    std::optional<Coordinate> northEast() const { return m_northEast; }

    void include(const Coordinate &coordinate)
    {
        if (!m_southWest) {
            m_southWest = m_northEast = coordinate;
            return;
        }
        m_southWest = Coordinate{std::min(m_southWest->latitude, coordinate.latitude),
                                 std::min(m_southWest->longitude, coordinate.longitude)};
        m_northEast = Coordinate{std::max(m_northEast->latitude, coordinate.latitude),
                                 std::max(m_northEast->longitude, coordinate.longitude)};
    }

private:
    std::optional<Coordinate> m_southWest;
    std::optional<Coordinate> m_northEast;
};

} // namespace platform
