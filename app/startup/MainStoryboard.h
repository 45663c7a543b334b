#pragma once

// Registers every screen and segue of the app by identifier in the main storyboard. Runs once at
// start, before the first screen is made; running it again changes nothing.
void registerMainStoryboard();
