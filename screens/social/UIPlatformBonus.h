#pragma once
// The one-time bonus for binding a guest account to a platform (window 85): Claim asks
// the server (remote call 3700602) and shows the reward; a failed claim shows the close
// button so the player can leave.

#include <any>
#include <functional>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {

class UIPlatformBonus : public UIWin {
public:
    static constexpr const char* AssetPath = "GuestAccount/UIPlatformBonus";

    engine::Ref<engine::GameObject> _closeButtonGO;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnClickClaim();
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
