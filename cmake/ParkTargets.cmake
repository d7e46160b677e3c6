# Libraries and test executables are built from the source files found in their folders, so that
# adding a file needs no edit here.

# Our own libraries are linked whole: components, commands and settings register themselves from
# their own source files, which a plain static link would drop when nothing names them.
set(PARK_OWN_LIBRARIES json engine host foundation park app)

# park_link(TARGET SCOPE lib...): links lib..., our own static libraries whole.
function(park_link target scope)
  set(items "")
  foreach(lib ${ARGN})
    if(lib IN_LIST PARK_OWN_LIBRARIES AND TARGET ${lib})
      get_target_property(type ${lib} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND items "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
        continue()
      endif()
    endif()
    list(APPEND items ${lib})
  endforeach()
  target_link_libraries(${target} ${scope} ${items})
endfunction()

# park_library(NAME DIRS dir... [EXCLUDE dir...] [DEPS target...])
function(park_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    park_link(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    park_link(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# park_tests(NAME [LIBS target...] [LAUNCHER command...]): one GoogleTest executable from tests/NAME,
# linked to the library of the same name unless LIBS says otherwise, run through LAUNCHER when given
# (a virtual display). Nothing is made while the folder has no test.
function(park_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS;LAUNCHER" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_LIBS)
    set(ARG_LIBS ${name})
  endif()
  add_executable(${name}_tests ${sources})
  park_link(${name}_tests PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name}_tests PRIVATE PARK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${name}_tests> --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "PARK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
