#pragma once

// Registers the social screens in the main storyboard, and the provider types they serve: social
// feeds, photo grids and the map.
void registerSocialScreens();
