# The push frame decoder and dispatch: build-fuzz/fuzz/push_frame -max_total_time=60
# Built from the sources that handle a frame, over the libraries below them: all of
# `core` and `net` need more of the C++20 library than clang 14 has (std::source_location).
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
set(push_frame_sources
  ${PROJECT_SOURCE_DIR}/net/PushDispatch.cpp ${PROJECT_SOURCE_DIR}/net/Base64.cpp
  ${PROJECT_SOURCE_DIR}/net/ProtocolHelper.cpp ${PROJECT_SOURCE_DIR}/net/LogRedactor.cpp
  ${PROJECT_SOURCE_DIR}/net/FormEncoding.cpp
  ${PROJECT_SOURCE_DIR}/core/KTDebug.cpp ${PROJECT_SOURCE_DIR}/core/JsonUtils.cpp
  ${PROJECT_SOURCE_DIR}/core/StringUtils.cpp ${PROJECT_SOURCE_DIR}/core/FormatArg.cpp
  ${PROJECT_SOURCE_DIR}/core/NumberFormatter.cpp ${PROJECT_SOURCE_DIR}/core/CultureInfo.cpp)
island_fuzzer(push_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/push_frame.cpp ${push_frame_sources}
  DEPS core engine sdk_core proto nlohmann_json::nlohmann_json fmt::fmt)
if(TARGET push_frame)
  target_include_directories(push_frame PRIVATE ${PROJECT_SOURCE_DIR})
endif()
