# Shared build rules: every folder is one static library with its tests beside it.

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
  set(ISLAND_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
  # Line tables are enough for sanitizer reports and keep objects small.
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

# Flags for code we write (not for generated sources).
function(island_own_flags target)
  target_compile_options(${target} PRIVATE ${ISLAND_WARNINGS} ${ISLAND_SANITIZER_FLAGS})
endfunction()

# island_library(name SOURCES a.cpp b.cpp DEPS lib... [PRIVATE_DEPS lib...])
function(island_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  island_own_flags(${name})
endfunction()

# island_tests(module [TARGET name] SOURCES t1.cpp ... DEPS lib...)
# One test binary per module (or several, named by TARGET); each test is labelled
# with the module's name, so `ctest -L module` runs them.
function(island_tests module)
  cmake_parse_arguments(ARG "" "TARGET" "SOURCES;DEPS" ${ARGN})
  set(target ${module}_tests)
  if(ARG_TARGET)
    set(target ${ARG_TARGET})
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  island_own_flags(${target})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${module})
endfunction()

# island_executable(name SOURCES ... DEPS ...)
function(island_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  island_own_flags(${name})
endfunction()

# island_proto_library(name ROOT dir FILES rel/a.proto ... [DEPS proto_lib...])
# Generates C++ for .proto files that sit under ROOT (the proto path), so a file at
# ROOT/pivotra/enum.proto is imported as "pivotra/enum.proto" and included as
# "pivotra/enum.pb.h". Generated code builds without sanitizers or debug info.
find_package(Protobuf REQUIRED)
function(island_proto_library name)
  cmake_parse_arguments(ARG "" "ROOT" "FILES;DEPS" ${ARGN})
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
      COMMAND protobuf::protoc ${import_paths} --cpp_out=${gen} ${ARG_ROOT}/${file}
      DEPENDS ${all_schemas} protobuf::protoc
      COMMENT "protoc ${file}"
      VERBATIM)
    list(APPEND sources ${cc})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} SYSTEM PUBLIC ${gen})
  target_link_libraries(${name} PUBLIC protobuf::libprotobuf ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -O1 -g0 -w)
  set_target_properties(${name} PROPERTIES JOB_POOL_COMPILE generated_pool ISLAND_PROTO_ROOT ${ARG_ROOT}
                        ISLAND_PROTO_SCHEMAS "${all_schemas}")
endfunction()
