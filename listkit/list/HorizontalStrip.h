#pragma once

namespace platform {
class CollectionView;
}

// A one-row strip of tiles inside a list (category strips): no frame, no scroll bars, and a flow
// that runs sideways with the tiles touching.
namespace HorizontalStrip {
void setUpView(platform::CollectionView *view);
void setUpLayout(platform::CollectionView *view);
} // namespace HorizontalStrip
