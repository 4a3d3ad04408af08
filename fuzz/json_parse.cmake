# The parser every outside JSON text goes through, with the depth limit before it:
# build-fuzz/fuzz/json_parse (scripts/fuzz runs it with its corpus).
island_fuzzer(json_parse SOURCES ${CMAKE_CURRENT_LIST_DIR}/json_parse.cpp DEPS engine)
