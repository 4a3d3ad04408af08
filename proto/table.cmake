# Configuration-table records and the key table that maps table files to containers.
island_proto_library(pb_table ROOT ${CMAKE_CURRENT_SOURCE_DIR} READS FILES table.proto DEPS pb_core)

target_sources(proto PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ConfigKeys.cpp)
target_link_libraries(proto PUBLIC pb_table)

# Test fixtures are written as protobuf text (tests/tables/Name.txtpb, first line
# "# proto-message: pb.Type") and encoded to Name.bytes at build time, so they read like
# the tables they stand for. The .hex files beside them pin the exact bytes.
set(table_fixture_src ${CMAKE_CURRENT_SOURCE_DIR}/tests/tables)
set(table_fixture_out ${CMAKE_CURRENT_BINARY_DIR}/tables)
file(GLOB table_fixture_texts CONFIGURE_DEPENDS ${table_fixture_src}/*.txtpb)
set(table_fixture_bytes)
foreach(text IN LISTS table_fixture_texts)
  get_filename_component(name ${text} NAME_WE)
  file(STRINGS ${text} header LIMIT_COUNT 1 REGEX "^# proto-message: ")
  string(REGEX REPLACE "^# proto-message: *([A-Za-z0-9_.]+).*$" "\\1" type "${header}")
  if(NOT type)
    message(FATAL_ERROR "${text}: first line must be '# proto-message: pb.Type'")
  endif()
  set(bytes ${table_fixture_out}/${name}.bytes)
  add_custom_command(
    OUTPUT ${bytes}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${table_fixture_out}
    COMMAND protobuf::protoc -I${CMAKE_CURRENT_SOURCE_DIR} --encode=${type}
            ${CMAKE_CURRENT_SOURCE_DIR}/table.proto < ${text} > ${bytes}
    DEPENDS ${text} protobuf::protoc
            ${CMAKE_CURRENT_SOURCE_DIR}/table.proto ${CMAKE_CURRENT_SOURCE_DIR}/struct.proto
            ${CMAKE_CURRENT_SOURCE_DIR}/enum.proto ${CMAKE_CURRENT_SOURCE_DIR}/report.proto
    COMMENT "encode ${name}.bytes"
    VERBATIM)
  list(APPEND table_fixture_bytes ${bytes})
endforeach()
add_custom_target(proto_table_fixtures DEPENDS ${table_fixture_bytes})

island_tests(proto TARGET proto_table_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/table_schema_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/table_wire_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/table_keys_tests.cpp
  DEPS proto)
add_dependencies(proto_table_tests proto_table_fixtures)
target_compile_definitions(proto_table_tests PRIVATE
  TABLE_FIXTURE_DIR="${table_fixture_out}"
  TABLE_GOLDEN_DIR="${table_fixture_src}")
