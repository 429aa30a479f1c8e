# Every third-party library comes from a Debian package; nothing is downloaded.
# Each one becomes an imported target under the fk:: prefix so that subsystems
# link what they use and nothing else.

find_package(PkgConfig REQUIRED)

find_package(SDL2 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
find_package(CURL REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Single-precision Bullet; the float64 build is a different package.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Collation and number formatting for the player's language.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
find_library(DETOUR_TILECACHE_LIBRARY DetourTileCache REQUIRED)
add_library(fk_recast INTERFACE)
target_include_directories(fk_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(fk_recast INTERFACE ${DETOUR_TILECACHE_LIBRARY} ${DETOUR_CROWD_LIBRARY}
                      ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
add_library(fk::recast ALIAS fk_recast)

add_library(fk_bullet INTERFACE)
target_link_libraries(fk_bullet INTERFACE PkgConfig::BULLET)
find_library(BULLET_LINEARMATH LinearMath)
if(BULLET_LINEARMATH)
  target_link_libraries(fk_bullet INTERFACE ${BULLET_LINEARMATH})
endif()
add_library(fk::bullet ALIAS fk_bullet)

find_package(tinygltf CONFIG QUIET)

find_program(GLAD_EXECUTABLE glad)
# gettext's tools: msgfmt compiles the translation catalogues at build time;
# xgettext and msgcat keep their template up to date (scripts/extract-texts).
find_program(MSGFMT_EXECUTABLE msgfmt REQUIRED)
find_package(OpenGL QUIET)

if(FURROWKIN_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FURROWKIN_BENCH)
  find_package(benchmark REQUIRED)
endif()
