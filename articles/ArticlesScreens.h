#pragma once

// Registers the articles' screens and segues in the main storyboard, and the provider types they
// serve: "wordpress", "rss" and "webview".
void registerArticlesScreens();
