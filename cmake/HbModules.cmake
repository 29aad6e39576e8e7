# hb_module(<target> [DIRS d1 d2 ...] [DEPS t1 ...] [PRIVATE_DEPS t1 ...])
# A static library made of every .cpp under the listed folders (relative to the
# calling CMakeLists). Include paths are rooted at the project, so headers are
# included as "engine/object/GameObject.h".
function(hb_module target)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT M_DIRS)
    set(M_DIRS .)
  endif()
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    # A folder that has no sources yet still yields a (empty) library.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "")
    set(srcs ${stub})
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY HB_MODULES ${target})
endfunction()

# hb_test_suite(<name> [DIRS d1 ...] LIBS t1 ...)
# One GoogleTest executable per suite; ctest runs each test in its own process.
function(hb_test_suite name)
  cmake_parse_arguments(T "" "" "DIRS;LIBS" ${ARGN})
  if(NOT T_DIRS)
    set(T_DIRS .)
  endif()
  set(srcs)
  foreach(d ${T_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    HB_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    HB_BINARY_DIR="${PROJECT_BINARY_DIR}"
    HB_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, in name order.
function(hb_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(c ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${c} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${c}/CMakeLists.txt)
      add_subdirectory(${c})
    endif()
  endforeach()
endfunction()

# hb_game_module(<name>): a top-level folder of the game itself, one static
# library of all its .cpp files. The game's subsystems call each other both
# ways, so every game library links every other (CMake repeats cyclic static
# libraries on the link line); `hb_game` is the umbrella the apps and tests link.
function(hb_game_module name)
  hb_module(${name} DIRS . DEPS engine platform)
  set_property(GLOBAL APPEND PROPERTY HB_GAME_MODULES ${name})
endfunction()

function(hb_link_game_modules)
  get_property(mods GLOBAL PROPERTY HB_GAME_MODULES)
  add_library(hb_game INTERFACE)
  foreach(a ${mods})
    target_link_libraries(hb_game INTERFACE ${a})
    # The cycle is long: a member pulled in on the last pass may still need
    # objects of a library already passed, so the group is repeated more often.
    set_property(TARGET ${a} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
    foreach(b ${mods})
      if(NOT a STREQUAL b)
        target_link_libraries(${a} PUBLIC ${b})
      endif()
    endforeach()
  endforeach()
endfunction()
