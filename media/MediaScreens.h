#pragma once

// Registers the media screens in the main storyboard, and the provider types they serve: videos,
// audio, radio and live streams.
void registerMediaScreens();
