# Shared build rules: every folder is one library (shared in the sanitizer build) with its
# tests beside it.

find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)

# Generated code may eat memory; its compiles get a pool of their own.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS generated_pool=2)

set(ISLAND_WARNINGS -Wall -Wextra)
if(ISLAND_WERROR)
  list(APPEND ISLAND_WARNINGS -Werror)
endif()

set(ISLAND_SANITIZER_FLAGS)
if(ISLAND_SANITIZE)
  # GCC's maybe-uninitialized analysis gives false alarms inside the standard library
  # once sanitizers instrument it (std::regex, std::function).
  # UBSan's checks of every memory access (null, alignment, object size, pointer overflow)
  # cost a fifth of every compile; AddressSanitizer stops at a null or out-of-bounds access
  # anyway, so those are left to it. The arithmetic, conversion, bounds, return and dynamic
  # type checks stay.
  # AddressSanitizer's checks are calls into its runtime rather than code inlined at every
  # access (the same checks, a tenth less to compile, somewhat slower to run), and
  # functions carry no fake-stack code for use-after-return, which our runs leave off
  # (ASAN_OPTIONS detect_stack_use_after_return).
  set(ISLAND_SANITIZER_FLAGS -fsanitize=address,undefined
      -fno-sanitize=alignment,null,object-size,pointer-overflow -fno-sanitize-recover=all
      -fno-omit-frame-pointer -Wno-maybe-uninitialized
      --param=asan-instrumentation-with-call-threshold=0 --param=asan-use-after-return=0)
  add_link_options(-fsanitize=address,undefined)
  # Line tables are enough for sanitizer reports and keep objects small.
  string(REPLACE "-g" "-g1" CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
  set(CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG} -O1")
endif()

if(ISLAND_TSAN)
  # Boost.Asio fences its handlers; ThreadSanitizer does not model fences and warns.
  set(ISLAND_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer -Wno-maybe-uninitialized -Wno-tsan)
  add_link_options(-fsanitize=thread)
  string(REPLACE "-g" "-g1" CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG}")
  set(CMAKE_CXX_FLAGS_DEBUG "${CMAKE_CXX_FLAGS_DEBUG} -O1")
endif()

if(ISLAND_FUZZ)
  # Coverage for libFuzzer in every library the fuzz targets link.
  # clang 14 cannot compile coroutines with the function sanitizer (llvm #49689).
  set(ISLAND_SANITIZER_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Every test binary links most of the game: packed relative relocations and compressed
# debug sections make each a third smaller, and a build tree's binaries are most of its
# size. Both need a linker that knows them (GNU ld 2.38 and later); the loader reads
# packed relocations from glibc 2.36 on.
# lld links faster than GNU ld; it is used when the system has it (scripts/setup installs
# it). lld 14 only warns at -z pack-relative-relocs, hence the checks' fatal warnings, and
# its own --pack-dyn-relocs=relr leaves out the version glibc's loader then demands
# (binaries that do not start), so with it relocations stay unpacked.
# The release tree's programs are what a player runs, and what they load is resident
# memory. Linked plain, GNU ld did better than lld there: packed relocations (1.5 MB fewer
# of the client's pages) and the code that runs once at start-up (static constructors)
# and the code that seldom runs (cold parts) grouped apart from the rest, where lld
# interleaved them object by object (the client at rest 5 to 6 MB smaller). Ordered from a
# profile (below), lld lays out the code the boot and the frames at rest run in a few
# blocks of the file, which GNU ld 2.40 cannot (it has no ordering file), and keeps the
# start-up and cold sections apart too (-z keep-text-section-prefix), and from version 15
# on packs the relocations as GNU ld does (bench/README.md, "The boot's code together").
include(CheckLinkerFlag)
set(ISLAND_LINKER)
check_linker_flag(CXX "-fuse-ld=lld" ISLAND_LINKER_HAS_LLD)
if(ISLAND_LINKER_HAS_LLD AND NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  set(ISLAND_LINKER -fuse-ld=lld)
  add_link_options(${ISLAND_LINKER})
endif()
# The release tree's programs: every function and datum in a section of its own, so the
# link drops what nothing reaches and lays out the code in the order of
# cmake/link-order.txt (the functions a boot and frames at rest run, from
# scripts/link-order), the boot's code in a few blocks of the file instead of spread over
# most of it. ISLAND_RELEASE_LINK=plain links as before.
set(ISLAND_RELEASE_LINK ordered CACHE STRING "Release links: ordered (sections, lld's order) or plain")
set(ISLAND_LINK_ORDER_FILE ${CMAKE_CURRENT_LIST_DIR}/link-order.txt)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-ffunction-sections -fdata-sections)
  if(ISLAND_RELEASE_LINK STREQUAL "ordered")
    if(NOT ISLAND_LINKER_HAS_LLD)
      message(FATAL_ERROR "ISLAND_RELEASE_LINK=ordered needs lld (scripts/setup installs it)")
    endif()
    # lld 15 and later pack the relative relocations in the form glibc loads (lld 14
    # cannot): a newer one is used when the system has it (scripts/setup installs it).
    find_program(ISLAND_LLD_PACKING NAMES ld.lld-19 ld.lld-18 ld.lld-17 ld.lld-16 ld.lld-15)
    set(ISLAND_LINKER -fuse-ld=lld)
    if(ISLAND_LLD_PACKING)
      file(REAL_PATH ${ISLAND_LLD_PACKING} lld_path)
      get_filename_component(lld_dir ${lld_path} DIRECTORY)
      set(ISLAND_LINKER -B${lld_dir} -fuse-ld=lld)
    endif()
    add_link_options(${ISLAND_LINKER} -Wl,--gc-sections -Wl,--icf=safe -Wl,-z,keep-text-section-prefix
                     -Wl,--symbol-ordering-file=${ISLAND_LINK_ORDER_FILE} -Wl,--no-warn-symbol-ordering)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ISLAND_LINK_ORDER_FILE})
  else()
    add_link_options(-Wl,--gc-sections)
  endif()
endif()
foreach(flag "-Wl,-z,pack-relative-relocs" "-Wl,--compress-debug-sections=zlib")
  string(MAKE_C_IDENTIFIER "ISLAND_LINKER${ISLAND_LINKER}_HAS${flag}" var)
  check_linker_flag(CXX "${ISLAND_LINKER};-Wl,--fatal-warnings;${flag}" ${var})
  if(${var})
    add_link_options(${flag})
  endif()
endforeach()

# The sanitizer build (the one the tests use) links the game's libraries shared: each of
# its many test binaries would otherwise carry its own copy of most of the game, which
# made a build tree mostly test binaries and their links most of an incremental build.
if(ISLAND_SANITIZE)
  set(ISLAND_LIBRARY_TYPE SHARED)
  # A library that uses another it does not declare fails to link.
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,defs")
else()
  set(ISLAND_LIBRARY_TYPE STATIC)
endif()

# Unity builds (ISLAND_UNITY): a target's sources compile ISLAND_UNITY_BATCH at a time as
# one unit, so the headers they share (GoogleTest's precompiled, the engine's, core's,
# the schemas') are parsed once a batch instead of once a file, and the inline and template
# code they share is generated once a batch. With the precompiled headers parsing is cheap;
# the code generation is what a larger batch saves (two units of four merged cost about a
# quarter less). A batch is kept small enough that no unit goes over the 30-second budget.
# Sources that cannot share a unit with others (a name of the same anonymous namespace
# as another file's, a macro that leaks) are named here, relative to the checkout, and
# compile alone; a per-source option or define keeps a file alone too.
set(ISLAND_UNITY_BATCH 8 CACHE STRING "Sources per unit of a unity build")
include(UnityAlone)
function(island_unity target)
  if(NOT ISLAND_UNITY)
    return()
  endif()
  set(batch ${ISLAND_UNITY_BATCH})
  if(DEFINED ISLAND_UNITY_BATCH_${target})
    set(batch ${ISLAND_UNITY_BATCH_${target}})
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  # GCC takes a source included into a unit for a header, and a template of a header
  # instantiated with one of its anonymous-namespace types for a linkage fault.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  set_property(GLOBAL APPEND PROPERTY ISLAND_UNITY_TARGETS ${target})
endfunction()
# Once the tree is configured, so sources added to a target after it was made count too.
function(island_unity_alone)
  get_property(targets GLOBAL PROPERTY ISLAND_UNITY_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      get_filename_component(full ${source} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${full})
      if(relative IN_LIST ISLAND_UNITY_ALONE)
        set_source_files_properties(${full} DIRECTORY ${dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL island_unity_alone)

# Flags for code we write (not for generated sources).
function(island_own_flags target)
  target_compile_options(${target} PRIVATE ${ISLAND_WARNINGS} ${ISLAND_SANITIZER_FLAGS})
endfunction()

include(Layers)
include(EndToEnd)

# Every library, executable and test binary of ours gets its folder's layer; the links
# are checked once the whole tree is configured, so a link added later (by name, or
# with target_link_libraries after the call) is checked too.
# A target only the tests need: left out of the default target when ISLAND_TESTS is off.
function(island_test_only target)
  if(NOT ISLAND_TESTS)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

function(island_declare_layer target)
  cmake_parse_arguments(ARG "TEST" "LAYER" "" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  island_layer_of_path(layer "${folder}")
  if(NOT layer)
    message(FATAL_ERROR "${target}: ${folder}/ has no layer; add it to ISLAND_LAYER_FOLDERS (cmake/Layers.cmake)")
  endif()
  if(ARG_LAYER AND NOT ARG_LAYER STREQUAL layer)
    message(FATAL_ERROR "${target}: declared layer ${ARG_LAYER}, but ${folder}/ is layer ${layer}")
  endif()
  # Tests and fixtures take their folder's tier like its library.
  set(tier "")
  if(layer STREQUAL ISLAND_TIERED_LAYER)
    island_feature_tier_of_path(tier "${folder}")
    if(NOT tier)
      message(FATAL_ERROR "${target}: ${folder}/ has no feature tier; add its first-level folder to ISLAND_FEATURE_TIER_FOLDERS (cmake/Layers.cmake)")
    elseif(NOT tier IN_LIST ISLAND_FEATURE_TIERS)
      message(FATAL_ERROR "${target}: ${folder}/ is given tier ${tier}, which is not in ISLAND_FEATURE_TIERS (cmake/Layers.cmake)")
    endif()
  endif()
  set_target_properties(${target} PROPERTIES ISLAND_LAYER ${layer} ISLAND_TIER "${tier}" ISLAND_TEST ${ARG_TEST})
  if(ARG_TEST)
    island_test_only(${target})
  endif()
  set_property(GLOBAL APPEND PROPERTY ISLAND_LAYERED_TARGETS ${target})
  add_dependencies(${target} island_layout)
endfunction()

function(island_check_layers)
  get_property(targets GLOBAL PROPERTY ISLAND_LAYERED_TARGETS)
  set(errors "")
  foreach(target IN LISTS targets)
    get_target_property(layer ${target} ISLAND_LAYER)
    get_target_property(is_test ${target} ISLAND_TEST)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(dep IN LISTS links)
      if(NOT TARGET "${dep}")
        continue()
      endif()
      get_target_property(dep_layer ${dep} ISLAND_LAYER)
      if(NOT dep_layer)
        continue()  # third-party
      endif()
      island_layer_allows(ok ${layer} ${dep_layer} ${is_test})
      if(NOT ok)
        string(REPLACE ";" " " uses "${ISLAND_LAYER_USES_${layer}}")
        string(APPEND errors "  ${target} (layer ${layer}) may not link ${dep} (layer ${dep_layer}), as ${layer} uses only: ${uses}\n")
        continue()
      endif()
      get_target_property(tier ${target} ISLAND_TIER)
      get_target_property(dep_tier ${dep} ISLAND_TIER)
      island_feature_tier_allows(ok "${tier}" "${dep_tier}")
      if(NOT ok)
        string(APPEND errors "  ${target} (tier ${tier}) may not link ${dep} (tier ${dep_tier}), a higher feature tier\n")
      endif()
    endforeach()
  endforeach()
  if(errors)
    message(FATAL_ERROR "Links that reach up a layer or a feature tier (cmake/Layers.cmake):\n${errors}")
  endif()
endfunction()
# island_base_fixture(library support): every test binary and fixture library that links
# `library`, directly or through the libraries it links, links `support` too, the
# out-of-line code of the fixture most tests of the code above `library` derive from
# (the request layer's, the activity centre's), so no module has to name the whole chain.
# Linked when the tree is configured, before the layer check, and only where the layers
# allow it.
function(island_base_fixture library support)
  set_property(GLOBAL APPEND PROPERTY ISLAND_BASE_FIXTURES "${library}=${support}")
endfunction()
function(island_link_base_fixtures)
  get_property(fixtures GLOBAL PROPERTY ISLAND_BASE_FIXTURES)
  get_property(users GLOBAL PROPERTY ISLAND_FIXTURE_USERS)
  foreach(target IN LISTS users)
    # The libraries the target links, through the ones they pass on.
    get_target_property(pending ${target} LINK_LIBRARIES)
    set(seen)
    while(pending)
      list(POP_FRONT pending dep)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
      if(dep IN_LIST seen OR NOT TARGET "${dep}")
        continue()
      endif()
      get_target_property(imported ${dep} IMPORTED)
      if(imported)
        continue()
      endif()
      list(APPEND seen ${dep})
      get_target_property(more ${dep} INTERFACE_LINK_LIBRARIES)
      if(more)
        list(APPEND pending ${more})
      endif()
    endwhile()
    get_target_property(layer ${target} ISLAND_LAYER)
    get_target_property(type ${target} TYPE)
    foreach(entry IN LISTS fixtures)
      string(REPLACE "=" ";" pair "${entry}")
      list(GET pair 0 library)
      list(GET pair 1 support)
      if(support STREQUAL target OR NOT library IN_LIST seen OR support IN_LIST seen OR NOT TARGET ${support})
        continue()
      endif()
      get_target_property(support_layer ${support} ISLAND_LAYER)
      island_layer_allows(ok ${layer} ${support_layer} TRUE)
      if(NOT ok)
        continue()
      endif()
      get_target_property(tier ${target} ISLAND_TIER)
      get_target_property(support_tier ${support} ISLAND_TIER)
      island_feature_tier_allows(ok "${tier}" "${support_tier}")
      if(NOT ok)
        continue()
      endif()
      if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE ${support})
      else()
        target_link_libraries(${target} PUBLIC ${support})
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL island_link_base_fixtures)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL island_check_layers)

# The layout check (cmake/LayoutCheck.cpp) runs at the start of every build, before
# anything of ours compiles: it reads every source file's includes (quoted, angle-bracket
# and relative alike) against the description written here once the tree is configured:
# the layers, the modules with their PUBLIC headers and the links between libraries.
set(ISLAND_LAYOUT_FILE ${CMAKE_BINARY_DIR}/layout.txt)
# A tree may use a checker built elsewhere (the layout tests' small fixture trees take the
# project's own rather than compiling it again for each).
set(ISLAND_LAYOUT_CHECK_PROGRAM "" CACHE FILEPATH "a built layout checker to use instead of building one")
if(ISLAND_LAYOUT_CHECK_PROGRAM)
  add_executable(island_layout_check IMPORTED)
  set_target_properties(island_layout_check PROPERTIES IMPORTED_LOCATION ${ISLAND_LAYOUT_CHECK_PROGRAM})
else()
  add_executable(island_layout_check ${CMAKE_CURRENT_LIST_DIR}/LayoutCheck.cpp)
  target_compile_options(island_layout_check PRIVATE -O1 -g0 ${ISLAND_WARNINGS})
endif()
add_custom_target(island_layout COMMAND island_layout_check ${ISLAND_LAYOUT_FILE} VERBATIM)

function(island_write_layout)
  set(text "root ${CMAKE_SOURCE_DIR}\n")
  foreach(layer IN LISTS ISLAND_LAYERS)
    string(REPLACE ";" " " uses "${ISLAND_LAYER_USES_${layer}}")
    string(APPEND text "layer ${layer} ${uses}\n")
  endforeach()
  foreach(entry IN LISTS ISLAND_LAYER_FOLDERS)
    string(REPLACE "=" " " pair "${entry}")
    string(APPEND text "folder ${pair}\n")
  endforeach()
  string(REPLACE ";" " " tiers "${ISLAND_FEATURE_TIERS}")
  string(APPEND text "tiers ${ISLAND_TIERED_LAYER} ${tiers}\n")
  foreach(entry IN LISTS ISLAND_FEATURE_TIER_FOLDERS)
    string(REPLACE "=" " " pair "${entry}")
    string(APPEND text "tier ${pair}\n")
  endforeach()
  get_property(modules GLOBAL PROPERTY ISLAND_MODULE_FOLDERS)
  foreach(folder IN LISTS modules)
    get_property(headers GLOBAL PROPERTY ISLAND_MODULE_PUBLIC_${folder})
    string(REPLACE ";" " " headers "${headers}")
    string(APPEND text "module ${folder} ${headers}\n")
  endforeach()
  get_property(targets GLOBAL PROPERTY ISLAND_LAYERED_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(is_test ${target} ISLAND_TEST)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(is_test)
      continue()
    endif()
    # Where it is made: the cycle rule follows a library's links to its folder.
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
    string(APPEND text "target ${target} ${folder}\n")
    if(NOT links)
      continue()
    endif()
    foreach(dep IN LISTS links)
      if(TARGET "${dep}")
        get_target_property(dep_layer ${dep} ISLAND_LAYER)
        if(dep_layer)
          string(APPEND text "link ${target} ${dep}\n")
        endif()
      endif()
    endforeach()
  endforeach()
  # Rewritten only when it changed, so an unchanged tree does not look changed.
  file(WRITE ${ISLAND_LAYOUT_FILE}.new "${text}")
  file(COPY_FILE ${ISLAND_LAYOUT_FILE}.new ${ISLAND_LAYOUT_FILE} ONLY_IF_DIFFERENT)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL island_write_layout)

# Libraries of the sanitizer tree precompile the headers most of their sources include: a
# feature's or screen's unit spent about 40 % of its compile parsing the standard library,
# nlohmann/json, the schemas, the engine and core again. One header per group of layers, so
# a library is only given headers of layers it may use; the other trees (release included)
# compile without them and so still show a source that forgets an include.
set(ISLAND_CORE_PCH_HEADERS
  <algorithm> <any> <chrono> <cmath> <cstdint> <functional> <map> <memory> <mutex> <optional>
  <set> <sstream> <string> <string_view> <unordered_map> <utility> <vector> <nlohmann/json.hpp>
  <interface.pb.h> <table.pb.h> <enum.pb.h>
  <engine/GameObject.h> <engine/Transform.h> <engine/Time.h>
  <core/Services.h> <core/EventCenter.h> <core/KTDebug.h> <core/CoroutineProxy.h> <core/Language.h>
  <core/EventNames.h> <core/UserData.h> <core/StringUtils.h>)
set(ISLAND_UPPER_PCH_HEADERS ${ISLAND_CORE_PCH_HEADERS}
  <engine/ui/Text.h> <engine/ui/Selectable.h> <engine/ui/Graphic.h> <engine/ui/RectTransform.h>
  <engine/ui/Canvas.h> <engine/ui/Layout.h> <engine/anim/Animator.h> <engine/anim/Tween.h>
  <engine/assets/Prefab.h> <state/Global.h> <state/GameStateUtils.h> <assets/TopTip.h>
  <assets/AudioPlayer.h> <net/HTTP.h> <ui/WindowManager.h>)
set(ISLAND_LIBRARY_PCH_core core)
set(ISLAND_LIBRARY_PCH_net core)
set(ISLAND_LIBRARY_PCH_state core)
set(ISLAND_LIBRARY_PCH_assets core)
set(ISLAND_LIBRARY_PCH_tools core)
set(ISLAND_LIBRARY_PCH_ui upper)
set(ISLAND_LIBRARY_PCH_feature upper)
set(ISLAND_LIBRARY_PCH_screens upper)
set(ISLAND_LIBRARY_PCH_client upper)
# The schemas' include folders for a precompiled header's target, and their generation
# before it: not their libraries, which would make every user of the header wait for them.
function(island_schema_includes target)
  foreach(schema pb_interface pb_table)
    if(TARGET ${schema})
      target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:${schema},INTERFACE_INCLUDE_DIRECTORIES>)
      add_dependencies(${target} ${schema})
    endif()
  endforeach()
endfunction()
function(island_library_pch target)
  if(NOT ISLAND_SANITIZE)
    return()
  endif()
  get_target_property(layer ${target} ISLAND_LAYER)
  set(group ${ISLAND_LIBRARY_PCH_${layer}})
  if(NOT group)
    return()
  endif()
  set(pch island_${group}_library_pch)
  if(NOT TARGET ${pch})
    string(TOUPPER ${group} upper_group)
    add_library(${pch} OBJECT ${ISLAND_TEST_PCH_SOURCE})
    target_include_directories(${pch} PRIVATE ${PROJECT_SOURCE_DIR})
    island_schema_includes(${pch})
    set_target_properties(${pch} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    island_own_flags(${pch})
    target_compile_options(${pch} PRIVATE -pthread)
    target_precompile_headers(${pch} PRIVATE ${ISLAND_${upper_group}_PCH_HEADERS})
    island_uncached_pch(${pch})
    add_dependencies(${pch} island_layout)
  endif()
  # -pthread defines a macro; a precompiled header is only used with the same ones.
  target_compile_options(${target} PRIVATE -pthread)
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# island_library(name [LAYER layer] SOURCES a.cpp b.cpp DEPS lib... [PRIVATE_DEPS lib...])
# LAYER, when given, must be the folder's layer (cmake/Layers.cmake).
function(island_library name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} ${ISLAND_LIBRARY_TYPE} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  island_own_flags(${name})
  island_unity(${name})
  island_declare_layer(${name} LAYER "${ARG_LAYER}")
  island_library_pch(${name})
endfunction()

# Test code: the sanitizers without optimisation (the library code under test keeps -O1,
# where the sanitizers' cost is worth it; a test body is compiled far more often than run).
function(island_test_flags target)
  island_own_flags(${target})
  # Some libraries pass -pthread on to their users (RE2's pkg-config flags); a precompiled
  # header is only used by compiles with the same defines, so every test compile has it.
  target_compile_options(${target} PRIVATE -pthread)
  if(ISLAND_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# island_beast_sources(file...) in the folder that builds them: sources that are mostly
# instantiations of Boost.Beast's HTTP and WebSocket operations compile without
# optimisation under the sanitizers, as test code does. Optimising those instantiations
# costs more than a minute per file; the sanitizers check them as well without it.
function(island_beast_sources)
  if(ISLAND_SANITIZE)
    # Without optimisation they cannot use the library's precompiled header.
    set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTIES COMPILE_OPTIONS -O0
                                SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# One precompiled header for every test binary: GoogleTest, GoogleMock and the standard
# headers most tests use. Built once with the test flags and reused by each binary.
set(ISLAND_TEST_PCH_SOURCE ${CMAKE_CURRENT_LIST_DIR}/TestPch.cpp)
set(ISLAND_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ISLAND_TEST_PCH_HEADERS
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <any> <chrono> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional> <set>
  <sstream> <string> <string_view> <unordered_map> <utility> <vector>)
add_library(island_test_pch OBJECT ${ISLAND_TEST_PCH_SOURCE})
island_test_only(island_test_pch)
target_link_libraries(island_test_pch PRIVATE GTest::gtest GTest::gmock)
island_test_flags(island_test_pch)
target_precompile_headers(island_test_pch PRIVATE ${ISLAND_TEST_PCH_HEADERS})
# The compiler cache has served a precompiled header made from an older version of a
# header it includes, which then clashed with the header itself: precompiled headers are
# always compiled, never taken from the cache (there are only a few of them).
function(island_uncached_pch target)
  set(launcher "")
  if(ISLAND_COMPILE_TIMES)
    set(launcher ${PROJECT_SOURCE_DIR}/scripts/compile-cpu ${CMAKE_BINARY_DIR}/compile-cpu.log)
  endif()
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
endfunction()
island_uncached_pch(island_test_pch)
# After the layout check as everything of ours: a tree that breaks a rule stops at once.
add_dependencies(island_test_pch island_layout)

# Tests of the ui, the features, the screens, the client and the programs: the common test
# header with the headers their libraries precompile as well (ISLAND_UPPER_PCH_HEADERS),
# which those tests parsed again in every unit (a third of such a unit's compile). Tests of
# the lower layers keep the plain one: they may not use those headers.
set(ISLAND_UPPER_TEST_LAYERS ui feature screens client apps)
function(island_default_test_pch out)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  island_layer_of_path(layer "${folder}")
  if(NOT layer IN_LIST ISLAND_UPPER_TEST_LAYERS)
    set(${out} island_test_pch PARENT_SCOPE)
    return()
  endif()
  if(NOT TARGET island_upper_test_pch)
    add_library(island_upper_test_pch OBJECT ${ISLAND_TEST_PCH_SOURCE})
    island_test_only(island_upper_test_pch)
    target_link_libraries(island_upper_test_pch PRIVATE GTest::gtest GTest::gmock)
    target_include_directories(island_upper_test_pch PRIVATE ${PROJECT_SOURCE_DIR})
    island_schema_includes(island_upper_test_pch)
    island_test_flags(island_upper_test_pch)
    target_precompile_headers(island_upper_test_pch PRIVATE ${ISLAND_TEST_PCH_HEADERS} ${ISLAND_UPPER_PCH_HEADERS})
    island_uncached_pch(island_upper_test_pch)
    add_dependencies(island_upper_test_pch island_layout)
  endif()
  set(${out} island_upper_test_pch PARENT_SCOPE)
endfunction()

# The common test header with what tests that sign in against the devserver parse
# before their first line: the game's schemas, nlohmann/json, the devserver's headers and
# the engine's fixtures. One precompiled header for all of them (the client's tests and
# the features' that talk to the devserver, island_module SERVER_TEST_PCH): the schemas'
# generated headers alone cost more to parse than most test files, and one shared header
# costs a single compile however many modules use it. Made by the first module asking.
set(ISLAND_SERVER_TEST_PCH_HEADERS
  <interface.pb.h> <table.pb.h> <nlohmann/json.hpp>
  <tools/devserver/AccountLogin.h> <tools/devserver/ConfigCdn.h> <tools/devserver/Features.h>
  <tools/devserver/GameApi.h> <tools/devserver/LanguageCdn.h> <tools/devserver/PushServer.h>
  <tools/devserver/Server.h> <tools/devserver/TlsFront.h>
  <core/tests/CoreFakes.h> <engine/tests/EngineFixture.h>)
function(island_server_test_pch out)
  if(NOT TARGET island_server_test_pch)
    find_package(nlohmann_json REQUIRED)
    add_library(island_server_test_pch OBJECT ${ISLAND_TEST_PCH_SOURCE})
    island_test_only(island_server_test_pch)
    target_link_libraries(island_server_test_pch PRIVATE devserver pb_interface pb_table core
                          nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
    island_test_flags(island_server_test_pch)
    # Its users are all tests of the features and the client.
    target_precompile_headers(island_server_test_pch PRIVATE ${ISLAND_TEST_PCH_HEADERS} ${ISLAND_SERVER_TEST_PCH_HEADERS}
                              ${ISLAND_UPPER_PCH_HEADERS})
    island_uncached_pch(island_server_test_pch)
  endif()
  set(${out} island_server_test_pch PARENT_SCOPE)
endfunction()

# island_tests(module [TARGET name] SOURCES t1.cpp ... DEPS lib...)
# One test binary per module (or several, named by TARGET); each test is labelled
# with the module's name, so `ctest -L module` runs them.
function(island_tests module)
  cmake_parse_arguments(ARG "" "TARGET;PCH" "SOURCES;DEPS" ${ARGN})
  set(target ${module}_tests)
  if(ARG_TARGET)
    set(target ${ARG_TARGET})
  endif()
  island_default_test_pch(pch)
  if(ARG_PCH)
    set(pch ${ARG_PCH})
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  island_test_flags(${target})
  target_precompile_headers(${target} REUSE_FROM ${pch})
  island_unity(${target})
  island_declare_layer(${target} TEST)
  set_property(GLOBAL APPEND PROPERTY ISLAND_FIXTURE_USERS ${target})
  island_test_batches(${target} ${module})
endfunction()

# A test binary's tests go to ctest a batch at a time (cmake/TestBatches.cmake says why):
# at most ISLAND_TEST_BATCH tests of one suite a process, named after the suite. A suite
# whose tests are long is listed in the binary's ISLAND_SUITE_BATCH property as
# "Suite=N", N tests a process (with 1, each under its full name).
# Listed as each binary is linked, in parallel with the build: listed when ctest starts,
# the 300-odd binaries ran one after another for minutes before the first test.
set(ISLAND_TEST_BATCH 8 CACHE STRING "Tests of one suite run in one process")
function(island_test_batches target label)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(tests_file "${base}_batches.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS "${tests_file}"
    COMMAND "${CMAKE_COMMAND}"
            -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
            -D "TEST_LABELS=${label}"
            -D "TEST_BATCH=${ISLAND_TEST_BATCH}"
            -D "TEST_SUITE_BATCH=$<TARGET_PROPERTY:${target},ISLAND_SUITE_BATCH>"
            -D "TEST_DISCOVERY_TIMEOUT=60"
            -D "CTEST_FILE=${tests_file}"
            -P "${ISLAND_CMAKE_DIR}/TestBatches.cmake"
    VERBATIM)
  # The list is made again when the script that makes it changes.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${ISLAND_CMAKE_DIR}/TestBatches.cmake")
  file(WRITE "${base}_include.cmake"
    "if(EXISTS \"${tests_file}\")\n"
    "  include(\"${tests_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# island_test_support(name SOURCES fixture.cpp ... DEPS lib... [PCH pch])
# A fixture's out-of-line code, compiled once for every test binary that links it rather
# than once per test file: a fixture whose set-up lives in its header has every file that
# includes it generate the whole chain of base fixtures' set-ups again.
function(island_test_support name)
  cmake_parse_arguments(ARG "" "PCH" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} GTest::gtest GTest::gmock)
  island_test_flags(${name})
  island_default_test_pch(pch)
  if(ARG_PCH)
    set(pch ${ARG_PCH})
  endif()
  target_precompile_headers(${name} REUSE_FROM ${pch})
  island_declare_layer(${name} TEST)
  set_property(GLOBAL APPEND PROPERTY ISLAND_FIXTURE_USERS ${name})
endfunction()

# island_module(name [LAYER layer] DEPS ... [PRIVATE_DEPS ...] [TEST_DEPS ...]
#               [PUBLIC header...] [FIXTURE_DEFINE NAME] [SERVER_TEST_PCH | TEST_PCH <header>...]
#               [TEST_SUPPORT tests/fixture.cpp...])
# A folder's library from its *.cpp, and its tests: tests/*.cpp as <name>_tests and each
# subfolder tests/<group>/ as <name>_<group>_tests, so groups build in parallel; every
# test carries the label <name>. FIXTURE_DEFINE gives each group binary NAME="<its
# folder>". SERVER_TEST_PCH: the tests use the shared precompiled header of the schemas
# and the devserver (island_server_test_pch). TEST_SUPPORT: fixture sources (relative to
# the folder, not tests themselves) built once as <name>_test_support, which every test
# binary of the module links and other modules' tests may name in their TEST_DEPS.
function(island_module name)
  cmake_parse_arguments(ARG "SERVER_TEST_PCH" "LAYER;FIXTURE_DEFINE" "DEPS;PRIVATE_DEPS;TEST_DEPS;TEST_PCH;PUBLIC;TEST_SUPPORT" ${ARGN})
  # PUBLIC: the headers (names or globs, relative to the folder) that other features and
  # their screens may include; the layout check refuses any other header of the folder.
  file(RELATIVE_PATH module_folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(public_headers)
  foreach(pattern IN LISTS ARG_PUBLIC)
    file(GLOB matched RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    if(NOT matched)
      message(FATAL_ERROR "${name}: PUBLIC ${pattern} matches no file in ${module_folder}/")
    endif()
    list(APPEND public_headers ${matched})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ISLAND_MODULE_FOLDERS ${module_folder})
  set_property(GLOBAL PROPERTY ISLAND_MODULE_PUBLIC_${module_folder} ${public_headers})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  island_library(${name} LAYER "${ARG_LAYER}" SOURCES ${sources} DEPS ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
  # The composition root links every screen library, so a new screen folder needs no
  # edit in client/.
  get_target_property(module_layer ${name} ISLAND_LAYER)
  if(module_layer STREQUAL "screens")
    set_property(GLOBAL APPEND PROPERTY ISLAND_SCREEN_LIBRARIES ${name})
  endif()

  # TEST_PCH headers (in <...> form, so worktrees share cached compiles) join the common
  # test header in a precompiled header of the module's own: for tests whose fixture or
  # generated schemas cost more to parse than the test itself.
  island_default_test_pch(pch)
  if(ARG_SERVER_TEST_PCH)
    island_server_test_pch(pch)
  elseif(ARG_TEST_PCH)
    set(headers ${ISLAND_TEST_PCH_HEADERS})
    if(pch STREQUAL "island_upper_test_pch")
      list(APPEND headers ${ISLAND_UPPER_PCH_HEADERS})
    endif()
    set(pch ${name}_test_pch)
    add_library(${pch} OBJECT ${ISLAND_TEST_PCH_SOURCE})
    target_link_libraries(${pch} PRIVATE ${name} ${ARG_PRIVATE_DEPS} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock)
    island_schema_includes(${pch})
    island_test_flags(${pch})
    island_declare_layer(${pch} TEST)
    target_precompile_headers(${pch} PRIVATE ${headers} ${ARG_TEST_PCH})
    island_uncached_pch(${pch})
  endif()

  set(support)
  set(test_deps ${name} ${ARG_PRIVATE_DEPS} ${ARG_TEST_DEPS})
  foreach(source IN LISTS ARG_TEST_SUPPORT)
    list(APPEND support ${CMAKE_CURRENT_SOURCE_DIR}/${source})
  endforeach()
  if(support)
    island_test_support(${name}_test_support SOURCES ${support} DEPS ${test_deps} PCH ${pch})
    if(ARG_FIXTURE_DEFINE)
      # The fixture's own folder is a level above the groups' whose depth its paths assume:
      # any group's folder leads to the same files.
      file(GLOB group_dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/tests/*)
      foreach(dir IN LISTS group_dirs)
        if(IS_DIRECTORY ${dir})
          target_compile_definitions(${name}_test_support PRIVATE ${ARG_FIXTURE_DEFINE}="${dir}")
          break()
        endif()
      endforeach()
    endif()
    list(APPEND test_deps ${name}_test_support)
  endif()

  file(GLOB top_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(support AND top_tests)
    list(REMOVE_ITEM top_tests ${support})
  endif()
  if(top_tests)
    island_tests(${name} SOURCES ${top_tests} DEPS ${test_deps} PCH ${pch})
  endif()
  file(GLOB test_dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/tests/*)
  foreach(dir IN LISTS test_dirs)
    if(IS_DIRECTORY ${dir})
      get_filename_component(group ${dir} NAME)
      file(GLOB group_tests CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(support AND group_tests)
        list(REMOVE_ITEM group_tests ${support})
      endif()
      if(group_tests)
        island_tests(${name} TARGET ${name}_${group}_tests SOURCES ${group_tests} DEPS ${test_deps} PCH ${pch})
        if(ARG_FIXTURE_DEFINE)
          target_compile_definitions(${name}_${group}_tests PRIVATE ${ARG_FIXTURE_DEFINE}="${dir}")
        endif()
      endif()
    endif()
  endforeach()
endfunction()

# island_executable(name SOURCES ... DEPS ...)
function(island_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  island_own_flags(${name})
  island_declare_layer(${name})
  if(CMAKE_BUILD_TYPE STREQUAL "Release" AND ISLAND_RELEASE_LINK STREQUAL "ordered")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${ISLAND_LINK_ORDER_FILE})
  endif()
endfunction()

# island_proto_library(name ROOT dir FILES rel/a.proto ... [DEPS proto_lib...] [READS])
# Generates C++ for .proto files that sit under ROOT (the proto path), so a file at
# ROOT/pivotra/enum.proto is imported as "pivotra/enum.proto" and included as
# "pivotra/enum.pb.h". Generated code builds without sanitizers or debug info.
# READS: with ISLAND_FIELD_READS, every getter notes its field for the reply check
# (proto/FieldReads.h, proto/reads/); the library must link pb_core.
find_package(Protobuf REQUIRED)
function(island_proto_library name)
  cmake_parse_arguments(ARG "READS" "ROOT" "FILES;DEPS" ${ARGN})
  set(reads_args)
  set(reads_deps)
  if(ARG_READS AND ISLAND_FIELD_READS)
    set(reads_args --plugin=protoc-gen-fieldreads=$<TARGET_FILE:proto_field_reads> --fieldreads_out=${CMAKE_CURRENT_BINARY_DIR}/gen)
    set(reads_deps proto_field_reads)
  endif()
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/gen)
  set(import_paths -I${ARG_ROOT})
  # Generated code depends on what it imports, so every step depends on every schema
  # of this library and of the libraries it builds on.
  set(all_schemas)
  foreach(file IN LISTS ARG_FILES)
    list(APPEND all_schemas ${ARG_ROOT}/${file})
  endforeach()
  foreach(dep IN LISTS ARG_DEPS)
    get_target_property(dep_root ${dep} ISLAND_PROTO_ROOT)
    get_target_property(dep_schemas ${dep} ISLAND_PROTO_SCHEMAS)
    list(APPEND import_paths -I${dep_root})
    list(APPEND all_schemas ${dep_schemas})
  endforeach()
  set(sources)
  foreach(file IN LISTS ARG_FILES)
    string(REGEX REPLACE "\\.proto$" "" base ${file})
    set(cc ${gen}/${base}.pb.cc)
    set(h ${gen}/${base}.pb.h)
    add_custom_command(
      OUTPUT ${cc} ${h}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}
      COMMAND protobuf::protoc ${import_paths} --cpp_out=${gen} ${reads_args} ${ARG_ROOT}/${file}
      DEPENDS ${all_schemas} protobuf::protoc ${reads_deps}
      COMMENT "protoc ${file}"
      VERBATIM)
    list(APPEND sources ${cc})
  endforeach()
  add_library(${name} ${ISLAND_LIBRARY_TYPE} ${sources})
  target_include_directories(${name} SYSTEM PUBLIC ${gen})
  target_link_libraries(${name} PUBLIC protobuf::libprotobuf ${ARG_DEPS})
  # Optimising the interface and table schemas' generated code doubles their compile time
  # (about 50 s each) for parsing speed the sanitizer build has no use for.
  if(ISLAND_SANITIZE)
    target_compile_options(${name} PRIVATE -O0 -g0 -w)
  else()
    target_compile_options(${name} PRIVATE -O1 -g0 -w)
  endif()
  set_target_properties(${name} PROPERTIES JOB_POOL_COMPILE generated_pool ISLAND_PROTO_ROOT ${ARG_ROOT}
                        ISLAND_PROTO_SCHEMAS "${all_schemas}")
  island_declare_layer(${name})
endfunction()
