# The game server's requests and replies. interface.proto imports table.proto for the
# configuration records some replies carry; pb_table comes from table.cmake, read after
# this file, so it is linked by name rather than passed as a DEPS root.
island_proto_library(pb_interface ROOT ${CMAKE_CURRENT_SOURCE_DIR} READS FILES interface.proto DEPS pb_core)
target_link_libraries(pb_interface PUBLIC pb_table)

target_sources(proto PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ReplyUtil.cpp)
target_link_libraries(proto PUBLIC pb_interface)

island_tests(proto TARGET proto_interface_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/interface_schema_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/interface_wire_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/interface_reply_tests.cpp
  DEPS proto)

# Which request and reply messages each command carries: CommandTraits.h, written from the
# schemas by proto/commands at every schema change and generated before anything that
# links pb_interface compiles. A pair that names a missing message fails the build here.
add_executable(proto_command_traits
  ${CMAKE_CURRENT_SOURCE_DIR}/commands/CommandPairs.cpp ${CMAKE_CURRENT_SOURCE_DIR}/commands/CommandTraitsMain.cpp)
target_include_directories(proto_command_traits PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(proto_command_traits PRIVATE protobuf::libprotobuf)
target_compile_options(proto_command_traits PRIVATE -O1 -g0 ${ISLAND_WARNINGS})
get_target_property(command_schemas pb_interface ISLAND_PROTO_SCHEMAS)
list(APPEND command_schemas ${CMAKE_CURRENT_SOURCE_DIR}/table.proto)
set(command_descriptors ${CMAKE_CURRENT_BINARY_DIR}/gen/schemas.desc)
set(command_traits ${CMAKE_CURRENT_BINARY_DIR}/gen/CommandTraits.h)
add_custom_command(
  OUTPUT ${command_traits}
  BYPRODUCTS ${command_descriptors}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gen
  COMMAND protobuf::protoc -I${CMAKE_CURRENT_SOURCE_DIR} --include_imports --include_source_info
          --descriptor_set_out=${command_descriptors} ${command_schemas}
  COMMAND proto_command_traits ${command_descriptors} ${command_traits}
  DEPENDS ${command_schemas} protobuf::protoc proto_command_traits
  COMMENT "command traits"
  VERBATIM)
target_sources(pb_interface PRIVATE ${command_traits})

island_tests(proto TARGET proto_command_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/command_traits_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/commands/CommandPairs.cpp
  DEPS proto)
# The build stops when a pair names a missing message.
add_test(NAME proto_command_traits_reject_missing_message
  COMMAND ${CMAKE_COMMAND} -DPROTOC=$<TARGET_FILE:protobuf::protoc> -DTRAITS=$<TARGET_FILE:proto_command_traits>
          -DSCHEMA=${CMAKE_CURRENT_SOURCE_DIR}/tests/commands/missing_message.proto
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/command_traits_rejected
          "-DEXPECT=CMD_PET_INFO_REQ: the pair names PetInfoReply, which no schema defines"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/commands/ExpectRejected.cmake)
set_tests_properties(proto_command_traits_reject_missing_message PROPERTIES LABELS proto)
