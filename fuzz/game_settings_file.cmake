# The local build settings file: build-fuzz/fuzz/game_settings_file.
island_fuzzer(game_settings_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_settings_file.cpp DEPS client)
