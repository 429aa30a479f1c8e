# Helpers for declaring the project's libraries and programs.

# Precompiled headers: the standard library and glm, which nearly every file
# includes. Library headers (Bullet, SDL, JSON) stay out on purpose.
option(FURROWKIN_PCH "Use precompiled headers" ON)
set(FURROWKIN_PCH_HEADERS <algorithm> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <vector> <glm/vec3.hpp> <glm/gtc/quaternion.hpp>)
#
# A subsystem folder is one object library whose sources are every .cpp below
# it, so adding a file needs no edit here. Object libraries rather than
# archives: components, assets and methods register themselves from static
# initialisers, which an archive link would drop from any object file nothing
# else refers to.

function(furrowkin_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE _headers CONFIGURE_DEPENDS ${dir}/*.h)
  if(NOT _sources)
    # Headers only so far (a subsystem being written): nothing to compile.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE furrowkin_flags ${ARG_DEPS})
    return()
  endif()
  add_library(${name} OBJECT ${_sources} ${_headers})
  if(FURROWKIN_PCH)
    target_precompile_headers(${name} PRIVATE ${FURROWKIN_PCH_HEADERS})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC furrowkin_flags ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY FURROWKIN_LIBRARIES ${name})
endfunction()

# One GoogleTest program per test folder: every .cpp directly in it.
function(furrowkin_test_folder dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" _name "test_${_rel}")
  add_executable(${_name} ${_sources})
  add_dependencies(${_name} furrowkin_catalogues)
  if(FURROWKIN_PCH)
    target_precompile_headers(${_name} PRIVATE ${FURROWKIN_PCH_HEADERS} <gtest/gtest.h>)
  endif()
  furrowkin_link_all(${_name})
  target_link_libraries(${_name} PRIVATE furrowkin_flags ${ARG_DEPS} GTest::gtest GTest::gmock
                        GTest::gtest_main)
  target_include_directories(${_name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${_name} PRIVATE
    FURROWKIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    FURROWKIN_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  add_test(NAME ${_rel} COMMAND ${_name})
  set_tests_properties(${_rel} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;FURROWKIN_DATA_DIR=${CMAKE_BINARY_DIR}/testdata/${_name}")
  furrowkin_isolate_test(${_rel})
endfunction()

# Gives a test program a temporary folder of its own (TMPDIR, and
# TEST_TMPDIR for GoogleTest), so programs that ctest runs side by side never
# share files under fixed temporary names; the logs of the game runs it
# starts stay there too, out of the developer's state folder.
function(furrowkin_isolate_test test)
  string(REGEX REPLACE "[^A-Za-z0-9_]" "_" _safe "${test}")
  set(_tmp ${CMAKE_BINARY_DIR}/testtmp/${_safe})
  file(MAKE_DIRECTORY ${_tmp})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "TMPDIR=${_tmp}" "TEST_TMPDIR=${_tmp}/"
               "XDG_STATE_HOME=${_tmp}/state")
endfunction()

# Links every project library into a program. Each library's objects must be
# linked directly, once: an object library's objects do not travel through
# another library's dependencies.
function(furrowkin_link_all target)
  get_property(_libs GLOBAL PROPERTY FURROWKIN_LIBRARIES)
  target_link_libraries(${target} PRIVATE ${_libs})
endfunction()

# Makes `target` a libFuzzer program: its own sources (the harness and the
# sources under test compiled into it) get the fuzzer's coverage; without the
# sanitizer build the address and undefined-behaviour checks come along.
function(furrowkin_fuzz_target target)
  set(_fuzz -fsanitize=fuzzer)
  if(NOT FURROWKIN_SANITIZE)
    list(APPEND _fuzz -fsanitize=address,undefined)
  endif()
  target_compile_options(${target} PRIVATE ${_fuzz})
  target_link_options(${target} PRIVATE ${_fuzz})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
