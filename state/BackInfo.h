#pragma once
// The back-key stack's entry, and what "WindowChange" and "CloseWindow" carry.

#include <functional>
#include <string>

namespace game {

struct BackInfo {
    std::string name;          // the identity: for windows, the window object's name
    bool isCleanList = false;  // on "CloseWindow": empty the whole stack
    std::function<void()> close;
};

}  // namespace game
