#pragma once
// Hides its object (a share button and the like) when share entries are hidden: in
// store review mode or for a guest account.

#include "engine/Component.h"

namespace game {

class DeactiveOnAppVerify : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
