# The native sides' texts: the Android bridge's settings, the iOS sign-in result and
# device name, the Android activity's messages: build-fuzz/fuzz/native_bridges. The
# client's two bridge components are built in from their source so that the target does
# not need the whole client.
if(NOT TARGET PkgConfig::FUZZ_RE2)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(FUZZ_RE2 REQUIRED IMPORTED_TARGET re2)
endif()
island_fuzzer(native_bridges SOURCES ${CMAKE_CURRENT_LIST_DIR}/native_bridges.cpp
              ${PROJECT_SOURCE_DIR}/client/AndroidNative.cpp ${PROJECT_SOURCE_DIR}/client/IOSNative.cpp
              DEPS state core platform engine PkgConfig::FUZZ_RE2)
