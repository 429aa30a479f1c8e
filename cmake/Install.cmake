# What `cmake --install` puts under the prefix (GNU layout): the two programs,
# the content, and what desktops and package managers read: a desktop entry,
# hicolor icons, AppStream metainfo and manual pages. The sources are in
# dist/; the version, the application id and the screenshot list are filled in
# here.

set(FURROWKIN_APP_ID "org.furrowkin.Furrowkin" CACHE STRING
    "Reverse-DNS id of the desktop entry, the icon and the AppStream metainfo")
# AppStream lists screenshots by web address only; the pictures are made from
# the game (dist/screenshots/) and published under this address.
set(FURROWKIN_SCREENSHOT_URL "https://furrowkin.example.org/screenshots" CACHE STRING
    "Web folder the files of dist/screenshots/ are published in")

set(_dist ${PROJECT_SOURCE_DIR}/dist)
set(_out ${PROJECT_BINARY_DIR}/dist)

foreach(_program furrowkin furrowkin-save)
  if(TARGET ${_program})
    install(TARGETS ${_program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
  endif()
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/furrowkin
        COMPONENT game)

configure_file(${_dist}/furrowkin.desktop.in ${_out}/${FURROWKIN_APP_ID}.desktop @ONLY)
install(FILES ${_out}/${FURROWKIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)

# dist/icons/<size>x<size>/furrowkin.png, drawn by scripts/make-ui-art.
file(GLOB _icon_sizes RELATIVE ${_dist}/icons CONFIGURE_DEPENDS ${_dist}/icons/*)
foreach(_size ${_icon_sizes})
  install(FILES ${_dist}/icons/${_size}/furrowkin.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}/apps
          RENAME ${FURROWKIN_APP_ID}.png COMPONENT game)
endforeach()

# One <screenshot> per line of dist/screenshots/captions.txt ("file caption"),
# the first one the default.
file(STRINGS ${_dist}/screenshots/captions.txt _shots)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${_dist}/screenshots/captions.txt)
set(FURROWKIN_SCREENSHOT_XML "")
set(_type " type=\"default\"")
foreach(_line ${_shots})
  string(REGEX MATCH "^([^ ]+) (.*)$" _ ${_line})
  string(APPEND FURROWKIN_SCREENSHOT_XML
         "    <screenshot${_type}>\n"
         "      <image>${FURROWKIN_SCREENSHOT_URL}/${CMAKE_MATCH_1}</image>\n"
         "      <caption>${CMAKE_MATCH_2}</caption>\n"
         "    </screenshot>\n")
  set(_type "")
endforeach()
configure_file(${_dist}/furrowkin.metainfo.xml.in ${_out}/${FURROWKIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_out}/${FURROWKIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

configure_file(${_dist}/furrowkin.6.in ${_out}/furrowkin.6 @ONLY)
configure_file(${_dist}/furrowkin-save.6.in ${_out}/furrowkin-save.6 @ONLY)
install(FILES ${_out}/furrowkin.6 ${_out}/furrowkin-save.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
