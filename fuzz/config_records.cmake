# The configuration centre's local and server records: build-fuzz/fuzz/config_records.
island_fuzzer(config_records SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_records.cpp DEPS core)
