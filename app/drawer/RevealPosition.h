#pragma once

#include <QtGlobal>

// Where the drawer container's front screen stands. Below closed the right screen is uncovered,
// above it the rear screen; 1 to 5 keep the front screen's view in the container.
enum class RevealPosition : qint64 {
    rightRevealedFrontRemoved = 0,
    rightRevealedFully = 1,
    rightRevealed = 2,
    closed = 3,
    rearRevealed = 4,
    rearRevealedFully = 5,
    rearRevealedFrontRemoved = 6,
    none = 255, // only while the container's view is first loaded
};

// The child slot a screen replacement addresses.
enum class ChildOperation : qint32 {
    replaceRear = 1,
    replaceFront = 2,
    replaceRight = 3,
};
