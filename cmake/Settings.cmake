# Per-build settings of the app. Each is a cache variable with the shipped default; the values are
# compiled into ConfigDefaults.h and read through Config. Every fixed remote host is a setting too,
# so tests can point it at the local fixture server.
set(APP_CONFIG_URL "" CACHE STRING "Configuration address; empty loads Local/config.json")
set(APP_MAPS_API_KEY "" CACHE STRING "Key handed to the maps component")
set(APP_BANNER_AD_UNIT_ID "ca-app-pub-0000000000000000/0000000001" CACHE STRING "Banner ad unit")
set(APP_INTERSTITIAL_AD_UNIT_ID "ca-app-pub-0000000000000000/0000000002" CACHE STRING "Interstitial ad unit")
set(APP_PUSH_APP_ID "" CACHE STRING "Push app identifier; empty leaves push off")
set(APP_PRIVACY_POLICY_URL "https://example.com/privacy" CACHE STRING "Privacy policy page; empty never asks")
set(APP_CONTACT_PAGE_URL "https://example.com/contact" CACHE STRING "Contact page of the about dialog")
set(APP_ABOUT_TEXT "Thank you for downloading our app! \\n\\nIf you need any help, press the button below to contact us."
  CACHE STRING "About text of the drawer; empty hides the about button")
set(APP_WORDPRESS_COM_API_ROOT "https://public-api.wordpress.com" CACHE STRING "Hosted WordPress public API root")
set(APP_DISQUS_HOST "disqus.com" CACHE STRING "Comment service host")

configure_file(${CMAKE_CURRENT_LIST_DIR}/ConfigDefaults.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/ConfigDefaults.h)
