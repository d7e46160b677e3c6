# The pictures drawn from the icon set: the icon table (resources/SpriteIcons.json) names an icon of
# the set for each such sprite, and a script of ours writes each as an SVG file into the build's
# generated folder, which the picture loader reads after resources/. The set itself is an npm
# package that scripts/setup installs under build/icons; it is never kept in the repository.
if(NOT PARK_GENERATED_DIR)
  set(PARK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
endif()
set(PARK_ICON_SET ${CMAKE_SOURCE_DIR}/build/icons/node_modules/@iconify-json/fluent-emoji-flat/icons.json
    CACHE FILEPATH "The icon set's icons.json (installed by scripts/setup)")
find_program(PARK_NODE NAMES node nodejs REQUIRED)
set(PARK_ICON_TABLE ${CMAKE_SOURCE_DIR}/resources/SpriteIcons.json)
add_custom_command(OUTPUT ${PARK_GENERATED_DIR}/icons.stamp
  COMMAND ${PARK_NODE} ${CMAKE_SOURCE_DIR}/scripts/write_icons.mjs --table ${PARK_ICON_TABLE}
          --icons ${PARK_ICON_SET} --out ${PARK_GENERATED_DIR} --stamp ${PARK_GENERATED_DIR}/icons.stamp
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/write_icons.mjs ${PARK_ICON_TABLE} ${PARK_ICON_SET}
  COMMENT "Writing the pictures of the icon table" VERBATIM)
add_custom_target(park_icons ALL DEPENDS ${PARK_GENERATED_DIR}/icons.stamp)
add_dependencies(engine park_icons)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/engine/render/Pictures.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS PARK_PICTURES_DIR="${PARK_GENERATED_DIR}")
