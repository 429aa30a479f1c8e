# Compiler flags shared by every target of the project.

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

add_library(furrowkin_flags INTERFACE)
target_compile_options(furrowkin_flags INTERFACE -Wall -Wextra)
if(FURROWKIN_WERROR)
  target_compile_options(furrowkin_flags INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Designated initialisers of aggregates with defaults are common in engine code.
  target_compile_options(furrowkin_flags INTERFACE -Wno-missing-field-initializers)
endif()

if(FURROWKIN_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(furrowkin_flags INTERFACE ${_san})
  target_link_options(furrowkin_flags INTERFACE ${_san})
endif()

# A faster linker where present.
find_program(FURROWKIN_LLD ld.lld)
find_program(FURROWKIN_MOLD mold)
if(FURROWKIN_MOLD)
  target_link_options(furrowkin_flags INTERFACE -fuse-ld=mold)
elseif(FURROWKIN_LLD)
  target_link_options(furrowkin_flags INTERFACE -fuse-ld=lld)
endif()

find_program(FURROWKIN_CCACHE ccache)
if(FURROWKIN_CCACHE AND NOT DEFINED ENV{FURROWKIN_NO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${FURROWKIN_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${FURROWKIN_CCACHE})
endif()
