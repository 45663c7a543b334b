#pragma once

// Registers the shop's screens in the main storyboard, and the provider type they serve: "woocommerce".
void registerShopScreens();
