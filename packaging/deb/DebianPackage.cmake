# The Debian package, made by `cpack -G DEB` from the install rules of a tree configured with
# STORMCREST_DEBIAN_PACKAGE and the prefix /usr (scripts/package.sh does both).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stormcrest)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Stormcrest developers")
set(CPACK_PACKAGE_CONTACT "Stormcrest developers <stormcrest@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration suite for a programmable gaming keyboard")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/deb)
# The tree's install rules hold absolute folders (/etc/xdg/autostart, the udev rule); DESTDIR
# stages them with the rest.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MakerWebAddress}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Edits, keeps, uploads and reads back the configuration a gaming keyboard keeps
in its own memory: five profiles of fourteen programmable keys (shortcuts,
recorded macros, program-launch keys) and a backlight per profile.
.
The package holds the configuration program, the tray companion that runs the
launch keys, the pop-up shown on profile changes and media keys, the
command-line tool, a keyboard emulator, the two device libraries and a udev
rule that lets the user at the seat open the keyboard without root.")
# dpkg-shlibdeps works out the libraries the programs need; the package's own libraries are
# declared in its shlibs file, with the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# xdg-open starts the browser for the help page and the maker's address.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

# Every file the install puts under /etc is a configuration file the admin may change and an
# upgrade keeps.
set(stormcrest_conffiles
  "${CMAKE_INSTALL_FULL_SYSCONFDIR}/stormcrest/registry.ini"
  "${STORMCREST_AUTOSTART_DIR}/traywatch.desktop"
  "${STORMCREST_AUTOSTART_DIR}/osdpop.desktop")
list(JOIN stormcrest_conffiles "\n" stormcrest_conffile_lines)
file(WRITE ${PROJECT_BINARY_DIR}/deb-control/conffiles "${stormcrest_conffile_lines}\n")
# Our own postrm keeps CPack from writing one that calls ldconfig; the trigger does that instead.
foreach(control postinst postrm triggers)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${control} ${PROJECT_BINARY_DIR}/deb-control/${control}
    COPYONLY)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${PROJECT_BINARY_DIR}/deb-control/conffiles ${PROJECT_BINARY_DIR}/deb-control/postinst
  ${PROJECT_BINARY_DIR}/deb-control/postrm ${PROJECT_BINARY_DIR}/deb-control/triggers)

include(CPack)
