# The picture and sound generators of the content tool, as a library that the tool and the unit
# tests link. Include this file from the tool's CMakeLists.txt; it defines the target nuberuka_art.
# The sources hold no Japanese text (that lives in the recipes), and are compiled as UTF-8.
find_package(PkgConfig REQUIRED)
pkg_check_modules(NUBERUKA_ART_DEPS REQUIRED IMPORTED_TARGET libpng libjpeg freetype2 vorbisenc vorbis ogg)
file(GLOB NUBERUKA_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER NUBERUKA_ART_SOURCES EXCLUDE REGEX "/ArtPreview\\.cpp$")
# Lettering draws its glyphs with the content tool's FreeType rasteriser. The library carries its
# own copy so that the unit tests and the preview link without the tool; in the tool itself the
# linker takes the tool's object first and never pulls this one.
list(APPEND NUBERUKA_ART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../FontRasterizer.cpp)
# One hash of the generators' sources (see ArtSourceHash.cmake), remade when any of them changes.
file(GLOB NUBERUKA_ART_HEADERS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.h)
set(NUBERUKA_ART_HASHED ${NUBERUKA_ART_SOURCES} ${NUBERUKA_ART_HEADERS} ${CMAKE_CURRENT_LIST_DIR}/../FontRasterizer.h)
set(NUBERUKA_ART_HASH_DIR ${CMAKE_CURRENT_BINARY_DIR}/art-generated)
set(NUBERUKA_ART_HASH_HEADER ${NUBERUKA_ART_HASH_DIR}/ArtSourceHash.h)
add_custom_command(
  OUTPUT ${NUBERUKA_ART_HASH_HEADER}
  COMMAND ${CMAKE_COMMAND} -DOUT=${NUBERUKA_ART_HASH_HEADER} "-DSOURCES=${NUBERUKA_ART_HASHED}"
          -P ${CMAKE_CURRENT_LIST_DIR}/ArtSourceHash.cmake
  DEPENDS ${NUBERUKA_ART_HASHED} ${CMAKE_CURRENT_LIST_DIR}/ArtSourceHash.cmake
  COMMENT "Hashing the picture and sound generators"
  VERBATIM)
add_library(nuberuka_art STATIC ${NUBERUKA_ART_SOURCES} ${NUBERUKA_ART_HASH_HEADER})
target_include_directories(nuberuka_art PRIVATE ${NUBERUKA_ART_HASH_DIR})
target_compile_features(nuberuka_art PUBLIC cxx_std_20)
target_compile_options(nuberuka_art PRIVATE -Wall -Wextra $<$<BOOL:${NUBERUKA_WERROR}>:-Werror>)
target_include_directories(nuberuka_art PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(nuberuka_art PUBLIC PkgConfig::NUBERUKA_ART_DEPS)

# A preview driver for working on the generators: builds pictures and sounds into a folder without
# the rest of the content tool. Not part of the normal build.
option(NUBERUKA_ART_PREVIEW "Build the art preview driver" OFF)
if(NUBERUKA_ART_PREVIEW)
  add_executable(nuberuka-art-preview ${CMAKE_CURRENT_LIST_DIR}/ArtPreview.cpp)
  target_compile_options(nuberuka-art-preview PRIVATE -Wall -Wextra $<$<BOOL:${NUBERUKA_WERROR}>:-Werror>)
  target_link_libraries(nuberuka-art-preview PRIVATE nuberuka_art)
endif()
