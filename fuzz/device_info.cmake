# The bridge's device reports read into the device verification: build-fuzz/fuzz/device_info.
island_fuzzer(device_info SOURCES ${CMAKE_CURRENT_LIST_DIR}/device_info.cpp DEPS sdk_core)
