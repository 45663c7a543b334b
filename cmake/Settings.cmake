# Per-build settings of the app, one line each: app_setting(<name in Config> <default> <what it is>).
# Each is a cache variable APP_<NAME> with the shipped default; together they are compiled into
# ConfigDefaults.h as one list that Config reads. Every fixed remote host is a setting too, so
# tests can point it at the local fixture server.
set(APP_SETTING_LINES "")
function(app_setting name default doc)
  string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" variable "${name}")
  string(TOUPPER "APP_${variable}" variable)
  set(${variable} "${default}" CACHE STRING "${doc}")
  set(APP_SETTING_LINES "${APP_SETTING_LINES}    X(${name}, \"${${variable}}\") \\\n" PARENT_SCOPE)
endfunction()

app_setting(configUrl "" "Configuration address; empty loads Local/config.json")
app_setting(mapsApiKey "" "Key handed to the maps component")
app_setting(bannerAdUnitId "ca-app-pub-0000000000000000/0000000001" "Banner ad unit")
app_setting(interstitialAdUnitId "ca-app-pub-0000000000000000/0000000002" "Interstitial ad unit")
app_setting(pushAppId "" "Push app identifier; empty leaves push off")
app_setting(privacyPolicyUrl "https://example.com/privacy" "Privacy policy page; empty never asks")
app_setting(contactPageUrl "https://example.com/contact" "Contact page of the about dialog")
app_setting(aboutText "Thank you for downloading our app! \\n\\nIf you need any help, press the button below to contact us."
  "About text of the drawer; empty hides the about button")
app_setting(wordpressComApiRoot "https://public-api.wordpress.com" "Hosted WordPress public API root")
app_setting(disqusHost "disqus.com" "Comment service host")
app_setting(graphApiRoot "https://graph.facebook.com" "Graph API root (Facebook and Instagram feeds, author pictures)")
app_setting(facebookWebRoot "https://www.facebook.com" "Facebook web site, for the addresses of page posts")
app_setting(pinterestApiRoot "https://api.pinterest.com" "Pinterest API root")
app_setting(pinterestAccessToken "" "Pinterest access token (secret: give it at configure time, never commit it)")
app_setting(twitterApiRoot "https://api.twitter.com" "Twitter API root")
app_setting(twitterWebRoot "https://twitter.com" "Twitter web site, for the addresses of tweets")
app_setting(twitterConsumerKey "" "Twitter API consumer key (secret)")
app_setting(twitterConsumerSecret "" "Twitter API consumer secret (secret)")
app_setting(twitterAccessToken "" "Twitter API access token (secret)")
app_setting(twitterAccessTokenSecret "" "Twitter API access token secret (secret)")

configure_file(${CMAKE_CURRENT_LIST_DIR}/ConfigDefaults.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/ConfigDefaults.h)
