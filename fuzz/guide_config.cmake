# The guide's packed tables (dialog lines, targets, the guide entries) as the guide
# configuration reads them: build-fuzz/fuzz/guide_config.
island_fuzzer(guide_config SOURCES ${CMAKE_CURRENT_LIST_DIR}/guide_config.cpp DEPS guide nlohmann_json::nlohmann_json)
