#pragma once

#include <QString>

// A length or a position as the lists and the player show it: whole minutes, then the seconds
// 00-59 ("%i:%02i"), from the milliseconds cut to whole seconds.
QString durationText(qint64 milliseconds);
