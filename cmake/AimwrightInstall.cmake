# The launcher's and the metainfo's name: the product's web domain, reversed, as desktops expect.
set(AIMWRIGHT_APP_ID example.aimwright.Aimwright)

# What `cmake --install` puts on a Linux desktop: the program, its launcher, its icon in the
# hicolor theme and its AppStream metainfo. CPack turns the same into a Debian package.
include(GNUInstallDirs)

install(TARGETS aimwright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS aimwright_progress_module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/aimwright)

# The launcher names the program by its full installed path, known only when installing (a
# package is installed under /usr whatever the build was configured for).
set(AIMWRIGHT_DESKTOP_OUT ${CMAKE_BINARY_DIR}/install/${AIMWRIGHT_APP_ID}.desktop)
install(CODE "
  set(AIMWRIGHT_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/aimwright\")
  configure_file(\"${CMAKE_SOURCE_DIR}/resources/desktop/${AIMWRIGHT_APP_ID}.desktop.in\"
                 \"${AIMWRIGHT_DESKTOP_OUT}\" @ONLY)
")
install(FILES ${AIMWRIGHT_DESKTOP_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/${AIMWRIGHT_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/install/${AIMWRIGHT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/${AIMWRIGHT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/aimwright.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/aimwright-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME aimwright.png)
endforeach()

# cpack -G DEB (from the build directory): an installable package under /usr, its library
# dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME aimwright)
set(CPACK_PACKAGE_VENDOR "The Aimwright developers")
set(CPACK_PACKAGE_CONTACT "The Aimwright developers <aimwright@aimwright.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Personal goal planner with SMART goals and task lists")
set(CPACK_PACKAGE_DESCRIPTION
    "Aimwright lets each user enter up to twenty goals in order of priority, mark them against \
the SMART criteria, and work the active goal through a vision, a reward, brainstorming \
sessions and a list of critical tasks. English, French and Spanish.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own words (Yes, No, the print dialog) in the system's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://aimwright.example/")
set(CPACK_STRIP_FILES ON)
include(CPack)
