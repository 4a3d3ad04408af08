#pragma once
// Marks a text the player must see but no log may hold (a card's PIN, an account number,
// what the player typed into such a field): the headless client's printout of the screen
// shows it masked.

#include "engine/Component.h"

namespace game {

class PrivateText final : public engine::Component {
public:
    ~PrivateText() override;
    // The mask printed in place of a private text.
    static constexpr const char* Mask = "***";
};

}  // namespace game
