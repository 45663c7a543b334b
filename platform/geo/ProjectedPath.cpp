#include "platform/geo/ProjectedPath.h"

#include "platform/geo/WebMercator.h"

namespace platform {

const QPolygonF &ProjectedPath::worldPoints(const QList<Coordinate> &path) const
{
    // An unchanged path still shares its data with the copy kept here, so the check is quick.
    if (m_valid && m_source == path)
        return m_points;
    m_source = path;
    m_points.clear();
    m_points.reserve(path.size());
    for (const Coordinate &coordinate : path)
        m_points.append(WebMercator::worldPoint(coordinate, 0));
    m_valid = true;
    return m_points;
}

} // namespace platform
