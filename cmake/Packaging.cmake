# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of the whole installation: `cpack -G DEB` in the build
# folder (`make package`). Runtime dependencies on shared libraries are
# computed by dpkg-shlibdeps from the installed binaries.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fuli)
set(CPACK_PACKAGE_VENDOR "fuli developers")
set(CPACK_PACKAGE_CONTACT "fuli developers <dev@fuli.example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compound growth calculator")
set(CPACK_PACKAGE_DESCRIPTION
"Simulates compound growth period by period: from a principal, a rate per
period and a number of periods it lists the value after each period and the
sum of all period values. The package holds the desktop application fuli,
whose captions are Simplified Chinese, and the command-line tool fuli-sim,
which prints the same results and writes them to a GBK text file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(FULI_BUILD_APP)
  # Qt loads its display plugin at run time, so dpkg-shlibdeps cannot see it;
  # the captions need a font with Chinese glyphs.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk")
endif()

# What Debian policy asks every package to carry: the machine-readable
# copyright file and, for a native package, the compressed changelog.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(FULI_DEB_DOC ${CMAKE_INSTALL_DATADIR}/doc/fuli)
set(FULI_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${FULI_CHANGELOG_GZ}
  COMMAND ${GZIP_EXECUTABLE} -9nc ${PROJECT_SOURCE_DIR}/res/debian/changelog > ${FULI_CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/res/debian/changelog
  VERBATIM)
add_custom_target(fuli_changelog ALL DEPENDS ${FULI_CHANGELOG_GZ})
install(FILES ${PROJECT_SOURCE_DIR}/res/debian/copyright ${FULI_CHANGELOG_GZ}
        DESTINATION ${FULI_DEB_DOC})

include(CPack)
