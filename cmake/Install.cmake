# The installed desktop app (cmake --install), in the GNU install folders: the executable (its
# resources are compiled in), a desktop entry and the icon as SVG and in the PNG sizes of the
# desktop's icon theme. Entry and icon are named after the desktop id and show the name and icon of
# the brand settings (cmake/Settings.cmake); the PNG sizes are rendered from the icon at build time,
# as part of the app's build, so that installing works after building only the app (scripts/run).
# Everything but the executable is the component "desktop".
include(GNUInstallDirs)

install(TARGETS contentapp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The window class is the application name, which the app sets to the display name.
set(desktop_entry ${CMAKE_BINARY_DIR}/generated/${APP_DESKTOP_ID}.desktop)
configure_file(${CMAKE_CURRENT_LIST_DIR}/app.desktop.in ${desktop_entry} @ONLY)
install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)

set(icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${APP_ICON} DESTINATION ${icon_theme}/scalable/apps RENAME ${APP_DESKTOP_ID}.svg COMPONENT desktop)
set(icon_sizes 16 24 32 48 64 128 256 512)
set(rendered ${CMAKE_BINARY_DIR}/generated/icons)
set(icon_files "")
foreach(size ${icon_sizes})
  set(icon_file ${rendered}/${size}x${size}/apps/${APP_DESKTOP_ID}.png)
  list(APPEND icon_files ${icon_file})
  install(FILES ${icon_file} DESTINATION ${icon_theme}/${size}x${size}/apps COMPONENT desktop)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND iconrender ${APP_ICON} ${rendered} ${APP_DESKTOP_ID} ${icon_sizes}
  DEPENDS iconrender ${APP_ICON}
  COMMENT "Rendering the app icon in its PNG sizes")
add_custom_target(appicons DEPENDS ${icon_files})
add_dependencies(contentapp appicons)
