# The game's protocol core: envelope, command numbers, error codes, shared enums,
# report labels, shared structures and the chat channel. Other schema families
# (interface, table) import these through pb_core.
island_proto_library(pb_core ROOT ${CMAKE_CURRENT_SOURCE_DIR} READS
  FILES cmd.proto error.proto enum.proto report.proto rpc.proto struct.proto chat.proto)
# The record of the fields the getters read (FieldReads.h), which every generated header
# of the game's schemas includes in a test build.
target_sources(pb_core PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/FieldReads.cpp)
target_include_directories(pb_core PUBLIC ${PROJECT_SOURCE_DIR})
if(ISLAND_FIELD_READS)
  target_compile_definitions(pb_core PRIVATE ISLAND_FIELD_READS)
endif()

island_library(proto SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/MessageUtil.cpp DEPS pb_core)

# Links the SDK's schemas too: both sets must share one descriptor pool.
island_tests(proto TARGET proto_core_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/core_wire_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/core_schema_tests.cpp
  DEPS proto pb_sdk)
