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
app_setting(youtubeApiRoot "https://www.googleapis.com/youtube/v3/" "YouTube Data API root, ending in a slash")
app_setting(youtubeWebRoot "https://www.youtube.com" "YouTube web host of the watch pages")
app_setting(vimeoApiRoot "https://api.vimeo.com" "Vimeo API root")
app_setting(vimeoAccessToken "" "Vimeo access token sent with every request; never logged")
app_setting(vimeoPlayerRoot "https://player.vimeo.com" "Vimeo player host serving the player configurations")
app_setting(soundCloudApiRoot "https://api.soundcloud.com" "SoundCloud API root")
app_setting(soundCloudClientId "" "SoundCloud client id, added to stream addresses of the API host")
app_setting(soundCloudClientSecret "" "SoundCloud client secret, sent only in the token request")
app_setting(tumblrApiRoot "https://api.tumblr.com" "Tumblr API root")
app_setting(tumblrBlogDomain "tumblr.com" "Tumblr's blog domain: a tab's blog name plus this names the blog")
app_setting(tumblrApiKey "" "Tumblr API key sent with every photo request; never logged")
app_setting(flickrApiRoot "https://api.flickr.com" "Flickr API root")
app_setting(flickrApiKey "" "Flickr API key sent with every photo request; never logged")

configure_file(${CMAKE_CURRENT_LIST_DIR}/ConfigDefaults.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/ConfigDefaults.h)
