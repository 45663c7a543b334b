#pragma once

// Registers the shell's screens and segues in the main storyboard: the drawer container with its
// rear and front screens, the tab stacks, and the loading, "more", privacy and overview screens.
void registerShellScreens();
