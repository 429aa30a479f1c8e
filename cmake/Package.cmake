# `cpack -G DEB` in the build folder makes furrowkin_<version>_<arch>.deb from
# the install rules. Its library dependencies come from the programs
# themselves (dpkg-shlibdeps); what the game opens by path rather than links
# (the GL library SDL loads, the fonts, a GL driver) is named here.

set(CPACK_PACKAGE_NAME furrowkin)
set(CPACK_PACKAGE_VENDOR "Furrowkin developers")
set(CPACK_PACKAGE_CONTACT "Furrowkin developers <furrowkin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "farming and life-simulation game")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player 3D farming and life-simulation game. You walk a character\n"
    "over a farm, till, sow, water and harvest crops over game days, raise\n"
    "livestock, tame pets, ride mounts, fish, cook, craft at stations, build,\n"
    "trade at a shop and sleep to the next morning.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY furrowkin)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")

include(CPack)
