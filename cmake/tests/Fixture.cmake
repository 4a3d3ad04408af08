# What every layout fixture does after its project(): the tree's build rules, then
# fixture_folders([ONE_TIER] folder...) adds the fixture's folders; with ONE_TIER its
# features all share the lowest tier, so that only the rule under test is broken.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/..)
include(Island)

macro(fixture_folders)
  cmake_parse_arguments(FIXTURE "ONE_TIER" "" "" ${ARGN})
  if(FIXTURE_ONE_TIER)
    list(APPEND ISLAND_FEATURE_TIER_FOLDERS features=feature.base)
  endif()
  foreach(folder IN LISTS FIXTURE_UNPARSED_ARGUMENTS)
    add_subdirectory(${folder})
  endforeach()
endmacro()
