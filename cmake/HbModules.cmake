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
  hb_map_project_libs(libs ${T_LIBS})
  target_link_libraries(${name} PRIVATE ${libs} GTest::gmock GTest::gtest_main)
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

# The test suites all link most of the project. Linked statically, each suite
# carries its own copy of the whole game (half a gigabyte with sanitizers and
# debug information), so a test tree needs tens of gigabytes and most of the
# build is spent linking. With HB_SHARED_TEST_LIBS every project library goes
# into one shared library that the suites and test fixtures link instead.
option(HB_SHARED_TEST_LIBS "Link test suites against one shared library of the project" ON)

function(hb_make_shared_project_library)
  if(NOT HB_SHARED_TEST_LIBS)
    return()
  endif()
  get_property(mods GLOBAL PROPERTY HB_MODULES)
  list(REMOVE_DUPLICATES mods)
  # Imported targets are scoped to the folder that found them; find them here too.
  find_package(PkgConfig REQUIRED)
  find_package(Threads REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(OpenSSL REQUIRED)
  find_package(CURL REQUIRED)
  find_package(ICU REQUIRED COMPONENTS uc i18n)
  find_package(fmt REQUIRED)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  set(stub ${CMAKE_BINARY_DIR}/hb_shared_empty.cpp)
  file(WRITE ${stub} "")
  add_library(hb_shared SHARED ${stub})
  target_include_directories(hb_shared PUBLIC ${PROJECT_SOURCE_DIR})
  # Every object of every project library goes in; the libraries themselves are
  # not link items, so nothing downstream links a second, static copy.
  set(archives)
  set(outside)
  foreach(m ${mods})
    list(APPEND archives $<TARGET_FILE:${m}>)
    target_compile_definitions(hb_shared PUBLIC $<TARGET_PROPERTY:${m},INTERFACE_COMPILE_DEFINITIONS>)
    get_target_property(deps ${m} INTERFACE_LINK_LIBRARIES)
    get_target_property(private_deps ${m} LINK_LIBRARIES)
    foreach(d ${deps} ${private_deps})
      if(d AND NOT d IN_LIST mods AND NOT d STREQUAL "engine" AND NOT d MATCHES "NOTFOUND|^::@")
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" d "${d}")
        list(APPEND outside ${d})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES outside)
  add_dependencies(hb_shared ${mods})
  # The archives are link options, not link items, so name them as inputs:
  # a changed library must relink the shared one.
  foreach(m ${mods})
    get_target_property(bdir ${m} BINARY_DIR)
    set_property(TARGET hb_shared APPEND PROPERTY LINK_DEPENDS ${bdir}/lib${m}.a)
  endforeach()
  target_link_options(hb_shared PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
  target_link_libraries(hb_shared PUBLIC ${outside})
  set_property(GLOBAL PROPERTY HB_SHARED_MODULES ${mods})
endfunction()

# hb_map_project_libs(<out> libs...): the given libraries, with every project
# library replaced by the shared one when the tests use it.
function(hb_map_project_libs out)
  get_property(mods GLOBAL PROPERTY HB_SHARED_MODULES)
  set(result)
  set(shared OFF)
  foreach(l ${ARGN})
    if(HB_SHARED_TEST_LIBS AND TARGET hb_shared AND (l IN_LIST mods OR l STREQUAL "hb_game" OR l STREQUAL "engine"))
      set(shared ON)
    else()
      list(APPEND result ${l})
    endif()
  endforeach()
  if(shared)
    list(PREPEND result hb_shared)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
