# `cpack -G DEB` in the build folder (`make package`) makes a Debian package that installs the
# program under /usr.
set(VORTANIQ_MAINTAINER "Vortaniq maintainers <maintainers@users.noreply.c-seed-9916a510.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortaniq)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VORTANIQ_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converts Gerber photoplotter files into EAGLE scripts")
# The package's long description, in lines of the width Debian asks for.
set(CPACK_PACKAGE_DESCRIPTION [[
Vortaniq reads a Gerber photoplotter file (RS-274-D with the aperture
table that the CAD system wrote beside it, or RS-274X) and writes a
script for the EAGLE layout editor that redraws the artwork: traces
become wires, flashes become circles, rectangles and outlines.
Aperture tables of EAGLE, Tango, ARIADNE, PCAD and LPKF are read. The
program asks for its files in a dialogue, or converts them from the
command line without a question.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VORTANIQ_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links are looked up by dpkg-shlibdeps, which needs file(1) as well;
# without them the package names the run-time libraries of a g++ build.
find_program(VORTANIQ_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(VORTANIQ_FILE file)
if(VORTANIQ_DPKG_SHLIBDEPS AND VORTANIQ_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, libarchive13, libpolyclipping22")
endif()

include(CPack)
