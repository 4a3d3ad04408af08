# The operators' client settings (DynamicConfig) from their table: build-fuzz/fuzz/client_settings.
island_fuzzer(client_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/client_settings.cpp DEPS core proto)
