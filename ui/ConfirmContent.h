#pragma once
// The name placeholder of the shared result text. The result-text widget replaces it
// with the player names it is given; notices use the same placeholder for the other
// player's name so the banner can set it in.

#include <string>

namespace game {

class ConfirmContent {
public:
    static constexpr const char* NamePlaceholderText = "<PlaceholderText_{0}>";

    // "<PlaceholderText_i>".
    static std::string GetNamePlaceholderText(int index);
};

}  // namespace game
