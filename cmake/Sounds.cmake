# Sound: SDL's mixer plays the clips, which a script of ours (standard-library Python) synthesises
# into the build's generated folder, read after resources/; they are never kept in the repository.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_link_libraries(engine PUBLIC PkgConfig::SDL2_MIXER)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(NOT PARK_GENERATED_DIR)
  set(PARK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
endif()
file(GLOB PARK_ANIMAL_TEMPLATES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/Animals/*.template.json)
add_custom_command(OUTPUT ${PARK_GENERATED_DIR}/clips.stamp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/make_clips.py --out ${PARK_GENERATED_DIR}
          --stamp ${PARK_GENERATED_DIR}/clips.stamp
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make_clips.py ${PARK_ANIMAL_TEMPLATES}
  COMMENT "Synthesising the game's clips" VERBATIM)
add_custom_target(park_clips ALL DEPENDS ${PARK_GENERATED_DIR}/clips.stamp)
add_dependencies(engine park_clips)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/engine/audio/AudioClip.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS PARK_GENERATED_DIR="${PARK_GENERATED_DIR}")
