# The configuration tables through the key table: build-fuzz/fuzz/config_tables.
island_fuzzer(config_tables SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_tables.cpp DEPS proto)
