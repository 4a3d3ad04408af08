# The features' push handlers as their managers register them on the push table, fed
# received frames: build-fuzz/fuzz/push_handlers.
island_fuzzer(push_handlers SOURCES ${CMAKE_CURRENT_LIST_DIR}/push_handlers.cpp
              DEPS social social_trade card chat_message reward shop entrance island_scene attack union union_target
                   activity_invite nlohmann_json::nlohmann_json)
