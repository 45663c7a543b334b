# Every header compiles on its own: one generated source per header includes nothing else, so a
# header that leans on what its includer happened to include first fails the build. The compiler
# cache keeps the unchanged ones cheap; a sanitized build would find nothing more and skips them.
set(sources)
foreach(folder platform listkit app articles media social shop tests/support)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(header ${headers})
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
