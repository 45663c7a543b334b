cmake_minimum_required(VERSION 3.25)
# Fails when a source file includes a header of a layer it may not see.
# Run as: cmake -DSOURCE_DIR=<repository> -P Layering.cmake
#
# Layers, lowest first: platform <- listkit <- appshell (app/) <- articles <- media, social, shop
# (never each other) <- startup (app/startup/). listkit may also read the shell's header-only
# configuration records.
#
# Tests: a test under tests/<layer>/ sees what its layer sees, and the test support (found by bare
# name). The shell's, the demo's and the reliability tests drive the app as its composition root
# builds it, so they see what app/startup sees; the articles' tests build the app's storyboard too,
# so they also see app/startup/. tests/support sees the platform, the configuration records and
# listkit's records, and nothing of a subsystem.
set(allowed_platform platform)
set(allowed_listkit platform listkit)
set(allowed_appshell platform listkit appshell)
set(allowed_articles platform listkit appshell articles)
set(allowed_media platform listkit appshell articles media)
set(allowed_social platform listkit appshell articles social)
set(allowed_shop platform listkit appshell articles shop)
set(allowed_startup platform listkit appshell articles media social shop startup)
set(configuration_records app/config/Tab.h app/config/Item.h app/config/Section.h)
foreach(layer platform listkit media social shop startup)
  set(allowed_tests_${layer} ${allowed_${layer}} testsupport)
endforeach()
set(allowed_tests_articles ${allowed_articles} startup testsupport)
set(allowed_testsupport platform testsupport)
set(support_may_read "^(app/config|listkit/records)/")

# The layer a repository path belongs to, or "" outside the layered folders.
function(layer_of path result)
  if(path MATCHES "^tests/support/")
    set(${result} testsupport PARENT_SCOPE)
  elseif(path MATCHES "^tests/(app|demo|reliability)/")
    set(${result} tests_startup PARENT_SCOPE)
  elseif(path MATCHES "^tests/(platform|listkit|articles|media|social|shop)/")
    set(${result} tests_${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(path MATCHES "^app/startup/")
    set(${result} startup PARENT_SCOPE)
  elseif(path MATCHES "^app/")
    set(${result} appshell PARENT_SCOPE)
  elseif(path MATCHES "^(platform|listkit|articles|media|social|shop)/")
    set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/listkit/*.h ${SOURCE_DIR}/listkit/*.cpp
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/articles/*.h ${SOURCE_DIR}/articles/*.cpp
  ${SOURCE_DIR}/media/*.h ${SOURCE_DIR}/media/*.cpp ${SOURCE_DIR}/social/*.h ${SOURCE_DIR}/social/*.cpp
  ${SOURCE_DIR}/shop/*.h ${SOURCE_DIR}/shop/*.cpp ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp)

set(violations 0)
foreach(source ${sources})
  layer_of(${source} from)
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    layer_of(${header} to)
    if(to STREQUAL "" OR to IN_LIST allowed_${from})
      continue()
    endif()
    if(from MATCHES "^(tests_)?listkit$" AND header IN_LIST configuration_records)
      continue()
    endif()
    if(from STREQUAL "testsupport" AND header MATCHES "${support_may_read}")
      continue()
    endif()
    message(NOTICE "${source}: includes ${header} (${from} may not use ${to})")
    math(EXPR violations "${violations} + 1")
  endforeach()
endforeach()

# Inside social/, lowest first: model <- graph (what Facebook and Instagram share) <- each network
# (never another) <- feed <- the files directly in social/ (SocialScreens). Photos and map are back
# ends of their own and use nothing else of social/. A new folder must be placed here to be usable.
set(social_networks facebook instagram pinterest twitter)
set(social_allowed_model model)
set(social_allowed_graph model graph)
foreach(network ${social_networks})
  set(social_allowed_${network} model graph ${network})
endforeach()
set(social_allowed_feed model graph ${social_networks} feed)
set(social_allowed_photos photos)
set(social_allowed_map map)
set(social_allowed_top model graph ${social_networks} feed photos map top)

# The floor of a path inside social/ ("top" for the files directly in it), or "" outside social/.
function(social_floor_of path result)
  if(path MATCHES "^social/([^/]+)/")
    set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(path MATCHES "^social/")
    set(${result} top PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()

foreach(source ${sources})
  social_floor_of(${source} from)
  if(from STREQUAL "")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"social/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    social_floor_of(${header} to)
    if(NOT to IN_LIST social_allowed_${from})
      message(NOTICE "${source}: includes ${header} (social/${from} may not use social/${to})")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

# Inside shop/: api <- models <- cart <- screens, checkout (never each other); the files at shop/'s
# top (the registration of its screens) see every floor. A new floor is named here before use.
set(shop_floors_api api)
set(shop_floors_models api models)
set(shop_floors_cart api models cart)
set(shop_floors_screens api models cart screens)
set(shop_floors_checkout api models cart checkout)
foreach(source ${sources})
  if(NOT source MATCHES "^shop/([a-z]+)/")
    continue()
  endif()
  set(floor ${CMAKE_MATCH_1})
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"shop/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(header MATCHES "^shop/([a-z]+)/" AND NOT CMAKE_MATCH_1 IN_LIST shop_floors_${floor})
      message(NOTICE "${source}: includes ${header} (shop/${floor} may not use shop/${CMAKE_MATCH_1})")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the layer order")
endif()
message(STATUS "${count} files follow the layer order")
