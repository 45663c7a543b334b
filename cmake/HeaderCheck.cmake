# Every header compiles on its own, so that a header leaning on what its includer happened to include
# first fails the build. A header whose own source includes it before anything else is compiled on
# its own there already; each other header gets a generated source that includes nothing else. Which
# header is which is read when the build is configured (as CI always does). The compiler cache keeps
# the unchanged ones cheap; a sanitized build would find nothing more and skips them.
set(sources)
foreach(folder platform listkit app articles media social shop tests/support)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(header ${headers})
    string(REGEX REPLACE "\\.h$" ".cpp" own_source ${PROJECT_SOURCE_DIR}/${header})
    if(EXISTS ${own_source})
      file(STRINGS ${own_source} first_directive REGEX "^#" LIMIT_COUNT 1)
      get_filename_component(name ${header} NAME)
      if(first_directive STREQUAL "#include \"${header}\"" OR first_directive STREQUAL "#include \"${name}\"")
        continue()
      endif()
    endif()
    set(source ${CMAKE_BINARY_DIR}/headercheck/${header}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
endforeach()
add_library(headercheck OBJECT ${sources})
set_target_properties(headercheck PROPERTIES AUTOMOC OFF)
# The layers' include folders and libraries, not the layers themselves: nothing here waits for them.
target_include_directories(headercheck PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests/support
  ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(headercheck PRIVATE Qt6::Widgets Qt6::Network Qt6::Concurrent Qt6::SvgWidgets
  Qt6::WebEngineWidgets Qt6::WebChannel Qt6::MultimediaWidgets Qt6::DBus Qt6::Test simdjson::simdjson
  qt6keychain PkgConfig::HTTPLIB)
