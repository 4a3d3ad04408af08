#pragma once
// The fixture's own table, which the check reads in place of the game's.

// clang-format off
#define GAME_EVENT_NAMES(X) \
    X(GameStart, "GameStart") \
    X(Score, "Score", std::int32_t) \
    X(Anything, "Anything", std::any) \
    X(Rewards, "Rewards", std::vector<std::pair<std::string, std::any>>) \
    X(Opened, "Opened std::any", BackInfo) /* not std::any */ \
    X(Unboxed, "Unboxed", decltype(std::any_cast<int>(std::declval<AnyHolder>()))) \
    X(Closed, "Closed")
// clang-format on

// X(Commented, "Commented", std::any): past the table
