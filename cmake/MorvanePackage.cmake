# The Debian package: `cpack` in the build folder writes morvane_VERSION_amd64.deb.  Its
# dependencies are read off the libraries the programs link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VENDOR "The Morvane developers")
# Whoever builds the package answers for it: the default names no real address.
set(MORVANE_PACKAGE_MAINTAINER "Morvane packager <packager@morvane.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${MORVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "encrypt folders in place")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The first line, the synopsis, is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Morvane protects folders by encrypting them in place: each folder's plain
files become one encrypted container, with a backup copy, and Decrypt writes
them back.  The keys come from the user's own System of key files, which the
program generates and which can be copied away, wiped and restored.

The package holds the window (Morvane), the command-line tool (morvane-cli)
and the program that lays out its folders (morvane-setup).")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PackageModes.cmake")
include(CPack)
