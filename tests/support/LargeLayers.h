#pragma once

#include "platform/geo/Coordinate.h"

#include <QByteArray>

// Very large GeoJSON layers made up on the spot, for tests and benchmarks of the map: they lie in
// one box of a few hundred kilometres whose coordinates take one digit before the point, written
// with four decimals (about 11 m), the shortest answer for their points.
namespace LargeLayers {

platform::CoordinateBounds box();

// A surveyor's track of count fixes about 16 m apart, its heading drifting, turned back at the
// box's edges, as one LineString feature: about 16 bytes a point, so 2,000,000 points stay under
// the HTTP client's answer limit.
QByteArray surveyLine(int count);

// count points, each its own feature named "Stop <n>", gathered around a few dozen towns.
QByteArray namedPoints(int count);

} // namespace LargeLayers
