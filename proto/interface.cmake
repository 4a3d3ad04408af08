# The game server's requests and replies. interface.proto imports table.proto for the
# configuration records some replies carry; pb_table comes from table.cmake, read after
# this file, so it is linked by name rather than passed as a DEPS root.
island_proto_library(pb_interface ROOT ${CMAKE_CURRENT_SOURCE_DIR} FILES interface.proto DEPS pb_core)
target_link_libraries(pb_interface PUBLIC pb_table)

target_sources(proto PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ReplyUtil.cpp)
target_link_libraries(proto PUBLIC pb_interface)

island_tests(proto TARGET proto_interface_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/interface_schema_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/interface_wire_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/interface_reply_tests.cpp
  DEPS proto)
